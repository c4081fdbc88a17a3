// Where courses come from: the demo and any course folder on the web (a folder with a
// manifest.json that lists its files), a .zip on the web or on the user's disk, a
// folder picked or dropped. Each gives {key, name, files: [{path, bytes}]}; the key
// names the course's saves.
import { CourseError, LIMITS } from './limits.js';
import { readZip } from './zip.js';

// A relative path that stays inside its folder, with '/' between names; null otherwise.
export function cleanPath(path) {
  const parts = String(path).replace(/\\/g, '/').split('/').filter((p) => p !== '' && p !== '.');
  if (parts.length === 0 || parts.some((p) => p === '..')) return null;
  return parts.join('/');
}

function checkSizes(files) {
  if (files.length > LIMITS.files) throw new CourseError(`the course has more than ${LIMITS.files} files`);
  let total = 0;
  for (const f of files) {
    total += f.size ?? f.bytes.length;
    if (total > LIMITS.totalBytes) throw new CourseError(`the course is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
  }
}

// Fetches url within the time limit; budget.left (bytes) is shared by the files of one
// course, so that many files together stay within the limit too.
async function fetchWithin(url, what, budget = { left: LIMITS.totalBytes }) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), LIMITS.fetchMs);
  try {
    const response = await fetch(url, { signal: abort.signal });
    if (!response.ok) throw new CourseError(`${what} could not be loaded (${response.status} ${response.statusText || 'from ' + url})`);
    const tooLarge = () => new CourseError(`${what} is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
    if (Number(response.headers.get('Content-Length') || 0) > budget.left) throw tooLarge();
    const reader = response.body.getReader(), chunks = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      budget.left -= value.length;
      if (budget.left < 0) {
        reader.cancel();
        throw tooLarge();
      }
      chunks.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  } catch (e) {
    if (e instanceof CourseError) throw e;
    throw new CourseError(`${what} could not be loaded from ${url} (${abort.signal.aborted ? 'no answer' : 'no connection'})`);
  } finally {
    clearTimeout(timer);
  }
}

// A folder on the web: its manifest.json, then every file it lists.
export async function fromManifest(folderUrl, what = 'the course') {
  const base = new URL(folderUrl.endsWith('/') ? folderUrl : folderUrl + '/', location.href);
  const manifestBytes = await fetchWithin(new URL('manifest.json', base), what);
  let listed;
  try {
    listed = JSON.parse(new TextDecoder().decode(manifestBytes)).files;
  } catch (e) {
    listed = null;
  }
  if (!Array.isArray(listed)) throw new CourseError(`${what} has no readable manifest.json ({"files": [...]})`);
  const paths = listed.map(cleanPath).filter((p) => p);
  if (paths.length > LIMITS.files) throw new CourseError(`${what} lists more than ${LIMITS.files} files`);
  const budget = { left: LIMITS.totalBytes };
  return Promise.all(paths.map(async (path) => ({
    path, bytes: await fetchWithin(new URL(path.split('/').map(encodeURIComponent).join('/'), base), what, budget),
  })));
}

// The site's own folders packed in one file (NAME.bin, listed by NAME.json).
export async function fromPack(name) {
  const [list, blob] = await Promise.all([
    fetch(name + '.json').then((r) => { if (!r.ok) throw new Error(name + '.json: ' + r.status); return r.json(); }),
    fetch(name + '.bin').then((r) => { if (!r.ok) throw new Error(name + '.bin: ' + r.status); return r.arrayBuffer(); }),
  ]);
  const files = [];
  let at = 0;
  for (const f of list.files) {
    files.push({ path: f.path, bytes: new Uint8Array(blob, at, f.size) });
    at += f.size;
  }
  if (at !== blob.byteLength) throw new Error(name + '.bin does not match ' + name + '.json');
  return files;
}

function normalise(files) {
  const out = [];
  for (const f of files) {
    const path = cleanPath(f.path);
    if (path) out.push({ path, bytes: f.bytes });
  }
  return out;
}

export async function fromZipBytes(bytes) {
  if (bytes.byteLength > LIMITS.totalBytes) throw new CourseError(`the zip file is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
  return normalise(await readZip(bytes));
}

export async function fromZipFile(file) {
  if (file.size > LIMITS.totalBytes) throw new CourseError(`${file.name} is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
  return fromZipBytes(new Uint8Array(await file.arrayBuffer()));
}

export async function fromUrl(url) {
  if (/\.zip(\?|#|$)/i.test(url)) return fromZipBytes(await fetchWithin(new URL(url, location.href), 'the course'));
  return fromManifest(url);
}

// Files of a picked folder (input webkitdirectory): paths without the folder's own name.
export async function fromFileList(list) {
  const picked = [...list];
  checkSizes(picked);
  const files = [];
  for (const file of picked) {
    const path = (file.webkitRelativePath || file.name).split('/').slice(1).join('/') || file.name;
    files.push({ path, bytes: new Uint8Array(await file.arrayBuffer()) });
  }
  return normalise(files);
}

// A dropped folder, walked through its entries.
export async function fromDirectoryEntry(root) {
  const entries = [];
  const walk = async (dir, prefix) => {
    const reader = dir.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (batch.length === 0) break;
      for (const entry of batch) {
        if (entries.length > LIMITS.files) throw new CourseError(`the folder has more than ${LIMITS.files} files`);
        if (entry.isDirectory) await walk(entry, prefix + entry.name + '/');
        else entries.push({ entry, path: prefix + entry.name });
      }
    }
  };
  await walk(root, '');
  const files = await Promise.all(entries.map(async ({ entry, path }) => {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    return { path, file };
  }));
  checkSizes(files.map((f) => ({ size: f.file.size })));
  return normalise(await Promise.all(files.map(async (f) => ({ path: f.path, bytes: new Uint8Array(await f.file.arrayBuffer()) }))));
}

// The course files among the files, sorted.
export function courseFiles(files) {
  return files.map((f) => f.path).filter((p) => /\.(vrc|vrl)$/i.test(p)).sort();
}

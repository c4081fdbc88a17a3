// Where courses come from: the demo and any course folder on the web (a folder with a
// manifest.json that lists its files, or one course file in it), a .zip on the web or
// on the user's disk, a folder picked or dropped. Each gives [{path, bytes, local or
// mtime}] (the file's time, as web/worker.js takes it: a scrambled .VRL's key); app.js
// names the course and keys its saves by its identity (courseKey below).
import { CourseError, LIMITS } from './limits.js';
import { readZip, validLocal } from './zip.js';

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
// course, so that many files together stay within the limit too. info.mtime gets the
// answer's Last-Modified (ms), where it has one.
async function fetchWithin(url, what, budget = { left: LIMITS.totalBytes }, info = {}) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), LIMITS.fetchMs);
  try {
    const response = await fetch(url, { signal: abort.signal });
    if (!response.ok) {
      const error = new CourseError(`${what} could not be loaded (${response.status} ${response.statusText || 'from ' + url})`);
      error.status = response.status;
      throw error;
    }
    const tooLarge = () => new CourseError(`${what} is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
    if (Number(response.headers.get('Content-Length') || 0) > budget.left) throw tooLarge();
    const modified = Date.parse(response.headers.get('Last-Modified') || '');
    if (Number.isFinite(modified)) info.mtime = modified;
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

// A file fetched with its time: the manifest's (a local time), else the server's.
async function fetchFile(url, path, what, budget, local) {
  const info = {};
  const bytes = await fetchWithin(url, what, budget, info);
  return local ? { path, bytes, local } : { path, bytes, mtime: info.mtime };
}

// A manifest's time of a file, "YYYY-MM-DD hh:mm:ss" (the local time its stamp shows,
// as vorlane-web-export writes it), as [Y, M, D, h, m, s]; undefined for anything else.
export function manifestTime(text) {
  const m = /^(\d{4})-(\d\d)-(\d\d)[ T](\d\d):(\d\d):(\d\d)$/.exec(typeof text === 'string' ? text : '');
  if (!m) return undefined;
  return validLocal(m.slice(1).map(Number));
}

// A folder on the web: its manifest.json, then every file it lists.
export async function fromManifest(folderUrl, what = 'the course') {
  const base = new URL(folderUrl.endsWith('/') ? folderUrl : folderUrl + '/', location.href);
  let manifestBytes;
  try {
    manifestBytes = await fetchWithin(new URL('manifest.json', base), what);
  } catch (e) {
    if (e instanceof CourseError && e.status === 404) {
      throw new CourseError(`the folder ${base.href} has no manifest.json, which lists its files for the page ` +
                            '(a web server cannot list a folder): make one with vorlane-web-export, or write ' +
                            '{"files": ["KURS.VRC", "BILDER/A.PCX", ...]} into it');
    }
    throw e;
  }
  let listed, times;
  try {
    ({ files: listed, times } = JSON.parse(new TextDecoder().decode(manifestBytes)));
  } catch (e) {
    listed = null;
  }
  const localOf = new Map();
  if (times && typeof times === 'object') {
    for (const [p, t] of Object.entries(times)) {
      const path = cleanPath(p), local = manifestTime(t);
      if (path && local) localOf.set(path, local);
    }
  }
  if (!Array.isArray(listed)) throw new CourseError(`${what} has no readable manifest.json ({"files": [...]})`);
  const paths = listed.map(cleanPath).filter((p) => p);
  if (paths.length > LIMITS.files) throw new CourseError(`${what} lists more than ${LIMITS.files} files`);
  const budget = { left: LIMITS.totalBytes };
  return inTurn(paths, (path) => fetchFile(fileUrl(base, path), path, what, budget, localOf.get(path)));
}

function fileUrl(base, path) {
  return new URL(path.split('/').map(encodeURIComponent).join('/'), base);
}

// fn over items with at most LIMITS.inFlight at once (a browser refuses thousands of
// fetches started together), results in the items' order; the first failure ends it.
export async function inTurn(items, fn) {
  const out = new Array(items.length);
  let next = 0, failed = null;
  const worker = async () => {
    while (next < items.length && !failed) {
      const i = next++;
      try {
        out[i] = await fn(items[i]);
      } catch (e) {
        failed = failed || { e };
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(LIMITS.inFlight, items.length) }, worker));
  if (failed) throw failed.e;
  return out;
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
    if (path) out.push({ path, bytes: f.bytes, local: f.local, mtime: f.mtime });
  }
  return out;
}

// A zip's files, and the zip itself (its identity): {files, archive}.
export async function fromZipBytes(bytes) {
  if (bytes.byteLength > LIMITS.totalBytes) throw new CourseError(`the zip file is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
  return { files: normalise(await readZip(bytes)), archive: bytes };
}

export async function fromZipFile(file) {
  if (file.size > LIMITS.totalBytes) throw new CourseError(`${file.name} is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
  return fromZipBytes(new Uint8Array(await file.arrayBuffer()));
}

// A course's address (a folder, a .zip, or a course file in a folder): {files, file,
// archive}, file the course file the address names, archive a zip's bytes. A course file's folder without a manifest
// gives that file alone.
export async function fromUrl(url) {
  if (/\.zip$/i.test(url.pathname)) return fromZipBytes(await fetchWithin(url, 'the course'));
  const named = /\/([^/]+\.vr[cl])$/i.exec(url.pathname);
  if (!named) return { files: await fromManifest(url.href) };
  const folder = new URL('.', url), file = decodeURIComponent(named[1]);
  try {
    return { files: await fromManifest(folder.href), file };
  } catch (e) {
    if (!(e instanceof CourseError) || !/has no manifest\.json/.test(e.message)) throw e;
    return { files: [await fetchFile(url, file, 'the course', undefined, undefined)], file,
             notice: `${file} alone: its folder has no manifest.json that lists its other files` };
  }
}

// A course address from the page's own address: a URL, or a CourseError saying it is none.
export function courseUrl(text) {
  let url;
  try {
    url = new URL(text, location.href);
  } catch (e) {
    throw new CourseError(`the address ${JSON.stringify(text)} is not a valid URL`);
  }
  return url;
}

// Text from an address (an input script), within the same time and size limits as a course.
export function fromUrlBytes(text, what) {
  return fetchWithin(courseUrl(text), what);
}

// Files of a picked folder (input webkitdirectory): paths without the folder's own name.
export async function fromFileList(list) {
  const picked = [...list];
  checkSizes(picked);
  const files = [];
  for (const file of picked) {
    const path = (file.webkitRelativePath || file.name).split('/').slice(1).join('/') || file.name;
    files.push({ path, bytes: new Uint8Array(await file.arrayBuffer()), mtime: file.lastModified });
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
  return normalise(await Promise.all(files.map(async (f) => ({ path: f.path, bytes: new Uint8Array(await f.file.arrayBuffer()),
                                                                mtime: f.file.lastModified }))));
}

// The files as a DOS folder holds them: names that differ only in case are one file
// there, so the first of them is kept. {files, clashes: ['KURS.VRC (3 files: KURS.VRC,
// Kurs.Vrc, kurs.vrc)']}.
export function dosFolder(files) {
  const seen = new Map(), clashes = new Map();
  for (const f of files) {
    const key = f.path.toUpperCase();
    if (!seen.has(key)) { seen.set(key, f); continue; }
    if (!clashes.has(key)) clashes.set(key, [seen.get(key).path]);
    clashes.get(key).push(f.path);
  }
  return {
    files: [...seen.values()],
    clashes: [...clashes.values()].map((names) => `${names[0]} (${names.length} files: ${names.join(', ')})`),
  };
}

// A course's identity, the key of its saves: its name and a SHA-256 of its original
// contents (an archive's bytes, or a folder's paths and files), so that two courses of
// one name never share saves and the same course finds them again.
export async function courseKey(name, source) {
  const sha = async (bytes) => new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  let digest;
  if (source instanceof Uint8Array) {
    digest = await sha(source);
  } else {
    const sorted = [...source].sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
    const hashes = await Promise.all(sorted.map((f) => sha(f.bytes)));
    const list = new TextEncoder().encode(sorted.map((f, i) => f.path + '\0' + hex(hashes[i])).join('\n'));
    digest = await sha(list);
  }
  return `course:${name}:${hex(digest)}`;
}

function hex(bytes) {
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The course files among the files, sorted.
export function courseFiles(files) {
  return files.map((f) => f.path).filter((p) => /\.(vrc|vrl)$/i.test(p)).sort();
}

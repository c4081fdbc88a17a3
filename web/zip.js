// Zip files: reading a course from one (stored and deflated entries, inflated by the
// browser's own DecompressionStream) and writing the saves as one (stored entries).
// Whatever a zip claims is checked against the file and the limits before any memory
// is spent on it; a damaged zip gives a CourseError, never a hang.
import { CourseError, LIMITS } from './limits.js';
import { crc32 } from './png.js';

const CP437_HIGH = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
  '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

function cp437(bytes) {
  let s = '';
  for (const b of bytes) s += b < 128 ? String.fromCharCode(b) : CP437_HIGH[b - 128];
  return s;
}

async function inflate(bytes, size) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const reader = stream.getReader();
  const out = new Uint8Array(size);
  let at = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    if (at + value.length > size) {
      reader.cancel();
      throw new CourseError('the zip file is damaged (an entry is larger than it says)');
    }
    out.set(value, at);
    at += value.length;
  }
  if (at !== size) throw new CourseError('the zip file is damaged (an entry is shorter than it says)');
  return out;
}

// A zip entry's DOS date and time as the local time it stands for, [year, month, day,
// hour, minute, second] (what the player shows as the file's stamp); undefined where
// the fields hold no time.
export function localFromDos(date, time) {
  return validLocal([1980 + (date >> 9), (date >> 5) & 15, date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2]);
}

// t when it is a local time [Y, M, D, h, m, s] a clock can show; undefined otherwise.
export function validLocal(t) {
  const [, month, day, hour, minute, second] = t;
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60 && second < 60 ? t : undefined;
}

// The files of a zip as [{path, bytes, local}] (local: the entry's stamp, as
// localFromDos gives it), folders left out.
export async function readZip(buffer) {
  const bytes = new Uint8Array(buffer);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const damaged = (why) => new CourseError('the zip file is damaged (' + why + ')');
  let end = -1;
  for (let i = bytes.length - 22; i >= 0 && i >= bytes.length - 22 - 65535; i--) {
    if (view.getUint32(i, true) === 0x06054b50) { end = i; break; }
  }
  if (end < 0) throw new CourseError('this is not a zip file, or it is damaged');
  const count = view.getUint16(end + 10, true);
  const dirSize = view.getUint32(end + 12, true), dirAt = view.getUint32(end + 16, true);
  if (count === 0xffff || dirAt === 0xffffffff) throw new CourseError('zip files of this size (zip64) are not read');
  if (dirAt + dirSize > end) throw damaged('its directory lies outside the file');
  if (count > LIMITS.files) throw new CourseError(`the zip holds more than ${LIMITS.files} files`);
  const files = [];
  let total = 0;
  for (let i = 0, at = dirAt; i < count; i++) {
    if (at + 46 > end || view.getUint32(at, true) !== 0x02014b50) throw damaged('a directory entry is broken');
    const flags = view.getUint16(at + 8, true), method = view.getUint16(at + 10, true);
    const packed = view.getUint32(at + 20, true), size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const extra = view.getUint16(at + 30, true), comment = view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    const stamp = localFromDos(view.getUint16(at + 14, true), view.getUint16(at + 12, true));
    const rawName = bytes.subarray(at + 46, at + 46 + nameLength);
    const name = flags & 0x800 ? new TextDecoder().decode(rawName) : cp437(rawName);
    at += 46 + nameLength + extra + comment;
    if (name.endsWith('/')) continue;
    if (flags & 1) throw new CourseError('the zip file is encrypted');
    if (method !== 0 && method !== 8) throw new CourseError(`the zip file uses a compression that is not read (method ${method})`);
    if (size > LIMITS.fileBytes || (total += size) > LIMITS.totalBytes) {
      throw new CourseError(`the course is too large (more than ${LIMITS.totalBytes >> 20} MB)`);
    }
    if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034b50) throw damaged('an entry is missing');
    const dataAt = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (dataAt + packed > bytes.length) throw damaged('an entry runs past the end');
    const data = bytes.subarray(dataAt, dataAt + packed);
    if (method === 0 && packed !== size) throw damaged('a stored entry has two sizes');
    // Entries inflate side by side.
    files.push((method === 0 ? Promise.resolve(data.slice()) : inflate(data, size))
      .then((content) => ({ path: name, bytes: content, local: stamp }),
            (e) => { throw e instanceof CourseError ? e : damaged('an entry does not inflate'); }));
  }
  return Promise.all(files);
}

// A date as a zip entry's DOS time and date (local time, two-second steps; years
// before 1980 as 1980).
export function dosDateTime(date) {
  const year = Math.max(1980, Math.min(2107, date.getFullYear()));
  return {
    time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
    date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
  };
}

// A zip of [{path, bytes, date}], every entry stored, names in UTF-8, dated `date`
// (now where it is missing).
export function writeZip(files) {
  const parts = [], directory = [];
  let offset = 0;
  for (const f of files) {
    const name = new TextEncoder().encode(f.path), crc = crc32(f.bytes);
    const when = dosDateTime(f.date || new Date());
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034b50, true); local.setUint16(4, 20, true); local.setUint16(6, 0x800, true);
    local.setUint16(10, when.time, true); local.setUint16(12, when.date, true);
    local.setUint32(14, crc, true); local.setUint32(18, f.bytes.length, true);
    local.setUint32(22, f.bytes.length, true); local.setUint16(26, name.length, true);
    const central = new DataView(new ArrayBuffer(46));
    central.setUint32(0, 0x02014b50, true); central.setUint16(4, 20, true); central.setUint16(6, 20, true);
    central.setUint16(8, 0x800, true); central.setUint16(12, when.time, true);
    central.setUint16(14, when.date, true); central.setUint32(16, crc, true);
    central.setUint32(20, f.bytes.length, true); central.setUint32(24, f.bytes.length, true);
    central.setUint16(28, name.length, true); central.setUint32(42, offset, true);
    parts.push(local, name, f.bytes);
    directory.push(central, name);
    offset += 30 + name.length + f.bytes.length;
  }
  const dirSize = directory.reduce((n, p) => n + p.byteLength, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true); end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true); end.setUint32(12, dirSize, true); end.setUint32(16, offset, true);
  return new Blob([...parts, ...directory, end], { type: 'application/zip' });
}

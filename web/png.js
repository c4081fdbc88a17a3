// The player's PNG screenshots come with their pixels stored, not compressed (its
// encoder needs no zlib): the page deflates them with the browser's own
// CompressionStream before they are downloaded. The pixels and every other chunk stay
// as they are; only the IDAT chunks become one compressed chunk.

// CRC-32 as PNG and zip use it.
let crcTable = null;
export function crc32(bytes) {
  let crc = 0xffffffff;
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  for (const b of bytes) crc = crcTable[(crc ^ b) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

async function through(bytes, transform) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(transform)).arrayBuffer());
}

function chunk(type, data) {
  const out = new Uint8Array(12 + data.length), view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  out.set(new TextEncoder().encode(type), 4);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
  return out;
}

// The same PNG with its image data deflated; throws on what is no PNG.
export async function recompressPng(png) {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  if (png.length < 8 || view.getUint32(0) !== 0x89504e47) throw new Error('not a PNG');
  const before = [], after = [], data = [];
  let at = 8;
  while (at + 12 <= png.length) {
    const length = view.getUint32(at), type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    if (at + 12 + length > png.length) throw new Error('a PNG chunk runs past the end');
    const whole = png.subarray(at, at + 12 + length);
    if (type === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    else (data.length ? after : before).push(whole);
    at += 12 + length;
  }
  if (data.length === 0) throw new Error('a PNG without image data');
  const raw = await through(new Blob(data), new DecompressionStream('deflate'));
  const packed = await through(raw, new CompressionStream('deflate'));
  const parts = [png.subarray(0, 8), ...before, chunk('IDAT', packed), ...after];
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let o = 0;
  for (const p of parts) { out.set(p, o); o += p.length; }
  return out;
}

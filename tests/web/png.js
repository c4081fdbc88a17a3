// Reads a PNG file's pixels as RGB bytes (8-bit RGB, RGBA, grey; palette and grey of
// 1 to 8 bits; not interlaced), with node's own zlib, so that pictures from different PNG writers
// compare by what they show.
'use strict';
const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

function decodePng(bytes) {
  const buf = Buffer.from(bytes);
  if (buf.length < 8 || buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let at = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (at + 8 <= buf.length) {
    const len = buf.readUInt32BE(at), kind = buf.toString('latin1', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      depth = data[8]; type = data[9];
      if (data[12] !== 0) throw new Error('interlaced PNG');
    } else if (kind === 'PLTE') palette = data;
    else if (kind === 'IDAT') idat.push(data);
    else if (kind === 'IEND') break;
    at += 12 + len;
  }
  if (depth !== 8 && !(depth < 8 && (type === 0 || type === 3))) {
    throw new Error('PNG depth ' + depth);
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(idat));
  // Filters work on bytes: a pixel of fewer than 8 bits counts as one byte.
  const stride = Math.ceil(width * channels * depth / 8), bpp = Math.max(1, channels * depth / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], src = y * (stride + 1) + 1, dst = y * stride;
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? rows[dst + x - bpp] : 0;
      const b = y > 0 ? rows[dst + x - stride] : 0;
      const c = x >= bpp && y > 0 ? rows[dst + x - stride - bpp] : 0;
      const v = raw[src + x];
      rows[dst + x] = (filter === 0 ? v : filter === 1 ? v + a : filter === 2 ? v + b
        : filter === 3 ? v + ((a + b) >> 1) : v + paeth(a, b, c)) & 0xff;
    }
  }
  // One sample a byte, the packed ones taken apart (leftmost pixel in the high bits).
  let px = rows;
  if (depth < 8) {
    const mask = (1 << depth) - 1, perByte = 8 / depth;
    px = Buffer.alloc(width * height);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const byte = rows[y * stride + Math.floor(x / perByte)];
        const v = byte >> (8 - depth * (x % perByte + 1)) & mask;
        px[y * width + x] = type === 3 ? v : v * 255 / mask;
      }
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; i++) {
    for (let k = 0; k < 3; k++) {
      rgb[i * 3 + k] = type === 3 ? palette[px[i] * 3 + k]
        : channels <= 2 ? px[i * channels] : px[i * channels + k];
    }
  }
  return { width, height, rgb };
}

// A short description of where two pictures differ, or '' when they show the same.
function comparePictures(got, want) {
  if (got.width !== want.width || got.height !== want.height) {
    return `size ${got.width}x${got.height}, want ${want.width}x${want.height}`;
  }
  let diff = 0, first = -1;
  for (let i = 0; i < got.rgb.length; i += 3) {
    if (got.rgb[i] !== want.rgb[i] || got.rgb[i + 1] !== want.rgb[i + 1] || got.rgb[i + 2] !== want.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      diff++;
    }
  }
  if (!diff) return '';
  return `${diff} pixels differ, the first at (${first % got.width}, ${Math.floor(first / got.width)})`;
}

module.exports = { decodePng, comparePictures };

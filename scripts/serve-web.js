#!/usr/bin/env node
// Serves the vorlane site on this machine, with the headers that make the page
// cross-origin isolated, and prints its address:
//   node scripts/serve-web.js SITE [--port N] [--host H] [--no-isolation] [--mount /PREFIX=DIR]...
// --no-isolation leaves the headers out, as a plain static host would (the page then
// isolates itself with its service worker). --mount serves DIR under /PREFIX too.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.zip': 'application/zip', '.txt': 'text/plain; charset=utf-8',
};

function usage(why) {
  process.stderr.write(`serve-web: ${why}\nusage: serve-web.js SITE [--port N] [--host H] [--no-isolation] [--mount /PREFIX=DIR]\n`);
  process.exit(2);
}

const args = process.argv.slice(2);
let site = null, port = 8080, host = '127.0.0.1', isolation = true;
const mounts = [];
for (let i = 0; i < args.length; i++) {
  const a = args[i];
  if (a === '--port') port = Number(args[++i]);
  else if (a === '--host') host = args[++i];
  else if (a === '--no-isolation') isolation = false;
  else if (a === '--mount') {
    const m = /^(\/[^=]*)=(.+)$/.exec(args[++i] || '');
    if (!m) usage('--mount takes /PREFIX=DIR');
    mounts.push({ prefix: m[1].replace(/\/$/, ''), dir: path.resolve(m[2]) });
  } else if (!site && !a.startsWith('-')) site = path.resolve(a);
  else usage(`unknown argument '${a}'`);
}
if (!site || !fs.existsSync(path.join(site, 'index.html'))) usage('SITE must be the built site (it has index.html)');
if (!Number.isInteger(port) || port < 0 || port > 65535) usage('--port takes 0 to 65535');
mounts.push({ prefix: '', dir: site });

// The file for a request path, never outside its folder.
function resolve(urlPath) {
  let decoded;
  try { decoded = decodeURIComponent(urlPath); } catch (e) { return null; }
  for (const m of mounts) {
    if (m.prefix && decoded !== m.prefix && !decoded.startsWith(m.prefix + '/')) continue;
    const rest = decoded.slice(m.prefix.length);
    const file = path.join(m.dir, path.normalize(rest));
    if (file !== m.dir && !file.startsWith(m.dir + path.sep)) return null;
    return file;
  }
  return null;
}

const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  let file = resolve(url.pathname);
  if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  const headers = { 'Cache-Control': 'no-cache' };
  if (isolation) {
    headers['Cross-Origin-Opener-Policy'] = 'same-origin';
    headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
  }
  if (!file || !fs.existsSync(file) || req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(404, { ...headers, 'Content-Type': 'text/plain' });
    res.end('not found\n');
    return;
  }
  headers['Content-Type'] = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
  const stat = fs.statSync(file);
  headers['Content-Length'] = stat.size;
  // As static hosts send it: the page takes it as a file's time where a course's
  // manifest gives none.
  headers['Last-Modified'] = stat.mtime.toUTCString();
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else fs.createReadStream(file).pipe(res);
});
server.on('error', (e) => {
  process.stderr.write(e.code === 'EADDRINUSE'
    ? `vorlane: port ${port} on ${host} is in use (another server?); choose another with --port N\n`
    : `vorlane: cannot serve on ${host}:${port}: ${e.message}\n`);
  process.exit(1);
});
server.listen(port, host, () => {
  const a = server.address();
  process.stdout.write(`vorlane: serving ${site} at http://${host}:${a.port}/\n`);
});

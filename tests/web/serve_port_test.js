// scripts/web's server on a port that is taken ends at once with one line saying so.
//   node serve_port_test.js SITE SOURCE
'use strict';
const { spawnSync } = require('child_process');
const net = require('net');
const path = require('path');

const [site, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const taken = net.createServer().listen(0, '127.0.0.1', () => {
  const port = taken.address().port;
  const r = spawnSync(process.execPath, [path.join(sourceDir, 'scripts', 'serve-web.js'), site, '--port', String(port)],
                      { encoding: 'utf8', timeout: 10000 });
  taken.close();
  const lines = r.stderr.trim().split('\n');
  if (r.status !== 1 || lines.length !== 1 || !new RegExp(`port ${port} on 127\\.0\\.0\\.1 is in use`).test(lines[0])) {
    console.error(`serve-web.js on a taken port: exit ${r.status}, ${JSON.stringify(r.stderr)}`);
    process.exit(1);
  }
});

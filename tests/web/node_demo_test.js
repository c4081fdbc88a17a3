// The command line built for node plays the demo along its input script as the native
// player does: every screenshot shows what examples/demo/expected/ shows, and the
// WAV of the speaker is the native player's, byte for byte.
//   node node_demo_test.js NODE_VORLANE_JS NATIVE_VORLANE HOME SOURCE_DIR
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { decodePng, comparePictures } = require('./png.js');

const [nodeCli, nativeCli, home, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const demo = path.join(home, 'demo', 'DEMO.VRC');
const input = path.join(sourceDir, 'examples', 'demo', 'input.txt');
const expected = path.join(sourceDir, 'examples', 'demo', 'expected');
const args = ['--headless', '--date', '2024-03-01T10:00:00', '--home', home, '--input', input,
  '--audio', 'demo.wav', demo];

function run(dir, command, commandArgs) {
  fs.mkdirSync(dir);
  execFileSync(command, commandArgs, { cwd: dir, stdio: ['ignore', 'inherit', 'inherit'] });
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-node-'));
const failures = [];
try {
  run(path.join(scratch, 'node'), process.execPath, [nodeCli, ...args]);
  run(path.join(scratch, 'native'), nativeCli, args);
  const pages = fs.readdirSync(expected).filter((n) => n.endsWith('.png') && !n.includes('.actual.'));
  if (pages.length === 0) failures.push('no pictures in ' + expected);
  for (const page of pages) {
    const got = path.join(scratch, 'node', page);
    if (!fs.existsSync(got)) { failures.push(page + ': not written'); continue; }
    const why = comparePictures(decodePng(fs.readFileSync(got)), decodePng(fs.readFileSync(path.join(expected, page))));
    if (why) failures.push(page + ': ' + why);
  }
  const wav = (side) => fs.readFileSync(path.join(scratch, side, 'demo.wav'));
  if (!wav('node').equals(wav('native'))) failures.push('demo.wav differs from the native player\'s');
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}
if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}

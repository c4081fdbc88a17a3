// The page on virtual time: the demo along its input script gives every screen
// pixel for pixel as the native headless player gives it for the same input.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pageTest, waitState } = require('./page_harness.js');
const { decodePng, comparePictures } = require('./png.js');

pageTest(async ({ page, url, buildDir, sourceDir }) => {
  const date = '2024-03-01T10:00:00';
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-page-'));
  try {
    execFileSync(path.join(buildDir, 'bin', 'vorlane'), ['--headless', '--date', date, '--input',
      path.join(sourceDir, 'examples', 'demo', 'input.txt'),
      path.join(buildDir, 'share', 'vorlane', 'demo', 'DEMO.VRC')], { cwd: scratch });
    const native = fs.readdirSync(scratch).filter((n) => n.endsWith('.png')).sort();
    if (native.length === 0) throw new Error('the native run wrote no screenshots');

    await page.goto(`${url}?virtual=1&date=${date}&input=/examples/demo/input.txt`);
    await waitState(page, () => window.vorlane.phase === 'ended', 'the end of the run', 60000);
    // The pictures leave the page as base64: far quicker than arrays of numbers.
    const run = await page.evaluate(() => {
      const base64 = (bytes) => {
        let s = '';
        for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(s);
      };
      return {
        exit: window.vorlane.exit,
        shots: Object.fromEntries(Object.entries(window.vorlane.shots).map(([n, b]) => [n, base64(b)])),
      };
    });
    if (run.exit !== 0) throw new Error('the page\'s run ended with ' + run.exit);
    const names = Object.keys(run.shots).sort();
    if (names.join() !== native.join()) throw new Error(`screenshots ${names}, native ${native}`);
    const failures = [];
    for (const name of names) {
      const why = comparePictures(decodePng(Buffer.from(run.shots[name], 'base64')),
                                  decodePng(fs.readFileSync(path.join(scratch, name))));
      if (why) failures.push(name + ': ' + why);
    }
    if (failures.length) throw new Error(failures.join('\n'));
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}, { serveArgs: ['--mount', '/examples=' + path.resolve(process.argv[4], 'examples')] });

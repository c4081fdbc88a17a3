// Courses the user opens: a picked folder with two course files (the page asks which),
// a .zip picked, one dropped and one linked by its address (made by Python's zipfile,
// deflated). Bad input gives
// one message and leaves the page usable and the stored saves as they were: a broken
// and a cut zip, a folder without a course, an address that refuses or never answers,
// a file too large to take.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { pageTest, waitState, assemble } = require('./page_harness.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-open-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
const [, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const kurs = path.join(scratch, 'Kurs');
fs.mkdirSync(path.join(kurs, 'TEIL2'), { recursive: true });
assemble(buildDir, path.join(sourceDir, 'tests', 'web', 'form.vrs'), path.join(kurs, 'FORM.VRC'));
fs.copyFileSync(path.join(kurs, 'FORM.VRC'), path.join(kurs, 'TEIL2', 'ZWEI.VRC'));
const empty = path.join(scratch, 'Leer');
fs.mkdirSync(empty);
fs.writeFileSync(path.join(empty, 'LIESMICH.TXT'), 'kein Kurs\n');
const zipFile = path.join(scratch, 'kurs.zip');
execFileSync('python3', ['-c', `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[2], 'kurs/FORM.VRC')
    z.writestr('kurs/', '')
`, zipFile, path.join(kurs, 'FORM.VRC')]);
const zipBytes = fs.readFileSync(zipFile);

// An address that takes the connection and never answers.
const silent = net.createServer(() => {}).listen(0, '127.0.0.1');

async function expectMessage(page, pattern, what) {
  await waitState(page, (p) => new RegExp(p).test(window.vorlane.message), what, 20000, pattern.source);
  const visible = await page.locator('#message').isVisible();
  if (!visible) throw new Error(what + ': the message is not shown');
}

async function drop(page, name, bytes, size) {
  await page.evaluate(([name, bytes, size]) => {
    const data = size ? new Uint8Array(size) : new Uint8Array(bytes);
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], name, { type: 'application/zip' }));
    document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [name, bytes ? Array.from(bytes) : null, size || 0]);
}

async function clearMessage(page) {
  await page.evaluate(() => { window.vorlane.message = ''; });
}

pageTest(async ({ page, url }) => {
  await page.goto(url);
  await waitState(page, () => window.vorlane.frames > 0, 'the demo');
  await page.evaluate(() => window.vorlane.saves.put('demo', 'KEPT.VAR', new Uint8Array([1, 2, 3])));

  // A folder with two course files: the page asks, then plays the one chosen.
  await page.setInputFiles('#open-folder', kurs);
  await page.locator('#chooser-list button', { hasText: 'TEIL2/ZWEI.VRC' }).click();
  await waitState(page, () => window.vorlane.phase === 'playing' &&
                  document.getElementById('course-name').textContent === 'Kurs', 'the folder\'s course');

  // A zip picked, then one dropped.
  await page.setInputFiles('#open-zip', zipFile);
  await waitState(page, () => document.getElementById('course-name').textContent === 'kurs.zip' &&
                  window.vorlane.files.some((f) => f.path === 'kurs/FORM.VRC'), 'the zip\'s course');
  await page.evaluate(() => { document.getElementById('course-name').textContent = ''; });
  await drop(page, 'kurs.zip', zipBytes);
  await waitState(page, () => document.getElementById('course-name').textContent === 'kurs.zip', 'the dropped zip');

  // Bad input, one after the other; the course keeps playing through all of them.
  const cases = [
    [() => drop(page, 'kaputt.zip', Buffer.from('PK\x03\x04 nothing else')), /not a zip file|damaged/, 'a broken zip'],
    [() => drop(page, 'halb.zip', zipBytes.subarray(0, zipBytes.length - 30)), /not a zip file|damaged/, 'a cut zip'],
    [() => page.setInputFiles('#open-folder', empty), /holds no course file/, 'a folder without a course'],
    [() => drop(page, 'riesig.zip', null, 65 << 20), /too large/, 'a huge zip'],
  ];
  for (const [act, pattern, what] of cases) {
    await clearMessage(page);
    await act();
    await expectMessage(page, pattern, what);
    const st = await page.evaluate(() => [window.vorlane.phase, document.getElementById('course-name').textContent]);
    if (st[0] !== 'playing' || st[1] !== 'kurs.zip') throw new Error(`after ${what} the page shows ${st}`);
  }

  // Addresses: one that refuses, one that never answers.
  const refused = `http://127.0.0.1:${(() => { const s = net.createServer().listen(0); const p = s.address().port; s.close(); return p; })()}/kurs.zip`;
  await page.goto(`${url}?course=${encodeURIComponent(refused)}`);
  await expectMessage(page, /could not be loaded/, 'an address that refuses');
  await page.goto(`${url}?timeout=1500&course=${encodeURIComponent(`http://127.0.0.1:${silent.address().port}/kurs/`)}`);
  await expectMessage(page, /no answer/, 'an address that never answers');
  // Still usable: a zip opens, and the demo's save is still there.
  await page.setInputFiles('#open-zip', zipFile);
  await waitState(page, () => window.vorlane.phase === 'playing', 'a zip after the failures');
  const kept = await page.evaluate(async () => (await window.vorlane.saves.list('demo')).map((s) => s.path));
  if (kept.join() !== 'KEPT.VAR') throw new Error('stored saves after bad input: ' + kept);
  silent.close();

  await page.goto(`${url}?course=/zips/kurs.zip`);
  await waitState(page, () => window.vorlane.phase === 'playing' &&
                  document.getElementById('course-name').textContent === 'kurs.zip', 'a zip by its address');
}, { serveArgs: ['--mount', '/zips=' + scratch] });

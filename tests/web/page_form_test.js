// The page on real time: keys (a German layout's umlauts and ß, Backspace, Enter) typed
// into a course's form, a click and a tap on its button; what the course saves is in
// the browser's storage, comes back after a reload, downloads as a zip (read by
// Python's zipfile, its entries dated when they were written) and is cleared for this
// course alone.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pageTest, waitState, assemble } = require('./page_harness.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-form-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
const [, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
assemble(buildDir, path.join(sourceDir, 'tests', 'web', 'form.vrs'), path.join(scratch, 'FORM.VRC'));
fs.writeFileSync(path.join(scratch, 'manifest.json'), '{"files": ["FORM.VRC"]}');

// The lines of the saved variable file: A$ on line 53, B on line 2.
async function savedVars(page) {
  const bytes = await page.evaluate(() => {
    const f = window.vorlane.files.find((x) => x.path.toUpperCase() === 'FORM.VAR');
    return f ? Array.from(f.bytes) : null;
  });
  return bytes && Buffer.from(bytes).toString('latin1').split('\r\n');
}

async function waitForForm(page) {
  // The form's page is white; the player's start-up screen before it is black.
  await waitState(page, () => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '255,255,255'; },
                  'the form', 20000);
}

// A mode pixel of the 640x480 screen as a point on the page.
async function pagePoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480];
}

pageTest(async ({ page, url }) => {
  const address = `${url}?course=/form/`;
  await page.goto(address);
  await waitForForm(page);
  await page.focus('#keys');
  // A German keyboard: the keys right of L and of 0 type ä and ß; ö as text alone, as
  // an input method gives it.
  const cdp = await page.context().newCDPSession(page);
  const germanKey = async (key, code) => {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text: key, unmodifiedText: key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code });
  };
  await page.keyboard.type('Jx');
  await page.keyboard.press('Backspace');
  await page.keyboard.insertText('ö');
  await germanKey('ä', 'Quote');
  await germanKey('ß', 'Minus');
  await page.keyboard.press('Enter');
  await waitState(page, () => window.vorlane.files.some((f) => f.path.toUpperCase() === 'FORM.VAR'), 'the first save');
  let lines = await savedVars(page);
  const name = Buffer.from([0x4a, 0x94, 0x84, 0xe1]).toString('latin1');  // Jöäß in code page 437
  if (lines[52] !== name) throw new Error(`A$ saved as ${JSON.stringify(lines[52])}, want ${JSON.stringify(name)}`);
  if (lines[1] !== '') throw new Error('B is set before the click: ' + lines[1]);

  await page.mouse.click(...await pagePoint(page, 320, 223));
  await waitState(page, () => window.vorlane.phase === 'ended', 'the end after the click');
  lines = await savedVars(page);
  if (!/^1\.0+$/.test(lines[1])) throw new Error('B after the click: ' + JSON.stringify(lines[1]));

  // Saved files come back with the course after a reload; a tap is a click.
  await page.reload();
  await waitState(page, () => window.vorlane.phase === 'playing', 'the course again');
  lines = await savedVars(page);
  if (!lines || lines[52] !== name) throw new Error('the save did not survive the reload');
  await waitForForm(page);
  await page.focus('#keys');
  await page.keyboard.press('Enter');
  // The field is left empty: the tap comes once the course has saved that (on a slow
  // machine a tap that comes while the field still takes keys would go to the field).
  await waitState(page, () => {
    const f = window.vorlane.files.find((x) => x.path.toUpperCase() === 'FORM.VAR');
    return f && !Array.from(f.bytes).includes(0x94);
  }, 'the save of the empty field');
  const [tx, ty] = await pagePoint(page, 320, 223);
  await page.touchscreen.tap(tx, ty);
  await waitState(page, () => window.vorlane.phase === 'ended', 'the end after the tap');
  lines = await savedVars(page);
  if (lines[52] !== '' || !/^1\.0+$/.test(lines[1])) throw new Error('after the tap: ' + JSON.stringify(lines.slice(0, 53)));

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#saves-download')]);
  // The entry's date against the time now, both local (the browser's and Python's zone
  // are this process's).
  const listed = execFileSync('python3', ['-c', `
import datetime, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        age = datetime.datetime.now() - datetime.datetime(*i.date_time)
        print(i.filename, len(z.read(i)), 'recent' if -5 < age.total_seconds() < 600 else i.date_time)
`, await download.path()]).toString().trim();
  if (listed !== `FORM.VAR ${lines.join('\r\n').length} recent`) throw new Error('the saves zip holds ' + listed);
  await page.evaluate(() => window.vorlane.saves.put('demo', 'OTHER.VAR', new Uint8Array([7])));
  page.once('dialog', (d) => d.accept());
  await page.click('#saves-clear');
  await waitState(page, () => window.vorlane.notices.includes('Saves cleared'), 'the saves cleared');
  const left = await page.evaluate(async () => [(await window.vorlane.saves.list(window.vorlane.courseKey)).length,
    (await window.vorlane.saves.list('demo')).map((s) => s.path).join()]);
  if (left[0] !== 0 || left[1] !== 'OTHER.VAR') throw new Error('after clearing: ' + left);
}, { serveArgs: ['--mount', '/form=' + scratch], context: { hasTouch: true } });

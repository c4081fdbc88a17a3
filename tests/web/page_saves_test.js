// The page's saves belong to a course by its contents: two different zips of one name
// never share them, the same zip finds them again after a reload, and saves kept under
// a zip's name by an earlier page go to the first course of that name. The player's
// temporaries leave no records behind, and those earlier pages left are removed. Storage that cannot be opened, or is full, is
// said once, with the reason.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pageTest, waitState, assemble } = require('./page_harness.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-saves-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
const [, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const form = path.join(scratch, 'FORM.VRC');
assemble(buildDir, path.join(sourceDir, 'tests', 'web', 'form.vrs'), form);
fs.writeFileSync(path.join(scratch, 'manifest.json'), '{"files": ["FORM.VRC"]}');
// Two zips named kurs.zip with different contents, and one named alt.zip (by Python's zipfile).
const zips = { a: path.join(scratch, 'a', 'kurs.zip'), b: path.join(scratch, 'b', 'kurs.zip'),
               alt: path.join(scratch, 'alt.zip') };
for (const [which, file] of Object.entries(zips)) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  execFileSync('python3', ['-c', `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[2], 'FORM.VRC')
    z.writestr('LIESMICH.TXT', 'Kurs ' + sys.argv[3] + '\\r\\n')
`, file, form, which]);
}

// Every record in the page's IndexedDB.
function records(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('vorlane', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('saves').objectStore('saves').getAll();
      all.onsuccess = () => resolve(all.result.map((r) => ({ course: r.course, path: r.path, empty: !r.bytes })));
      all.onerror = () => reject(all.error);
    };
  }));
}

const hasVar = () => window.vorlane.files.some((f) => f.path === 'FORM.VAR');

async function openZip(page, file) {
  const before = await page.evaluate(() => window.vorlane.courseKey || '');
  await page.setInputFiles('#open-zip', file);
  await waitState(page, (k) => window.vorlane.phase === 'playing' && window.vorlane.courseKey !== k, 'the zip ' + file, 20000, before);
}

// Types a name and Enter into the form: the course saves FORM.VAR through a temporary.
async function saveForm(page) {
  await waitState(page, () => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '255,255,255'; }, 'the form');
  await page.focus('#keys');
  await page.keyboard.type('Anna');
  await page.keyboard.press('Enter');
  await waitState(page, hasVar, 'the save');
}

pageTest(async ({ browser, page, url }) => {
  await page.goto(url);
  await waitState(page, () => window.vorlane.frames > 0, 'the demo');
  // What an earlier page kept under a zip's name alone, and a removal mark of a temporary.
  await page.evaluate(() => window.vorlane.saves.put('zip:alt.zip', 'ALT.VAR', new Uint8Array([65])));

  await openZip(page, zips.a);
  const keyA = await page.evaluate(() => window.vorlane.courseKey);
  if (!/^course:kurs\.zip:[0-9a-f]{64}$/.test(keyA)) throw new Error('course key ' + keyA);
  await saveForm(page);
  await page.waitForTimeout(300);
  let all = await records(page);
  const empty = all.filter((r) => r.empty);
  if (empty.length) throw new Error('empty records left: ' + JSON.stringify(empty));
  if (!all.some((r) => r.course === keyA && r.path === 'FORM.VAR')) throw new Error('no save of A: ' + JSON.stringify(all));
  await page.evaluate((k) => Promise.all([window.vorlane.saves.put(k, '.vorlane-save-old', null),
                                           window.vorlane.saves.put(k, '.vorlane-save-cut', new Uint8Array([1]))]), keyA);

  await openZip(page, zips.b);
  if (await page.evaluate(hasVar)) throw new Error('the other kurs.zip got the first one\'s save');

  // The first zip again, after a reload: its save is there, the old mark is gone.
  await page.reload();
  await waitState(page, () => window.vorlane.frames > 0, 'the demo again');
  await openZip(page, zips.a);
  if (!(await page.evaluate(hasVar))) throw new Error('the save of kurs.zip did not come back');
  await page.waitForTimeout(200);
  all = await records(page);
  if (all.some((r) => r.path.startsWith('.'))) throw new Error('old temporaries were kept: ' + JSON.stringify(all));
  if (await page.evaluate(() => window.vorlane.files.some((f) => f.path.startsWith('.')))) throw new Error('a temporary is among the files');

  // Saves from before keys had contents: the first alt.zip opened takes them.
  await openZip(page, zips.alt);
  if (!(await page.evaluate(() => window.vorlane.files.some((f) => f.path === 'ALT.VAR')))) {
    throw new Error('the saves kept under the zip\'s name are lost');
  }
  all = await records(page);
  if (all.some((r) => r.course === 'zip:alt.zip')) throw new Error('the old records were copied, not moved');

  // IndexedDB that cannot be opened: one message, and the course still plays and saves.
  {
    const context = await browser.newContext();
    await context.addInitScript(() => {
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException('refused by the test', 'UnknownError');
          if (request.onerror) request.onerror();
        }, 0);
        return request;
      };
    });
    const blocked = await context.newPage();
    await blocked.goto(`${url}?course=/form/`);
    await saveForm(blocked);
    await blocked.keyboard.press('Enter');
    await blocked.waitForTimeout(300);
    const said = await blocked.evaluate(() => window.vorlane.messages.filter((m) => /storage/.test(m)));
    if (said.length !== 1 || !/IndexedDB, cannot be opened: refused by the test/.test(said[0])) {
      throw new Error('blocked storage said: ' + JSON.stringify(said));
    }
    if (!(await blocked.locator('#message').isVisible())) throw new Error('the storage message is not shown');
    await context.close();
  }

  // A full quota: the message gives the reason.
  {
    const context = await browser.newContext();
    const full = await context.newPage();
    const cdp = await context.newCDPSession(full);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 1 });
    await full.goto(`${url}?course=/form/`);
    await saveForm(full);
    await waitState(full, () => /could not be kept/.test(window.vorlane.message), 'the quota message');
    const message = await full.evaluate(() => window.vorlane.message);
    if (!/storage for this site is full/.test(message)) throw new Error('the quota message: ' + message);
    await context.close();
  }
}, { serveArgs: ['--mount', '/form=' + scratch] });

// Scrambled courses (.VRL, keyed by the file's DOS stamp) play in the page by their
// .VRL name: from a zip made by Python's zipfile in a third time zone (Asia/Tokyo),
// opened in browsers in Berlin and in New York; from a folder picked in Berlin (the
// file's time as the browser has it); from an exported site, whose manifest carries the
// times; and from a folder on the web whose manifest has none (the server's
// Last-Modified). A zip whose entry is two seconds off gives no course; one whose
// course file has no DOS name is refused at the start (exit 1, as the native player).
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pageTest, waitState, serve } = require('./page_harness.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-vrl-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
const [, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const bin = (name) => path.join(buildDir, 'bin', name);

// The form course, scrambled with a stamp in late October (summer time ends in Berlin
// on the 25th, in New York on 1 November: the zones differ by 5 and 6 hours around it).
const form = fs.readFileSync(path.join(sourceDir, 'tests', 'web', 'form.vrs'), 'utf8');
const source = path.join(scratch, 'kurs.vrs');
fs.writeFileSync(source, form.replace('mode VGA\n', 'mode VGA\nscrambled 2026-10-27T09:41:06\n'));

// KURS.VRL in folder, scrambled (and its file time set) as the time zone tz sees it.
function scrambled(folder, tz) {
  fs.mkdirSync(folder, { recursive: true });
  const out = path.join(folder, 'KURS.VRL');
  execFileSync(bin('vorlane-asm'), ['--scramble', source, '-o', out], { env: { ...process.env, TZ: tz } });
  if (fs.readFileSync(out)[0] === 0x40) throw new Error('vorlane-asm wrote a plain course');
  return out;
}

// A zip of one file with its stamp as zipfile takes it in tz, moved by `shift` seconds.
function zipOf(file, zip, tz, shift = 0, name = 'KURS.VRL') {
  execFileSync('python3', ['-c', `
import os, sys, time, zipfile
t = time.localtime(os.stat(sys.argv[2]).st_mtime + int(sys.argv[3]))
info = zipfile.ZipInfo(sys.argv[4], t[:6])
info.compress_type = zipfile.ZIP_DEFLATED
with zipfile.ZipFile(sys.argv[1], 'w') as z, open(sys.argv[2], 'rb') as f:
    z.writestr(info, f.read())
`, zip, file, String(shift), name], { env: { ...process.env, TZ: tz } });
  return zip;
}

const tokyo = scrambled(path.join(scratch, 'tokyo'), 'Asia/Tokyo');
const zip = zipOf(tokyo, path.join(scratch, 'kurs.zip'), 'Asia/Tokyo');
const offZip = zipOf(tokyo, path.join(scratch, 'daneben.zip'), 'Asia/Tokyo', 2);
const spaceZip = zipOf(tokyo, path.join(scratch, 'leer.zip'), 'Asia/Tokyo', 0, 'Physik Kurs.VRL');
const berlinFolder = path.join(scratch, 'Kurs Berlin');
scrambled(berlinFolder, 'Europe/Berlin');
// A folder on the web with a hand-written manifest (no times), its file made in New York.
const webFolder = path.join(scratch, 'web', 'kurs');
scrambled(webFolder, 'America/New_York');
fs.writeFileSync(path.join(webFolder, 'manifest.json'), '{"files": ["KURS.VRL"]}\n');

// The form's white page, from KURS.VRL.
async function expectForm(page, name, what) {
  await waitState(page, (n) => window.vorlane.phase === 'playing' && window.vorlane.frames > 0 &&
                  document.getElementById('course-name').textContent === n, what, 30000, name);
  await waitState(page, () => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '255,255,255'; }, what + ': the form');
}

async function workerZone(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const w = new Worker(URL.createObjectURL(new Blob(
      ['postMessage(Intl.DateTimeFormat().resolvedOptions().timeZone)'], { type: 'text/javascript' })));
    w.onmessage = (e) => { resolve(e.data); w.terminate(); };
  }));
}

pageTest(async ({ browser, page, url }) => {
  for (const zone of ['Europe/Berlin', 'America/New_York']) {
    const context = await browser.newContext({ timezoneId: zone });
    const tab = await context.newPage();
    await tab.goto(url);
    await waitState(tab, () => window.vorlane.frames > 0, 'the demo');
    const seen = await workerZone(tab);
    if (seen !== zone) throw new Error(`a worker in the ${zone} context sees ${seen}`);
    await tab.setInputFiles('#open-zip', zip);
    await expectForm(tab, 'kurs.zip', `the zip in ${zone}`);
    if (zone === 'Europe/Berlin') {
      await tab.setInputFiles('#open-folder', berlinFolder);
      await expectForm(tab, 'Kurs Berlin', 'the folder picked in Berlin');
      // Two seconds off: the key is wrong, and the player finds no course.
      await tab.setInputFiles('#open-zip', offZip);
      await waitState(tab, () => window.vorlane.phase === 'ended' && window.vorlane.exit !== 0 &&
                      document.getElementById('course-name').textContent === 'daneben.zip', 'the zip two seconds off');
      // A course file with no DOS name is refused at the start, with the native
      // player's exit code.
      await tab.setInputFiles('#open-zip', spaceZip);
      await waitState(tab, () => window.vorlane.phase === 'ended' && window.vorlane.exit === 1 &&
                      /is no DOS name/.test(window.vorlane.stderr), 'a course file with no DOS name');
    } else {
      await tab.goto(`${url}?course=/web/kurs/`);
      await expectForm(tab, 'kurs', 'the web folder (Last-Modified) in New York');
    }
    await context.close();
  }

  // An exported site: the manifest carries the local times, the copies have new ones.
  const site = path.join(scratch, 'site');
  execFileSync(bin('vorlane-web-export'), [berlinFolder, site], { env: { ...process.env, TZ: 'Europe/Berlin' } });
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'courses', 'Kurs Berlin', 'manifest.json'), 'utf8'));
  if (manifest.times['KURS.VRL'] !== '2026-10-27 09:41:06') throw new Error('manifest ' + JSON.stringify(manifest));
  const exported = await serve(site, sourceDir);
  try {
    const context = await browser.newContext({ timezoneId: 'America/New_York' });
    const tab = await context.newPage();
    await tab.goto(exported.url);
    await expectForm(tab, 'Kurs Berlin', 'the exported folder in New York');
    await context.close();
  } finally {
    exported.stop();
  }
  await page.close();
}, { serveArgs: ['--mount', '/web=' + path.join(scratch, 'web')] });

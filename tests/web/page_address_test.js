// The page's address: a course by a folder, a zip or one course file in its folder; a
// manifest of 4,000 files; and every bad address (no URL, 404, a cut zip, a zip without
// a course, a folder without manifest.json, an input script that never answers, a
// timeout beyond a browser timer's range) gives its message over the demo, which plays.
// Names that a DOS folder cannot tell apart come as one file, with a notice.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { pageTest, waitState, assemble } = require('./page_harness.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-address-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
const [, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const at = (...p) => path.join(scratch, ...p);
const form = at('FORM.VRC');
assemble(buildDir, path.join(sourceDir, 'tests', 'web', 'form.vrs'), form);
const manifest = (dir, files) => fs.writeFileSync(path.join(dir, 'manifest.json'), JSON.stringify({ files }));

// kurs/: two course files and a manifest; lone/: a course file without a manifest;
// nolist/: the same folder without manifest; many/: a course and 3,999 other files.
for (const dir of ['kurs', 'lone', 'nolist', 'many']) fs.mkdirSync(at(dir));
fs.copyFileSync(form, at('kurs', 'FORM.VRC'));
fs.copyFileSync(form, at('kurs', 'ZWEI.VRC'));
manifest(at('kurs'), ['FORM.VRC', 'ZWEI.VRC']);
fs.copyFileSync(form, at('lone', 'FORM.VRC'));
fs.copyFileSync(form, at('nolist', 'FORM.VRC'));
fs.copyFileSync(form, at('many', 'FORM.VRC'));
const many = ['FORM.VRC'];
for (let i = 1; i < 4000; i++) {
  const name = `T${String(i).padStart(4, '0')}.TXT`;
  fs.writeFileSync(at('many', name), `Datei ${i}\r\n`);
  many.push(name);
}
manifest(at('many'), many);
// Zips by Python's zipfile: a course, the same cut short, one without a course, and one
// with KURS.VRC, Kurs.Vrc and kurs.vrc (different bytes: the first is the form).
execFileSync('python3', ['-c', `
import sys, zipfile
out, form = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out + '/kurs.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.write(form, 'FORM.VRC')
data = open(out + '/kurs.zip', 'rb').read()
open(out + '/halb.zip', 'wb').write(data[:len(data) // 2])
with zipfile.ZipFile(out + '/leer.zip', 'w') as z:
    z.writestr('LIESMICH.TXT', 'kein Kurs')
with zipfile.ZipFile(out + '/drei.zip', 'w') as z:
    z.write(form, 'KURS.VRC')
    z.writestr('Kurs.Vrc', b'zweiter')
    z.writestr('kurs.vrc', b'dritter')
`, scratch, form]);

const silent = net.createServer(() => {}).listen(0, '127.0.0.1');
const formSize = fs.statSync(form).size;

async function demoUnder(page, pattern, what) {
  await waitState(page, (p) => new RegExp(p).test(window.vorlane.message) && window.vorlane.phase === 'playing' &&
                  window.vorlane.frames > 0 && document.getElementById('course-name').textContent === 'Demo',
                  what, 20000, pattern.source);
  if (!(await page.locator('#message').isVisible())) throw new Error(what + ': the message is not shown');
}

async function plays(page, name, coursePath, what) {
  await waitState(page, ([n]) => window.vorlane.phase === 'playing' && window.vorlane.frames > 0 &&
                  document.getElementById('course-name').textContent === n, what, 30000, [name]);
  const got = await page.evaluate(() => [document.getElementById('chooser').hidden,
                                         document.getElementById('message').hidden]);
  if (!got[0]) throw new Error(what + ': the page asks which course file to play');
  if (!got[1]) throw new Error(what + ': a message is shown: ' + await page.evaluate(() => window.vorlane.message));
  return page.evaluate(() => window.vorlane.files.map((f) => [f.path, f.bytes.length]));
}

pageTest(async ({ page, url }) => {
  const bad = [
    ['http://[::1/x.zip', /not a valid URL/, 'an address that is no URL'],
    ['/c/fehlt.zip', /could not be loaded \(404/, 'a zip that is not there'],
    ['/c/halb.zip', /not a zip file|damaged/, 'a cut zip'],
    ['/c/leer.zip', /holds no course file/, 'a zip without a course'],
    ['/c/nolist/', /has no manifest\.json.*vorlane-web-export.*"files"/, 'a folder without manifest.json'],
  ];
  for (const [address, pattern, what] of bad) {
    await page.goto(`${url}?course=${encodeURIComponent(address)}`);
    await demoUnder(page, pattern, what);
  }
  await page.goto(`${url}?timeout=1500&input=${encodeURIComponent(`http://127.0.0.1:${silent.address().port}/in.txt`)}`);
  await waitState(page, () => /input script.*no answer/.test(window.vorlane.message), 'an input script that never answers', 10000);

  // A course file's address plays that file, from its folder's manifest or alone.
  await page.goto(`${url}?course=/c/kurs/ZWEI.VRC`);
  let files = await plays(page, 'kurs', 'ZWEI.VRC', 'a course file with its manifest');
  if (files.length !== 2) throw new Error('the folder\'s files: ' + JSON.stringify(files));
  await page.goto(`${url}?course=/c/lone/FORM.VRC`);
  files = await plays(page, 'lone', 'FORM.VRC', 'a course file alone');
  const notices = await page.evaluate(() => window.vorlane.notices);
  if (!notices.some((n) => /alone.*no manifest\.json/.test(n))) throw new Error('notices ' + JSON.stringify(notices));

  // A timeout beyond 2^31-1 ms is cut to it, not taken as no time at all.
  await page.goto(`${url}?timeout=3000000000&course=/c/kurs/&file=FORM.VRC`);
  await plays(page, 'kurs', 'FORM.VRC', 'a course with a huge timeout');

  await page.goto(`${url}?course=/c/many/`);
  files = await plays(page, 'many', 'FORM.VRC', 'a manifest of 4,000 files');
  if (files.length !== 4000) throw new Error(`${files.length} files of 4,000`);

  await page.goto(`${url}?course=/c/drei.zip`);
  files = await plays(page, 'drei.zip', 'KURS.VRC', 'a zip of three names for one');
  if (JSON.stringify(files) !== JSON.stringify([['KURS.VRC', formSize]])) throw new Error('the files: ' + JSON.stringify(files));
  const said = await page.evaluate(() => window.vorlane.notices.join('\n'));
  if (!/KURS\.VRC \(3 files: KURS\.VRC, Kurs\.Vrc, kurs\.vrc\)/.test(said)) throw new Error('notices: ' + said);
  silent.close();
}, { serveArgs: ['--mount', '/c=' + scratch] });

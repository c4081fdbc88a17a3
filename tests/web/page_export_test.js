// vorlane-web-export: a course folder (with a subfolder, a link that must stay out)
// made into a site, served as a plain static host serves it (no headers, so the page
// isolates itself), plays that course in Chromium. Bad calls say why, in one line.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, waitState, assemble } = require('./page_harness.js');

const [, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-export-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
const tool = path.join(buildDir, 'bin', 'vorlane-web-export');
const kurs = path.join(scratch, 'Physik Kurs');
fs.mkdirSync(path.join(kurs, 'TEIL2'), { recursive: true });
assemble(buildDir, path.join(sourceDir, 'tests', 'web', 'form.vrs'), path.join(kurs, 'FORM.VRC'));
fs.copyFileSync(path.join(kurs, 'FORM.VRC'), path.join(kurs, 'TEIL2', 'ZWEI.VRC'));
fs.writeFileSync(path.join(scratch, 'geheim.txt'), 'not for the web\n');
fs.symlinkSync(path.join(scratch, 'geheim.txt'), path.join(kurs, 'LINK.TXT'));
const empty = path.join(scratch, 'Leer');
fs.mkdirSync(empty);

function run(...args) {
  const r = spawnSync(tool, args, { encoding: 'utf8' });
  return { code: r.status, out: r.stdout, err: r.stderr };
}

function expect(what, got, code, pattern) {
  if (got.code !== code || !pattern.test(got.err) || got.err.trim().split('\n').length !== 1) {
    throw new Error(`${what}: exit ${got.code}, ${JSON.stringify(got.err)}`);
  }
}

(async () => {
  const out = path.join(scratch, 'site');
  const made = run('--file', 'TEIL2/ZWEI.VRC', kurs, out);
  if (made.code !== 0) throw new Error('export: ' + made.err);
  const listed = JSON.parse(fs.readFileSync(path.join(out, 'courses', 'Physik Kurs', 'manifest.json'), 'utf8'));
  if (listed.files.join() !== 'FORM.VRC,TEIL2/ZWEI.VRC') throw new Error('manifest ' + JSON.stringify(listed));
  if (fs.existsSync(path.join(out, 'courses', 'Physik Kurs', 'LINK.TXT'))) throw new Error('the link was exported');
  if (fs.readdirSync(scratch).some((n) => n.startsWith('.vorlane-web-export'))) throw new Error('a temporary was left');

  expect('OUT not empty', run(kurs, out), 1, /exists and is not an empty folder/);
  expect('no course', run(empty, path.join(scratch, 'o2')), 1, /holds no course file/);
  expect('a course file not there', run('--file', 'NEIN.VRC', kurs, path.join(scratch, 'o3')), 1, /has no course file NEIN\.VRC/);
  expect('a bad option', run('--bogus', kurs, out), 2, /unknown option --bogus/);
  expect('one argument', run(kurs), 2, /needs COURSE-FOLDER and OUT/);
  if (fs.existsSync(path.join(scratch, 'o2')) || fs.existsSync(path.join(scratch, 'o3'))) throw new Error('a refused export wrote OUT');

  const browser = await launch();
  const server = await serve(out, sourceDir, ['--no-isolation']);
  let failed = false;
  try {
    const page = await (await browser.newContext()).newPage();
    await page.goto(server.url);
    await waitState(page, () => window.vorlane && window.vorlane.phase === 'playing' && window.vorlane.frames > 0 &&
                    document.getElementById('course-name').textContent === 'Physik Kurs', 'the exported course', 30000);
    // The form's white page, from the course file the export named (no chooser).
    await waitState(page, () => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '255,255,255'; }, 'the form');
    const shown = await page.evaluate(() => [document.getElementById('chooser').hidden, window.vorlane.files.length,
                                             self.crossOriginIsolated]);
    if (shown.join() !== 'true,2,true') throw new Error('the exported page: ' + shown);
  } catch (e) {
    failed = true;
    console.error(e && e.stack || e);
  } finally {
    await browser.close();
    server.stop();
  }
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e && e.stack || e); process.exit(1); });

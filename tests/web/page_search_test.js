// The archive's search page (vorlane-archive-index) in Chromium, opened from the disk
// without a server, over what the archive recipe made of the end-to-end courses and
// the demo (docs.archives keeps it in BUILD/archive-out): words are found across the
// courses with the page shots they stand on, umlauts and ß as a German reader writes
// them, and a course's text stays text.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, skip } = require('./page_harness');

async function main() {
  const buildDir = path.resolve(process.argv[3]);
  const search = path.join(buildDir, 'archive-out', 'search.html');
  if (!fs.existsSync(search)) skip('no ' + search + ': docs.archives makes it (GNU parallel)');
  const browser = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('dialog', (d) => { errors.push('dialog: ' + d.message()); d.dismiss(); });
    await page.goto(pathToFileURL(search).href);

    // What the page shows for a search: the summary, and each hit's course, caption,
    // shot (loaded) and lines.
    async function find(words) {
      await page.fill('#q', words);
      return page.evaluate(async () => {
        const hits = [];
        for (const f of document.querySelectorAll('figure.hit')) {
          const img = f.querySelector('img');
          if (img && !img.complete) await new Promise((r) => img.addEventListener('load', r));
          hits.push({
            course: f.closest('section').querySelector('h2').textContent,
            caption: f.querySelector('figcaption').textContent,
            shot: img ? img.getAttribute('src') : null,
            shotWidth: img ? img.naturalWidth : 0,
            lines: [...f.querySelectorAll('li')].map((l) => l.textContent),
          });
        }
        return { summary: document.getElementById('summary').textContent, hits };
      });
    }
    const has = (r, course, line) =>
      r.hits.some((h) => h.course === course && h.lines.includes(line));

    const kreis = await find('Kreis');
    assert(has(kreis, 'shelf/page-text/COURSE', 'Der Kreis'), JSON.stringify(kreis));
    for (const h of kreis.hits.filter((h) => h.course === 'shelf/page-text/COURSE')) {
      assert.match(h.shot, /^shelf\/page-text\/COURSE\.shots\/000[12]-p00[12]\.png$/);
      assert(h.shotWidth > 0, 'the shot ' + h.shot + ' did not load');
    }

    // Größe, however it is written.
    const groesse = await find('groesse');
    assert(has(groesse, 'shelf/demo/DEMO', 'TERM24: Größe 24, ÄÖÜ äöü ß'), JSON.stringify(groesse));
    assert(has(groesse, 'shelf/page-text/COURSE', 'Seine Größe sagt der Radius: r = 60'));
    assert(groesse.hits.every((h) => h.lines.every((l) => /größe/i.test(l))), JSON.stringify(groesse));
    for (const spelling of ['grösse', 'GRÖSSE', 'Größe', 'GROESSE'])
      assert.deepStrictEqual(await find(spelling), groesse, spelling);
    const umlauts = await find('aeoeue');
    assert(has(umlauts, 'shelf/demo/DEMO', 'TERM24: Größe 24, ÄÖÜ äöü ß'), JSON.stringify(umlauts));

    // Every word on the page, in any line of it.
    assert(has(await find('kreis radius'), 'shelf/page-text/COURSE', 'Seine Größe sagt der Radius: r = 60'));
    assert.strictEqual((await find('kreis hauptmenue')).summary, 'Nothing found.');
    assert.strictEqual((await find('Zebrafink')).summary, 'Nothing found.');

    // A text that looks like markup is found as text and ends nothing.
    const markup = await find('</script>');
    assert(has(markup, 'shelf/page-text/COURSE', 'Zeichen wie </script> & <!-- bleiben Text.'),
      JSON.stringify(markup));
    assert.strictEqual(await page.evaluate(() => document.querySelectorAll('script').length), 2);

    // The address keeps the search.
    assert.match(page.url(), /#q=%3C%2Fscript%3E$/);
    await page.goto(pathToFileURL(search).href + '#q=Kreis');
    await page.reload();
    assert.strictEqual(await page.inputValue('#q'), 'Kreis');
    assert(await page.evaluate(() => document.querySelectorAll('figure.hit').length) >= 1);
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
  }
}

main().then(() => process.exit(0), (e) => {
  console.error(e && e.stack || e);
  process.exit(1);
});

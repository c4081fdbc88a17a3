// A host that sends no special headers: the page isolates itself with the project's
// service worker (one reload) and plays the demo; a later visit plays at once.
'use strict';
const { pageTest, waitState } = require('./page_harness.js');

pageTest(async ({ page, url }) => {
  const response = await page.goto(url);
  if (response.headers()['cross-origin-embedder-policy']) throw new Error('the server sent the isolation headers');
  await waitState(page, () => window.vorlane && window.vorlane.frames > 0, 'a frame without the headers');
  if (!(await page.evaluate(() => self.crossOriginIsolated))) throw new Error('the page is not isolated');
  await page.goto(url);
  await waitState(page, () => window.vorlane && window.vorlane.frames > 0, 'a frame on the second visit');
  const reloads = await page.evaluate(() => performance.getEntriesByType('navigation')[0].type);
  if (reloads !== 'navigate') throw new Error('the second visit was ' + reloads);
}, { serveArgs: ['--no-isolation'] });

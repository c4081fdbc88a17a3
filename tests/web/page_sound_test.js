// The demo's title tune reaches the page's sound from the first key on (not before), at the
// native synthesis's loudness; muted, the same tune is silence. The screenshot
// button downloads a PNG of the screen in its own pixels, compressed: the native
// player's screenshot of that screen (examples/demo/expected/) at most 3x its size
// (the page's is RGB, the native one palette). Ctrl+S reaches the course
// (not the browser's "save page") and stops it in the title's pause.
'use strict';
const { pageTest, waitState } = require('./page_harness.js');
const { decodePng, comparePictures } = require('./png.js');
const fs = require('fs');
const path = require('path');

const AMPLITUDE = 8000;  // SpeakerSynth::kAmplitude

async function peakOver(page, ms) {
  await page.evaluate(() => window.vorlane.sound.stats());
  await page.waitForTimeout(ms);
  return (await page.evaluate(() => window.vorlane.sound.stats())).peak;
}

pageTest(async ({ page, url, sourceDir }) => {
  await page.goto(url);
  await waitState(page, () => window.vorlane.frames > 0, 'the demo');
  // The sound is made ready ahead of time, but plays (and gives the worker its rate)
  // only from the first gesture on, even where the browser would allow it sooner.
  await waitState(page, () => window.vorlane.sound.node, 'the sound made ready');
  await page.waitForTimeout(300);
  const early = await page.evaluate(() => new Int32Array(window.vorlane.sound.buffer, 0, 16)[2]);
  if (early !== 0) throw new Error('the sound played before a gesture, at rate ' + early);
  await page.focus('#keys');
  await page.keyboard.press('Shift');  // a gesture, and no key for the course
  await waitState(page, () => window.vorlane.sound.context, 'the sound');
  // The title comes after the 3.5 s start-up screen and plays its tune at once.
  await waitState(page, () => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '255,255,255'; }, 'the title');
  const peak = await peakOver(page, 1500);
  if (Math.abs(peak - AMPLITUDE) > AMPLITUDE * 0.2) throw new Error(`the tune's peak is ${peak}, want about ${AMPLITUDE}`);

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
  if (!/^vorlane-\d{8}-\d{6}\.png$/.test(download.suggestedFilename())) throw new Error('screenshot named ' + download.suggestedFilename());
  const bytes = fs.readFileSync(await download.path());
  const shot = decodePng(bytes);
  if (shot.width !== 640 || shot.height !== 480) throw new Error(`screenshot ${shot.width}x${shot.height}`);
  const title = path.join(sourceDir, 'examples', 'demo', 'expected', '1-titel.png');
  const same = comparePictures(shot, decodePng(fs.readFileSync(title)));
  if (same) throw new Error('the screenshot is not the title\'s picture: ' + same);
  const native = fs.statSync(title).size;
  console.log(`screenshot ${bytes.length} bytes, the native one ${native}`);
  if (bytes.length > 3 * native) throw new Error(`the screenshot has ${bytes.length} bytes, the native one ${native}`);
  const notices = await page.evaluate(() => window.vorlane.notices);
  if (!notices.some((n) => n.startsWith('Screenshot saved'))) throw new Error('no notice: ' + notices);

  // Muted: the tune of the next run is silence.
  await page.click('#mute');
  await page.click('#restart');
  await waitState(page, () => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '0,0,0'; }, 'the start-up screen again');
  await waitState(page, () => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '255,255,255'; }, 'the title again');
  const muted = await peakOver(page, 1500);
  if (muted !== 0) throw new Error('muted, the peak is ' + muted);

  await page.focus('#keys');
  await page.keyboard.press('Control+s');
  await waitState(page, () => window.vorlane.phase === 'ended', 'the end on Ctrl+S', 5000);
});

// What the page tests share: the site served by scripts/serve-web.js on a free port,
// Debian's Chromium driven by playwright-core (never a downloaded browser), and the
// page's state (window.vorlane) waited for.
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

function findChromium() {
  const named = process.env.VORLANE_CHROMIUM;
  if (named && fs.existsSync(named)) return named;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return null;
}

function skip(why) {
  console.log('skipped: ' + why);
  process.exit(77);
}

// Starts the server; resolves to {url, stop}.
function serve(site, sourceDir, extra = []) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(sourceDir, 'scripts', 'serve-web.js'), site,
      '--port', '0', ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /at (http:\/\/\S+)/.exec(out);
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error('serve-web.js ended with ' + code)));
  });
}

async function launch() {
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch (e) {
    skip('playwright-core is not installed (the build runs npm ci from tests/web/package-lock.json)');
  }
  const executablePath = findChromium();
  if (!executablePath) skip('no Chromium found (scripts/deps web installs it)');
  return playwright.chromium.launch({
    executablePath,
    headless: true,
    args: ['--autoplay-policy=no-user-gesture-required', '--use-fake-ui-for-media-stream',
           '--use-fake-device-for-media-stream', '--mute-audio'],
  });
}

// Runs body({browser, page, url, site, buildDir, sourceDir}) with a fresh server and
// browser, and fails the test on an exception, printing the page's console.
async function pageTest(body, { serveArgs = [], context: contextOptions = {} } = {}) {
  const [site, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
  const browser = await launch();
  const server = await serve(site, sourceDir, serveArgs);
  const logs = [];
  const context = await browser.newContext({ acceptDownloads: true, ...contextOptions });
  const page = await context.newPage();
  page.on('console', (m) => logs.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
  let failed = false;
  try {
    await body({ browser, context, page, url: server.url, site, buildDir, sourceDir });
  } catch (e) {
    failed = true;
    console.error(e && e.stack || e);
    console.error('page console:\n' + logs.join('\n'));
  } finally {
    await browser.close();
    server.stop();
  }
  process.exit(failed ? 1 : 0);
}

// Waits until fn(state) holds for the page's window.vorlane.
async function waitState(page, fn, what, timeout = 20000, arg = null) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 50 });
  } catch (e) {
    const st = await page.evaluate(() => JSON.stringify({ ...window.vorlane, shots: Object.keys(window.vorlane.shots || {}), files: undefined }));
    throw new Error(`waiting for ${what}: ${e.message.split('\n')[0]}; state ${st}`);
  }
}

// Assembles a course source with the native build's vorlane-asm.
function assemble(buildDir, source, out) {
  execFileSync(path.join(buildDir, 'bin', 'vorlane-asm'), [source, '-o', out]);
}

module.exports = { pageTest, waitState, assemble, skip, serve, launch, findChromium };

// The page's budgets, measured in Debian's headless Chromium on this machine; prints
// figures and asserts nothing:
//   node bench/web_bench.js SITE BUILD SOURCE      (scripts/bench-web runs it)
// - wasm and JS gzipped (gzip -9), each file of the site and in all;
// - the first frame after navigation on localhost (performance mark), over 7 loads;
// - CPU while a course waits for a key, beside a blank page, over 10 s each (all of
//   Chromium's processes, from /proc);
// - long tasks (over 50 ms) on the page while the demo plays for 12 s, and before;
// - how far sound and picture lag behind the player: the samples waiting in the
//   worklet's ring plus the audio output's latency, and frames from worker to page;
// - wasm against native: the demo's walk (headless, virtual time, its screenshots) by
//   the native player, by the node build and in the page's worker, best of interleaved
//   runs, and the ratios (budget 3x).
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, assemble } = require('../tests/web/page_harness.js');

const [site, buildDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const kb = (n) => (n / 1024).toFixed(1) + ' KB';

function sizes() {
  const files = fs.readdirSync(site).filter((n) => /\.(js|wasm)$/.test(n)).sort();
  let total = 0;
  console.log('size, gzip -9:');
  for (const name of files) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
    total += gz;
    console.log(`  ${name.padEnd(22)} ${kb(gz).padStart(9)}`);
  }
  console.log(`  ${'all wasm and JS'.padEnd(22)} ${kb(total).padStart(9)}   (budget 250 KB)`);
}

// Clock ticks of every process below pid (and pid), from /proc.
function cpuTicks(root) {
  const parent = new Map(), ticks = new Map();
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(pid), Number(fields[1]));
      ticks.set(Number(pid), Number(fields[11]) + Number(fields[12]));
    } catch (e) { /* gone */ }
  }
  let sum = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p; p = parent.get(p)) if (p === root) { sum += t; break; }
  }
  return sum;
}

async function cpuOver(browserPid, ms) {
  const ticksPerSecond = 100;  // USER_HZ on Linux
  const before = cpuTicks(browserPid), t0 = Date.now();
  await new Promise((r) => setTimeout(r, ms));
  const used = (cpuTicks(browserPid) - before) / ticksPerSecond;
  return used / ((Date.now() - t0) / 1000) * 100;
}

// The demo's walk: best wall time of runs of the native player and of the node build,
// taken in turns so that both see the same machine.
const WALK_DATE = '2024-03-01T10:00:00';
function walkTimes(runs) {
  const home = path.join(buildDir, 'share', 'vorlane');
  const args = ['--headless', '--date', WALK_DATE, '--home', home, '--input',
                path.join(sourceDir, 'examples', 'demo', 'input.txt'), path.join(home, 'demo', 'DEMO.VRC')];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-walk-'));
  const best = { native: Infinity, node: Infinity };
  try {
    for (let i = 0; i < runs; i++) {
      for (const [side, command, commandArgs] of [['native', path.join(buildDir, 'bin', 'vorlane'), args],
        ['node', process.execPath, [path.join(buildDir, 'web', 'bin', 'vorlane.js'), ...args]]]) {
        const t0 = process.hrtime.bigint();
        const r = spawnSync(command, commandArgs, { cwd: dir, stdio: 'ignore' });
        const ms = Number(process.hrtime.bigint() - t0) / 1e6;
        if (r.status !== 0) throw new Error(`the ${side} walk ended with ${r.status}`);
        best[side] = Math.min(best[side], ms);
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return best;
}

// The same walk in the page's worker: from the player's start to its end.
async function pageWalk(browser, url, runs) {
  let best = Infinity;
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${url}?virtual=1&date=${WALK_DATE}&input=/examples/demo/input.txt`);
    await page.waitForFunction(() => window.vorlane.phase === 'ended', null, { timeout: 60000, polling: 20 });
    best = Math.min(best, await page.evaluate(() => performance.getEntriesByName('player-exit')[0].startTime -
                                                     performance.getEntriesByName('worker-ready')[0].startTime));
    await context.close();
  }
  return best;
}

async function ratios(browser, url) {
  const walk = walkTimes(7);
  const inPage = await pageWalk(browser, url, 5);
  console.log(`the demo's walk (headless, virtual time, 9 screenshots), best of interleaved runs: native ` +
              `${walk.native.toFixed(0)} ms; node build ${walk.node.toFixed(0)} ms = ` +
              `${(walk.node / walk.native).toFixed(2)}x; the page's worker ${inPage.toFixed(0)} ms = ` +
              `${(inPage / walk.native).toFixed(2)}x native   (budget 3x)`);
}

async function main() {
  sizes();
  const browser = await launch();
  const server = await serve(site, sourceDir, ['--mount', '/bench=' + benchCourse(),
                                               '--mount', '/examples=' + path.join(sourceDir, 'examples')]);
  const pid = process.pid;  // Chromium runs as this script's child, with all its processes
  try {
    await ratios(browser, server.url);
    const loads = [];
    for (let i = 0; i < 7; i++) {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.vorlane && window.vorlane.frames > 0, null, { timeout: 20000 });
      loads.push(await page.evaluate(() => performance.getEntriesByName('vorlane-first-frame')[0].startTime));
      await context.close();
    }
    loads.sort((a, b) => a - b);
    console.log(`first frame after navigation: median ${loads[3].toFixed(0)} ms, fastest ${loads[0].toFixed(0)} ms, ` +
                `slowest ${loads[6].toFixed(0)} ms   (budget 300 ms)`);

    {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto('about:blank');
      await new Promise((r) => setTimeout(r, 1000));
      const blank = await cpuOver(pid, 10000);
      await page.goto(server.url + '?course=/bench/');
      await page.waitForFunction(() => { const p = window.vorlane.pixel(5, 5); return p && p.join() === '255,255,255'; }, null, { timeout: 20000 });
      await new Promise((r) => setTimeout(r, 1000));
      const reading = () => page.evaluate(() => ({ ...window.vorlane.sleeps(), at: performance.now() }));
      const slept0 = await reading();
      const waiting = await cpuOver(pid, 10000);
      const slept1 = await reading(), span = slept1.at - slept0.at;
      console.log(`CPU, all of Chromium: blank page ${blank.toFixed(2)} %, a course waiting for a key ` +
                  `${waiting.toFixed(2)} % of a core; above blank ${(waiting - blank).toFixed(2)} %   (budget 1 %)`);
      console.log(`  the player's worker meanwhile: asleep ${(((slept1.us - slept0.us) | 0) / 1000 / span * 100).toFixed(2)} % of ` +
                  `the time, ${((slept1.wakeups - slept0.wakeups) / span * 1000).toFixed(1)} wake-ups a second`);
      await context.close();
    }

    // A browser of its own: a browser's first AudioContext is the slow one.
    const fresh = await launch();
    const context = await fresh.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push({ at: e.startTime, ms: e.duration }); })
        .observe({ type: 'longtask', buffered: true });
    });
    await page.goto(server.url);
    await page.waitForFunction(() => window.vorlane.frames > 0, null, { timeout: 20000 });
    await page.focus('#keys');
    await page.keyboard.press('Shift');  // a gesture: the sound starts
    await page.waitForFunction(() => window.vorlane.sound.context, null, { timeout: 10000 });
    await page.evaluate(() => window.vorlane.sound.stats());  // from here on
    await page.evaluate(() => { window.vorlane.frameLagSum = 0; window.vorlane.frameLagMax = 0; window.framesFrom = window.vorlane.frames; });
    // The title's tune, its pause, the menu, the first page of shapes.
    await page.waitForTimeout(11000);
    await page.keyboard.press('1');
    await page.waitForTimeout(1000);
    const r = await page.evaluate(async () => ({
      longTasks: window.longTasks, firstFrame: performance.getEntriesByName('vorlane-first-frame')[0].startTime, sound: await window.vorlane.sound.stats(),
      frames: window.vorlane.frames - window.framesFrom, lagSum: window.vorlane.frameLagSum, lagMax: window.vorlane.frameLagMax,
    }));
    const tasks = (list) => list.length + (list.length ? ` (longest ${Math.max(...list.map((t) => t.ms)).toFixed(0)} ms)` : '');
    console.log(`long tasks over 50 ms: while the demo plays (after its first frame, the first gesture's sound included) ` +
                `${tasks(r.longTasks.filter((t) => t.at >= r.firstFrame))}   (budget none); ` +
                `while the page loads ${tasks(r.longTasks.filter((t) => t.at < r.firstFrame))}`);
    if (r.sound && r.sound.blocks) {
      const ms = (samples) => samples / r.sound.rate * 1000;
      const output = (r.sound.baseLatency + r.sound.outputLatency) * 1000;
      const soundMean = ms(r.sound.levelSum / r.sound.blocks) + output, soundMax = ms(r.sound.levelMax) + output;
      const picMean = r.frames ? r.lagSum / r.frames : 0;
      console.log(`sound behind the player: mean ${soundMean.toFixed(1)} ms, most ${soundMax.toFixed(1)} ms ` +
                  `(ring plus ${output.toFixed(1)} ms output latency, ${r.sound.underruns} underruns, ${r.sound.audibleUnderruns} of them in a tone); ` +
                  `picture (worker to the page's next frame): mean ${picMean.toFixed(1)} ms, most ${r.lagMax.toFixed(1)} ms over ${r.frames} frames; ` +
                  `sound after picture: mean ${(soundMean - picMean).toFixed(1)} ms, most ${(soundMax - picMean).toFixed(1)} ms   (budget 50 ms)`);
    } else {
      console.log('sound: the audio worklet did not run in this browser (no figures)');
    }
    await fresh.close();
  } finally {
    await browser.close();
    server.stop();
  }
}

// A course that waits for a key at once: the page tests' form.
function benchCourse() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-bench-'));
  process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
  assemble(buildDir, path.join(sourceDir, 'tests', 'web', 'form.vrs'), path.join(dir, 'FORM.VRC'));
  fs.writeFileSync(path.join(dir, 'manifest.json'), '{"files": ["FORM.VRC"]}');
  return dir;
}

main().catch((e) => { console.error(e); process.exit(1); });

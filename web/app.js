// The vorlane page: loads the player and a course, runs it in a worker, shows its
// frames, plays its sound and keeps what it saves.
//
// Address parameters: course=URL (a course folder with manifest.json, a .zip, or a
// course file in its folder), file=NAME (the course file to play when there are
// several), mode=vga|ega|cga|hgc|txt, date=YYYY-MM-DDTHH:MM:SS, clock=ms, timeout=MS
// (how long an address may take to answer, 15 s unless given); virtual=1 with
// input=URL runs headless on virtual time along an input script, as the native player
// does with --headless --input. Without course= the page plays the course its
// <meta name="vorlane-course"> names (a site of vorlane-web-export), else the demo.
import { courseFiles, courseKey, courseUrl, dosFolder, fromDirectoryEntry, fromFileList, fromPack, fromUrl,
         fromUrlBytes, fromZipFile } from './courses.js';
import { recompressPng } from './png.js';
import { attachInput } from './input.js';
import { CourseError, LIMITS } from './limits.js';
import { EVENT, InputRing, SWITCH, makeRings } from './rings.js';
import { Saves, needless, withSaves } from './saves.js';
import { Sound } from './sound.js';
import { writeZip } from './zip.js';

// Workers start before they are needed (the first in early.js): loading the player's
// script is most of a worker's start. Once the player's module is compiled, a spare
// worker instantiates it before it runs.
const early = self.vorlaneEarly || {};
let spareWorker = early.worker || new Worker('worker.js');
function takeWorker() {
  const worker = spareWorker;
  spareWorker = new Worker('worker.js');
  if (wasm) spareWorker.postMessage({ type: 'module', module: wasm });
  return worker;
}

const $ = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);
const canvas = $('canvas'), screen = $('screen'), keys = $('keys');
const context2d = canvas.getContext('2d');
const native = document.createElement('canvas');
const nativeContext = native.getContext('2d');

// What tests and the benchmark read.
const state = window.vorlane = { phase: 'loading', frames: 0, message: '', messages: [], notices: [], exit: null, shots: {}, files: [] };
// The colour of a mode pixel in the last frame.
state.pixel = (x, y) => {
  if (!lastFrame) return null;
  const at = (y * lastFrame.width + x) * 4;
  return Array.from(lastFrame.pixels.subarray(at, at + 3));
};

// A message stays until it is closed or the next course opens; a lasting one (about the
// page itself, not a course) stays over the next course too.
let messageLasts = false;
function showMessage(text, lasting = false) {
  state.message = text;
  state.messages.push(text);
  messageLasts = lasting;
  $('message-text').textContent = text;
  $('message').hidden = false;
}
function hideMessage() {
  if (!messageLasts) $('message').hidden = true;
}
$('message-close').onclick = () => { $('message').hidden = true; };

let noticeTimer = 0;
function notice(text, sticky = false) {
  state.notices.push(text);
  const el = $('notice');
  el.textContent = text;
  el.hidden = false;
  clearTimeout(noticeTimer);
  if (!sticky) noticeTimer = setTimeout(() => { el.hidden = true; }, 2000);
}

function stamp() {
  const d = new Date(), two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
}

function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// Cross-origin isolation: from the host's headers, or else from the project's service
// worker, which needs the page loaded once more.
async function isolate() {
  if (self.crossOriginIsolated) return true;
  if ('serviceWorker' in navigator && !sessionStorage.getItem('vorlane-isolating')) {
    sessionStorage.setItem('vorlane-isolating', '1');
    await navigator.serviceWorker.register('coi-sw.js');
    await navigator.serviceWorker.ready;
    location.reload();
    return false;
  }
  showMessage('This page needs cross-origin isolation, and this browser or host gives none ' +
              '(the host must send the headers of docs/web.md, or allow service workers).');
  state.phase = 'error';
  return false;
}

const saves = new Saves((why) => {
  showMessage('This browser does not let the page keep what courses save (its storage, IndexedDB, cannot be ' +
              'opened: ' + why + '). Saves last until the page is closed; Saves downloads them.', true);
});
const sound = new Sound();
state.saves = saves;
state.sleeps = () => (run ? run.ring.sleeps() : null);
state.sound = sound;
let wasm = null, home = null, course = null, run = null, lastFrame = null;

// Frames: the mode's pixels, scaled by a whole factor to at least the size on the page
// (sharp), then by the browser's smooth scaling to exactly that size (no moiré).
function drawFrame(msg) {
  const [x, y, w, h] = msg.rect;
  if (native.width !== msg.width || native.height !== msg.height) {
    native.width = msg.width;
    native.height = msg.height;
  }
  nativeContext.putImageData(new ImageData(msg.pixels, msg.width, msg.height), 0, 0);
  lastFrame = msg;
  if (w > 0 && h > 0) {
    const kx = Math.max(1, Math.ceil(w / msg.width)), ky = Math.max(1, Math.ceil(h / msg.height));
    if (canvas.width !== msg.width * kx || canvas.height !== msg.height * ky) {
      canvas.width = msg.width * kx;
      canvas.height = msg.height * ky;
    }
    const dpr = window.devicePixelRatio || 1;
    Object.assign(canvas.style, { left: x / dpr + 'px', top: y / dpr + 'px', width: w / dpr + 'px', height: h / dpr + 'px' });
  }
  context2d.imageSmoothingEnabled = false;
  context2d.drawImage(native, 0, 0, canvas.width, canvas.height);
  if (state.frames++ === 0) performance.mark('vorlane-first-frame');
  // How long frames take from the worker to the page's next frame (the benchmark). The
  // worker's clock and the page's may disagree by a few milliseconds: never below 0.
  requestAnimationFrame((t) => {
    const lag = Math.max(0, performance.timeOrigin + t - msg.at);
    state.frameLagSum = (state.frameLagSum || 0) + lag;
    state.frameLagMax = Math.max(state.frameLagMax || 0, lag);
  });
}

function areaEvent(ring) {
  const dpr = window.devicePixelRatio || 1;
  ring.push(EVENT.area, Math.round(screen.clientWidth * dpr), Math.round(screen.clientHeight * dpr));
}

function scaleEvent(ring) {
  ring.push(EVENT.scale, $('integer-scale').checked ? 1 : 0, 1);
}

// A file the course wrote or removed. Removing a file the course did not bring forgets
// it (a mark of removal is kept only for the course's own files).
async function keepFile(path, bytes) {
  if (!course || !path.startsWith('/course/')) return;
  const rel = path.slice('/course/'.length);
  const upper = rel.toUpperCase();
  course.files = course.files.filter((f) => f.path.toUpperCase() !== upper);
  if (bytes) course.files.push({ path: rel, bytes: bytes.slice(), at: Date.now() });
  state.files = course.files;
  try {
    if (bytes || course.own.has(upper)) await saves.put(course.key, rel, bytes);
    else await saves.remove(course.key, [rel]);
  } catch (e) {
    showMessage('The course\'s save could not be kept in this browser: ' + e.message);
  }
}

function stopRun() {
  if (run) run.worker.terminate();
  run = null;
}

function startRun(coursePath) {
  stopRun();
  const rings = makeRings(), ring = new InputRing(rings.input);
  const worker = takeWorker();
  const virtual = params.get('virtual') === '1';
  run = { worker, ring, coursePath, virtual };
  state.phase = 'playing';
  state.exit = null;
  state.shots = {};
  $('pause').setAttribute('aria-pressed', 'false');
  areaEvent(ring);
  scaleEvent(ring);
  if (sound.context) ring.setSwitch(SWITCH.muted, $('mute').getAttribute('aria-pressed') === 'true');
  sound.attach(rings.audio);

  const args = ['--home', '/home'];
  if (params.get('date')) args.push('--date', params.get('date'));
  if (params.get('clock')) args.push('--clock=' + params.get('clock'));
  const files = [...home.map((f) => ({ path: '/home/' + f.path, bytes: f.bytes })),
                 ...course.files.map((f) => ({ path: '/course/' + f.path, bytes: f.bytes, local: f.local, mtime: f.mtime }))];
  if (virtual) args.unshift('--headless', '--input', '/input.txt');
  const mode = params.get('mode');
  if (mode && /^(vga|ega|cga|hgc|txt)$/.test(mode)) args.push('-' + mode);
  args.push('/course/' + coursePath);
  return { worker, files, args, rings };
}

function launch(coursePath, input) {
  const { worker, files, args, rings } = startRun(coursePath);
  if (input) files.push({ path: '/input.txt', bytes: input });
  const mine = run;
  worker.onmessage = (e) => {
    if (run !== mine) return;
    const msg = e.data;
    switch (msg.type) {
      case 'frame': drawFrame(msg); break;
      case 'notice': notice(msg.text); break;
      case 'mark': performance.mark(msg.name, { startTime: msg.at - performance.timeOrigin }); break;
      case 'file': keepFile(msg.path, msg.bytes); break;
      case 'screenshot': {
        const name = `vorlane-${stamp()}.png`;
        recompressPng(msg.bytes).catch(() => msg.bytes).then((png) => {
          download(new Blob([png], { type: 'image/png' }), name);
          notice('Screenshot saved: ' + name);
        });
        break;
      }
      case 'stderr': console.warn('vorlane:', msg.line); state.stderr = (state.stderr || '') + msg.line + '\n'; break;
      case 'stdout': console.log('vorlane:', msg.line); break;
      case 'exit':
        state.exit = msg.code;
        for (const shot of msg.shots) state.shots[shot.name] = shot.bytes;
        state.phase = 'ended';
        if (msg.code !== 0 && state.stderr) showMessage('The course ended: ' + state.stderr.trim());
        notice(msg.code === 0 ? 'The course has ended' : 'The course has ended (code ' + msg.code + ')', true);
        break;
      case 'crash':
        state.phase = 'error';
        showMessage('The player stopped: ' + msg.message);
        break;
    }
  };
  performance.mark('start');
  worker.postMessage({ type: 'start', module: wasm, files, args, rings });
  // While the worker makes the first frame: the page waits anyway (web/sound.js).
  sound.prepare().catch(() => {});
  keys.focus({ preventScroll: true });
}

// A new course: saves laid over its files, the course file chosen, the run started.
// source: {name, files, key (the demo's) or archive (a zip's bytes), legacy (the key
// its saves had before courses were keyed by their contents), file, notice}; saved:
// the course's saves when they were asked for already.
async function openCourse(source, { saved = null, keepMessage = false } = {}) {
  const folder = dosFolder(source.files);
  const found = courseFiles(folder.files);
  if (found.length === 0) throw new CourseError(`${source.name} holds no course file (.VRC or .VRL)`);
  const key = source.key || await courseKey(source.name, source.archive || folder.files);
  let kept = await (saved || saves.list(key));
  if (kept.length === 0 && source.legacy && await saves.move(source.legacy, key) > 0) {
    kept = await saves.list(key);
    notice('Saves of ' + source.name + ' from an earlier version of the page are kept for this course', true);
  }
  const forget = needless(folder.files, kept);
  if (forget.length) saves.remove(key, forget).catch(() => {});
  course = { name: source.name, key, own: new Set(folder.files.map((f) => f.path.toUpperCase())),
             files: withSaves(folder.files, kept.filter((s) => !forget.includes(s.path))) };
  state.files = course.files;
  state.courseKey = key;
  $('course-name').textContent = source.name;
  if (!keepMessage) hideMessage();
  $('chooser').hidden = true;
  if (folder.clashes.length) {
    notice(`${source.name} holds names that a DOS folder cannot tell apart; the first of each is used: ` +
           folder.clashes.join('; '), true);
  } else if (source.notice) {
    notice(source.notice, true);
  }
  const wanted = source.file || params.get('file') || pageMeta('vorlane-file');
  const pick = found.length === 1 ? found[0] : found.find((p) => wanted && p.toUpperCase() === wanted.toUpperCase());
  if (pick) return play(pick);
  const list = $('chooser-list');
  list.textContent = '';
  for (const path of found) {
    const b = document.createElement('button');
    b.textContent = path;
    b.onclick = () => { $('chooser').hidden = true; play(path); };
    list.append(b);
  }
  $('chooser').hidden = false;
}

let input = null;
function play(path) {
  launch(path, input);
}

// Any problem with a course the user chose: one message; what plays goes on, and where
// nothing plays yet the demo starts under the message.
async function tryOpen(load, options = {}) {
  try {
    const source = await load();
    await openCourse(source, options);
    return true;
  } catch (e) {
    showMessage(e instanceof CourseError ? 'This course cannot be opened: ' + e.message
                                         : 'This course cannot be opened (' + (e && e.message || e) + ')');
    if (!run && !options.demo) await tryOpen(demoSource, { keepMessage: true, demo: true });
    else if (state.phase === 'loading') state.phase = 'idle';
    return false;
  }
}

// What an exported site's index.html names: <meta name="vorlane-course" content=URL>
// and <meta name="vorlane-file" content=NAME>.
function pageMeta(name) {
  const meta = document.querySelector(`meta[name="${name}"]`);
  return meta ? meta.content : null;
}

async function demoSource() {
  return { key: 'demo', name: 'Demo', files: await fromPack('demo') };
}

// The course of an address: its name is the last name in its path (the zip, or the
// folder, also of a course file's address).
async function addressSource(text) {
  const url = courseUrl(text);
  const got = await fromUrl(url);
  const names = url.pathname.split('/').filter(Boolean).map((n) => { try { return decodeURIComponent(n); } catch (e) { return n; } });
  if (got.file) names.pop();
  return { ...got, name: names.pop() || url.host, legacy: 'url:' + url.href };
}

function wireControls() {
  $('open-folder').onchange = (e) => {
    const list = e.target.files;
    const name = list.length ? (list[0].webkitRelativePath || list[0].name).split('/')[0] : 'folder';
    tryOpen(async () => ({ legacy: 'folder:' + name, name, files: await fromFileList(list) }));
    e.target.value = '';
  };
  $('open-zip').onchange = (e) => {
    const file = e.target.files[0];
    if (file) tryOpen(async () => ({ legacy: 'zip:' + file.name, name: file.name, ...await fromZipFile(file) }));
    e.target.value = '';
  };
  screen.addEventListener('dragover', (e) => { e.preventDefault(); $('drop-hint').hidden = false; });
  screen.addEventListener('dragleave', () => { $('drop-hint').hidden = true; });
  screen.addEventListener('drop', (e) => {
    e.preventDefault();
    $('drop-hint').hidden = true;
    const item = [...e.dataTransfer.items].find((i) => i.kind === 'file');
    const entry = item && item.webkitGetAsEntry && item.webkitGetAsEntry();
    const file = item && item.getAsFile();
    if (entry && entry.isDirectory) {
      tryOpen(async () => ({ legacy: 'folder:' + entry.name, name: entry.name, files: await fromDirectoryEntry(entry) }));
    } else if (file && /\.zip$/i.test(file.name)) {
      tryOpen(async () => ({ legacy: 'zip:' + file.name, name: file.name, ...await fromZipFile(file) }));
    } else {
      showMessage('Drop a course folder or a .zip file.');
    }
  });
  $('restart').onclick = () => { if (run || state.phase === 'ended') play(run ? run.coursePath : courseFiles(course.files)[0]); };
  $('pause').onclick = () => {
    if (!run || state.phase !== 'playing') return;
    const on = $('pause').getAttribute('aria-pressed') !== 'true';
    $('pause').setAttribute('aria-pressed', String(on));
    run.ring.setSwitch(SWITCH.paused, on);
    if (on) notice('Paused', true); else notice('Playing');
  };
  $('mute').onclick = () => {
    const on = $('mute').getAttribute('aria-pressed') !== 'true';
    $('mute').setAttribute('aria-pressed', String(on));
    if (run) run.ring.setSwitch(SWITCH.muted, on);
    notice(on ? 'Sound off' : 'Sound on');
  };
  $('screenshot').onclick = () => {
    if (run && state.phase === 'playing') { run.ring.push(EVENT.screenshot); return; }
    if (!lastFrame) return;
    native.toBlob((blob) => {
      const name = `vorlane-${stamp()}.png`;
      download(blob, name);
      notice('Screenshot saved: ' + name);
    }, 'image/png');
  };
  $('integer-scale').onchange = () => { if (run) scaleEvent(run.ring); };
  $('fullscreen').onclick = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else screen.requestFullscreen().catch(() => showMessage('This browser does not allow fullscreen here.'));
    keys.focus({ preventScroll: true });
  };
  $('saves-download').onclick = () => {
    if (!course) return;
    // What the course saved: its files that have a date of writing.
    const kept = course.files.filter((f) => f.at);
    if (kept.length === 0) { notice('Nothing saved for this course'); return; }
    download(writeZip(kept.map((f) => ({ ...f, date: new Date(f.at) }))),
             `${course.name.replace(/[^\w.-]+/g, '_')}-saves.zip`);
  };
  $('saves-clear').onclick = async () => {
    if (!course || !confirm('Remove what ' + course.name + ' saved in this browser?')) return;
    await saves.clear(course.key);
    for (const f of course.files) delete f.at;
    notice('Saves cleared');
  };
  new ResizeObserver(() => { if (run) areaEvent(run.ring); }).observe(screen);
  attachInput({
    keys, screen,
    send: (type, a, b, c) => run && state.phase === 'playing' && run.ring.push(type, a, b, c),
    allowed: () => run && state.phase === 'playing' && !(run.ring.switches() & SWITCH.paused),
    onGesture: () => { sound.start(); },
  });
}

async function main() {
  performance.mark('main');
  if (!(await isolate())) return;
  // A browser's timer cannot wait longer than 2^31-1 ms (it fires at once instead).
  const timeout = Number(params.get('timeout'));
  if (timeout > 0) LIMITS.fetchMs = Math.min(timeout, LIMITS.maxFetchMs);
  wireControls();
  const wasmLoad = early.wasm || WebAssembly.compileStreaming(fetch('vorlane-web.wasm'));
  const homeLoad = fromPack('home');
  const address = params.get('course') || pageMeta('vorlane-course');
  // The demo's saves are asked for at once: IndexedDB takes a while to open.
  const courseLoad = address ? () => addressSource(address) : demoSource;
  const courseOptions = address ? {} : { saved: saves.list('demo') };
  const courseStart = courseLoad();
  courseStart.catch(() => {});
  const inputUrl = params.get('input');
  let inputLoad = null;
  if (inputUrl) {
    inputLoad = Promise.resolve().then(() => fromUrlBytes(inputUrl, 'the input script'));
    inputLoad.catch(() => {});
  }
  try {
    [wasm, home] = await Promise.all([wasmLoad.then((m) => {
                                        performance.mark('wasm');
                                        spareWorker.postMessage({ type: 'module', module: m });
                                        return m;
                                      }),
                                      homeLoad.then((m) => { performance.mark('home'); return m; })]);
  } catch (e) {
    state.phase = 'error';
    showMessage('The player could not be loaded: ' + (e && e.message || e));
    return;
  }
  try {
    input = inputLoad ? await inputLoad : null;
  } catch (e) {
    state.phase = 'error';
    showMessage('The input script cannot be used: ' + (e && e.message || e));
    return;
  }
  await tryOpen(() => courseStart, courseOptions);
}

main();

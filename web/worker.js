// The player's worker: the wasm player runs here synchronously, sleeping on the shared
// input ring while it waits (web/bridge.js), so the page stays free.
//   in:  {type: 'module', module} (ahead of time, optional), then
//        {type: 'start', module, files: [{path, bytes, local, mtime}], args, rings}
//        (local: the file's stamp as a local time [Y, M, D, h, m, s]; mtime: its time
//        in ms since 1970; neither: now)
//   out: frame, file, screenshot, stdout/stderr lines, and at the end
//        {type: 'exit', code, shots: [{name, bytes}]} or {type: 'crash', message}
'use strict';
importScripts('vorlane-web.js');

function makeFolders(FS, path) {
  const parts = path.split('/').slice(1, -1);
  let at = '';
  for (const part of parts) {
    at += '/' + part;
    try { FS.mkdir(at); } catch (e) { /* there already */ }
  }
}

// A file's time as the player's file system keeps it. A local time becomes the instant
// this worker's clock shows as that local time, so that the player, which turns the
// time back into local time the same way, sees exactly the stamp it stood for
// (a scrambled course's key), whatever the browser's time zone.
function fileTime(f) {
  if (f.local) {
    const [year, month, day, hour, minute, second] = f.local;
    return new Date(year, month - 1, day, hour, minute, second).getTime();
  }
  return Number.isFinite(f.mtime) ? f.mtime : null;
}

function collectShots(FS, folder) {
  const shots = [];
  for (const name of FS.readdir(folder)) {
    if (/\.png$/i.test(name)) shots.push({ name, bytes: FS.readFile(folder + '/' + name) });
  }
  return shots;
}

// The player is instantiated as soon as its module arrives (the page sends it to a
// spare worker ahead of time), and runs when the course comes.
let ready = null;

function instantiate(module) {
  ready = createVorlane({
    noInitialRun: true,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
      return {};
    },
    print: (line) => self.postMessage({ type: 'stdout', line }),
    printErr: (line) => self.postMessage({ type: 'stderr', line }),
  });
}

function run(Module, msg) {
  self.postMessage({ type: 'mark', name: 'worker-ready', at: performance.timeOrigin + performance.now() });
  const FS = Module.FS;
  for (const f of msg.files) {
    makeFolders(FS, f.path);
    FS.writeFile(f.path, f.bytes);
    const time = fileTime(f);
    if (time !== null) FS.utime(f.path, time, time);
  }
  FS.mkdir('/work');
  FS.chdir('/work');
  let code;
  try {
    code = Module.callMain(msg.args);
  } catch (e) {
    if (e && e.name === 'ExitStatus') {
      code = e.status;
    } else {
      self.postMessage({ type: 'crash', message: String(e && e.message || e) });
      return;
    }
  }
  self.postMessage({ type: 'mark', name: 'player-exit', at: performance.timeOrigin + performance.now() });
  self.postMessage({ type: 'exit', code, shots: collectShots(FS, '/work') });
}

self.onmessage = (event) => {
  const msg = event.data;
  if (msg.type === 'module' && !ready) instantiate(msg.module);
  if (msg.type !== 'start') return;
  self.vorlaneShared = {
    t0: performance.now(),
    input: new Int32Array(msg.rings.input),
    audioHeader: new Int32Array(msg.rings.audio, 0, 16),
    audioData: new Int16Array(msg.rings.audio, 64),
    post: (m, transfer) => self.postMessage(m, transfer || []),
  };
  if (!ready) instantiate(msg.module);
  ready.then((Module) => run(Module, msg),
             (e) => self.postMessage({ type: 'crash', message: String(e && e.message || e) }));
};

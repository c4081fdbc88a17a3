// The slow parts of the page's start, begun before its modules have loaded: the
// player's compilation and its first worker (loading the player's script is most of
// a worker's start). app.js takes both from here.
'use strict';
self.vorlaneEarly = {
  worker: new Worker('worker.js'),
  wasm: WebAssembly.compileStreaming(fetch('vorlane-web.wasm'))
    .catch(async () => WebAssembly.compile(await (await fetch('vorlane-web.wasm')).arrayBuffer())),
};
// app.js reports a failure; until it looks, it is no unhandled rejection.
self.vorlaneEarly.wasm.catch(() => {});

// The page's sound: an AudioWorklet that plays the samples the player's worker puts
// in the shared audio ring. Browsers start sound only after a gesture, so start() is
// called from the first key or click; until then the worker keeps the speaker's
// changes waiting (the worklet tells it the rate only once it plays).
//
// Making a browser's first AudioContext blocks the page for up to a tenth of a second,
// so prepare() makes it, suspended, and loads the worklet ahead of time, while the
// page is idle; the gesture then only resumes it.
export class Sound {
  constructor() {
    this.context = null;  // once the sound plays
    this.node = null;
    this.buffer = null;
    this.made = null;
    this.preparing = null;
    this.starting = null;
    this.wanted = false;
  }
  // The ring of the current run (each run has its own).
  attach(buffer) {
    this.buffer = buffer;
    if (this.node) this.node.port.postMessage({ audio: buffer });
  }
  prepare() {
    if (this.preparing) return this.preparing;
    this.preparing = (async () => {
      const context = this.made = new AudioContext({ latencyHint: 'interactive' });
      // A browser that allows sound without a gesture still waits for one here.
      if (!this.wanted && context.state === 'running') await context.suspend();
      await context.audioWorklet.addModule('speaker-worklet.js');
      this.node = new AudioWorkletNode(context, 'vorlane-speaker', { outputChannelCount: [1] });
      this.node.connect(context.destination);
      if (this.buffer) this.node.port.postMessage({ audio: this.buffer });
      return context;
    })();
    return this.preparing;
  }
  start() {
    if (this.starting) return this.starting;
    this.wanted = true;
    const ready = this.prepare();
    // Some browsers resume only within the gesture's own handler.
    if (this.made && this.made.state !== 'running') this.made.resume().catch(() => {});
    this.starting = ready.then(async (context) => {
      if (context.state !== 'running') await context.resume();
      this.context = context;
    }).catch((e) => {
      console.warn('vorlane: no sound:', e);
    });
    return this.starting;
  }
  // What the worklet saw since the last call: ring levels in samples, underruns.
  stats() {
    if (!this.context) return Promise.resolve(null);
    return new Promise((resolve) => {
      this.node.port.onmessage = (e) => resolve({ ...e.data.stats,
        baseLatency: this.context.baseLatency || 0, outputLatency: this.context.outputLatency || 0 });
      this.node.port.postMessage({ stats: true });
    });
  }
}

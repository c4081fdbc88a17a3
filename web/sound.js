// The page's sound: an AudioWorklet that plays the samples the player's worker puts
// in the shared audio ring. Browsers start sound only after a gesture, so start() is
// called from the first key or click; until then the worker keeps the speaker's
// changes waiting.
export class Sound {
  constructor() {
    this.context = null;
    this.node = null;
    this.buffer = null;
    this.starting = null;
  }
  // The ring of the current run (each run has its own).
  attach(buffer) {
    this.buffer = buffer;
    if (this.node) this.node.port.postMessage({ audio: buffer });
  }
  start() {
    if (this.starting) return this.starting;
    this.starting = (async () => {
      const context = new AudioContext({ latencyHint: 'interactive' });
      await context.audioWorklet.addModule('speaker-worklet.js');
      this.node = new AudioWorkletNode(context, 'vorlane-speaker', { outputChannelCount: [1] });
      this.node.connect(context.destination);
      if (context.state !== 'running') await context.resume();
      this.context = context;
      if (this.buffer) this.node.port.postMessage({ audio: this.buffer });
    })().catch((e) => {
      console.warn('vorlane: no sound:', e);
    });
    return this.starting;
  }
  // What the worklet saw since the last call: ring levels in samples, underruns.
  stats() {
    if (!this.node) return Promise.resolve(null);
    return new Promise((resolve) => {
      this.node.port.onmessage = (e) => resolve({ ...e.data.stats,
        baseLatency: this.context.baseLatency || 0, outputLatency: this.context.outputLatency || 0 });
      this.node.port.postMessage({ stats: true });
    });
  }
}

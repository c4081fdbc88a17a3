// The PC speaker's samples, made by the player's worker with the native sound's
// synthesis, played from the shared ring (web/rings.js). After running dry the
// worklet waits for a short cushion before it plays again, and when the ring holds
// more than that then, or far more at any time (the audio clock runs slow), it skips
// ahead, so that the sound stays a few milliseconds behind the player.
class SpeakerProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.header = null;
    this.cushion = Math.round(sampleRate * 0.012);
    this.most = Math.round(sampleRate * 0.03);
    this.starving = true;
    this.stats = { blocks: 0, levelSum: 0, levelMax: 0, underruns: 0, audibleUnderruns: 0, peak: 0 };
    this.port.onmessage = (e) => {
      if (e.data.audio) this.attach(e.data.audio);
      if (e.data.stats) {
        this.port.postMessage({ stats: { ...this.stats, rate: sampleRate } });
        this.stats = { blocks: 0, levelSum: 0, levelMax: 0, underruns: 0, audibleUnderruns: 0, peak: 0 };
      }
    };
  }
  attach(buffer) {
    this.header = new Int32Array(buffer, 0, 16);
    this.data = new Int16Array(buffer, 64);
    this.starving = true;
    this.playing = false;
    this.last = 0;
  }
  process(inputs, outputs) {
    const out = outputs[0][0];
    if (!this.header) return true;
    // The worker renders samples once it knows the rate: from the first block played
    // on, not while the page's sound waits for a gesture.
    if (!this.playing) {
      this.playing = true;
      Atomics.store(this.header, 1, Atomics.load(this.header, 0));
      Atomics.store(this.header, 2, sampleRate);
    }
    const write = Atomics.load(this.header, 0);
    let read = Atomics.load(this.header, 1);
    let level = (write - read) | 0;
    // Far ahead, or starting again after running dry: what is older than the cushion
    // is late already and is skipped, so that sound keeps up with the picture.
    if (level > this.most || (this.starving && level > this.cushion)) {
      read = (write - this.cushion) | 0;
      level = this.cushion;
    }
    if (this.starving && level < this.cushion) {
      out.fill(0);
    } else {
      this.starving = false;
      const n = Math.min(level, out.length);
      for (let i = 0; i < n; i++) {
        const v = this.data[(read + i) % this.data.length];
        out[i] = v / 32768;
        this.last = v;
        if (Math.abs(v) > this.stats.peak) this.stats.peak = Math.abs(v);
      }
      if (n < out.length) {
        out.fill(0, n);
        this.starving = true;
        this.stats.underruns++;
        // Running dry in the middle of a tone is heard; after the speaker went quiet
        // (the worker then sends nothing for a while) it is not.
        if (this.last !== 0) this.stats.audibleUnderruns++;
      }
      read = (read + n) | 0;
      this.stats.blocks++;
      this.stats.levelSum += level;
      this.stats.levelMax = Math.max(this.stats.levelMax, level);
    }
    Atomics.store(this.header, 1, read);
    for (let c = 1; c < outputs[0].length; c++) outputs[0][c].set(out);
    return true;
  }
}
registerProcessor('vorlane-speaker', SpeakerProcessor);

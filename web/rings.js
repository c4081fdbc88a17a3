// The memory the page shares with the player's worker (SharedArrayBuffer):
//   input: Int32Array; [0] events written, [1] events read, [2] wake-up counter (the
//          worker sleeps on it with Atomics.wait), [3] switches (bit 0 paused, bit 1
//          muted, bit 2 the page for screen readers), [4] microseconds the worker slept (wrapping), [5] its wake-ups; from [8] a
//          ring of events of four numbers (src/web/web_events.h).
//   audio: Int32Array header [0] samples written, [1] samples read, [2] the sample
//          rate once the sound runs (0 before); then an Int16Array ring of samples.
export const EVENT = { key: 1, text: 2, move: 3, button: 4, area: 5, scale: 6, screenshot: 7, point: 8 };
export const MODS = { shift: 1, ctrl: 2, alt: 4, numLock: 8 };
export const SWITCH = { paused: 1, muted: 2, access: 4 };

const INPUT_EVENTS = 1024;
export const AUDIO_SAMPLES = 16384;
export const AUDIO_HEADER_BYTES = 64;

export function makeRings() {
  return {
    input: new SharedArrayBuffer((8 + INPUT_EVENTS * 4) * 4),
    audio: new SharedArrayBuffer(AUDIO_HEADER_BYTES + AUDIO_SAMPLES * 2),
  };
}

// The page's end of the input ring.
export class InputRing {
  constructor(buffer) {
    this.ring = new Int32Array(buffer);
  }
  push(type, a = 0, b = 0, c = 0) {
    const r = this.ring, capacity = (r.length - 8) >> 2;
    const write = Atomics.load(r, 0), read = Atomics.load(r, 1);
    if (((write - read) | 0) >= capacity) return false;  // the player is far behind: dropped
    const slot = 8 + (write % capacity) * 4;
    r[slot] = type; r[slot + 1] = a; r[slot + 2] = b; r[slot + 3] = c;
    Atomics.store(r, 0, (write + 1) | 0);
    this.wake();
    return true;
  }
  setSwitch(bit, on) {
    if (on) Atomics.or(this.ring, 3, bit); else Atomics.and(this.ring, 3, ~bit);
    this.wake();
  }
  switches() {
    return Atomics.load(this.ring, 3);
  }
  // How long the worker slept (µs, wrapping: compare two readings) and how often it woke.
  sleeps() {
    return { us: Atomics.load(this.ring, 4), wakeups: Atomics.load(this.ring, 5) };
  }
  wake() {
    Atomics.add(this.ring, 2, 1);
    Atomics.notify(this.ring, 2);
  }
}

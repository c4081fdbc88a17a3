// The web host's side in the worker (linked with --js-library): the shared input ring,
// the sleep on it, frames, sound and files back to the page. The worker (worker.js)
// puts its shared state in self.vorlaneShared before the player starts; the layouts
// are those of web/rings.js.
mergeInto(LibraryManager.library, {
  vorlane_now_ms: function () {
    return performance.now() - self.vorlaneShared.t0;
  },
  vorlane_wait: function (timeoutMs) {
    var s = self.vorlaneShared, ring = s.input;
    var seen = Atomics.load(ring, 2);
    if (Atomics.load(ring, 0) !== Atomics.load(ring, 1)) return;
    var from = performance.now();
    Atomics.wait(ring, 2, seen, timeoutMs);
    // For the benchmark: microseconds asleep (wrapping) and wake-ups, in the ring's header.
    Atomics.add(ring, 4, Math.round((performance.now() - from) * 1000));
    Atomics.add(ring, 5, 1);
  },
  vorlane_take_events: function (out, max) {
    var ring = self.vorlaneShared.input;
    var write = Atomics.load(ring, 0), read = Atomics.load(ring, 1), n = 0;
    var capacity = (ring.length - 8) >> 2;
    while (read !== write && n < max) {
      var slot = 8 + (read % capacity) * 4;
      for (var k = 0; k < 4; k++) HEAP32[(out >> 2) + n * 4 + k] = ring[slot + k];
      read = (read + 1) | 0;
      n++;
    }
    Atomics.store(ring, 1, read);
    return n;
  },
  vorlane_switches: function () {
    return Atomics.load(self.vorlaneShared.input, 3);
  },
  vorlane_present: function (rgb, w, h, x, y, pw, ph) {
    var rgba = new Uint8ClampedArray(w * h * 4);
    for (var i = 0, j = rgb; i < rgba.length; i += 4, j += 3) {
      rgba[i] = HEAPU8[j];
      rgba[i + 1] = HEAPU8[j + 1];
      rgba[i + 2] = HEAPU8[j + 2];
      rgba[i + 3] = 255;
    }
    self.vorlaneShared.post({ type: 'frame', width: w, height: h, rect: [x, y, pw, ph],
                              pixels: rgba, at: performance.timeOrigin + performance.now() },
                            [rgba.buffer]);
  },
  vorlane_audio_rate: function () {
    return Atomics.load(self.vorlaneShared.audioHeader, 2);
  },
  vorlane_audio_write: function (samples, n) {
    var s = self.vorlaneShared, header = s.audioHeader, data = s.audioData;
    var write = Atomics.load(header, 0), read = Atomics.load(header, 1);
    var room = data.length - ((write - read) | 0);
    if (n > room) n = room;  // the page's sound stopped taking: what is late is dropped
    for (var i = 0; i < n; i++) data[(write + i) % data.length] = HEAP16[(samples >> 1) + i];
    Atomics.store(header, 0, (write + n) | 0);
  },
  vorlane_file_changed: function (path, removed) {
    var name = UTF8ToString(path), bytes = null;
    if (!removed) {
      try { bytes = FS.readFile(name); } catch (e) { return; }
    }
    self.vorlaneShared.post({ type: 'file', path: name, bytes: bytes },
                            bytes ? [bytes.buffer] : []);
  },
  vorlane_notice: function (text) {
    self.vorlaneShared.post({ type: 'notice', text: UTF8ToString(text) });
  },
  vorlane_page_view: function (json) {
    self.vorlaneShared.post({ type: 'page', view: JSON.parse(UTF8ToString(json)) });
  },
  vorlane_screenshot: function (png, n) {
    var bytes = HEAPU8.slice(png, png + n);
    self.vorlaneShared.post({ type: 'screenshot', bytes: bytes }, [bytes.buffer]);
  },
});

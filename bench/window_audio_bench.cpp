// Latency of the window's sound: a tone switched on and off every 100 ms on real
// time, handed to the audio thread at polls every 1 ms (a melody's busy wait) and
// every 10 ms (a player busy drawing), then the time from each change to the moment
// its first sample went to the device, as the audio thread saw it. Prints figures,
// asserts nothing. Uses the device SDL_AUDIODRIVER names, else the default one.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "frontend/window_audio.h"
#include "support/test_machine.h"

#if VORLANE_HAVE_SDL
#include <SDL.h>
#endif

using namespace vorlane;

namespace {

void sound(Machine& m, uint64_t at_us, bool on) {
    m.clock.set_us(at_us);
    uint32_t d = 1193280 / 440;
    m.speaker.port_write(0x43, 0xB6);
    m.speaker.port_write(0x42, uint8_t(d));
    m.speaker.port_write(0x42, uint8_t(d >> 8));
    m.speaker.port_write(0x61, on ? 0x33 : 0x30);
}

bool run(int poll_ms) {
    WindowAudio audio;
    std::string error;
    if (!audio.open(0, error)) {
        std::printf("no audio device: %s\n", error.c_str());
        return false;
    }
    auto t = make_test_machine();
    Machine& m = t->machine;
    for (int edge = 0; edge < 30; ++edge) {
        sound(m, audio.now_us(), edge % 2 == 0);
        for (int ms = 0; ms < 100; ms += poll_ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
            audio.feed(m.speaker);
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    WindowAudio::Stats s = audio.stats();
    double buffer_ms = s.buffer_samples * 1000.0 / s.rate;
    std::printf(
        "polls every %2d ms: %llu changes; change to device mean %.1f ms, max %.1f ms "
        "(fixed delay %.1f ms); with the device's buffer of %d samples at %d Hz (%.1f ms): "
        "max %.1f ms\n",
        poll_ms, (unsigned long long)s.changes, s.mean_lag_us / 1000, s.max_lag_us / 1000.0,
        s.delay_us / 1000.0, s.buffer_samples, s.rate, buffer_ms,
        s.max_lag_us / 1000.0 + buffer_ms);
    return true;
}

}  // namespace

int main() {
#if VORLANE_HAVE_SDL
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    std::printf("audio driver: %s\n", driver ? driver : "(SDL's default)");
#endif
    if (!run(1)) return 0;
    run(10);
    return 0;
}

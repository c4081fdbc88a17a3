/*
 * Plays the speaker's changes through an SDL device on a timeline kept a fixed delay behind the
 * player's clock. feed() queues changes under a lock; the device's callback moves those due within
 * its buffer to the synth and renders the buffer. Mute, hold and clock offset cross threads as
 * atomics, while the synth and the play position belong to the callback once the device runs.
 * Without SDL, open() reports failure and feed() throws the changes away.
 */
#include "frontend/window_audio.h"

#include <cstdio>

#include "platform/speaker.h"

#if VORLANE_HAVE_SDL
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "frontend/speaker_synth.h"
#endif

namespace vorlane {

#if VORLANE_HAVE_SDL

namespace {

constexpr int kRate = 44100;
constexpr int kBufferSamples = 256;   // 5.8 ms at 44.1 kHz
constexpr uint64_t kMarginUs = 5000;  // for a change handed over a little late
constexpr int64_t kResyncUs = 40000;  // further off than this, the timeline jumps
// Counted in changes: with more than 65536 waiting, feed() drops the oldest first.
constexpr size_t kMostPending = 1 << 16;

// Sound libraries without a device (ALSA on a machine without a sound card) write
// their complaints to the error stream, which belongs to the course's alerts; while
// the device opens, that stream goes to /dev/null.
class QuietStderr {
public:
    QuietStderr() {
        // Text buffered so far still goes to the real stream, before descriptor 2 is turned away.
        std::fflush(stderr);
        saved_ = ::dup(2);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy there would be no way back, so the stream is then left as it is.
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        // Whatever was buffered meanwhile goes to /dev/null too, before the real stream returns.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

struct WindowAudio::Impl {
    SDL_AudioDeviceID device = 0;
    bool audio_init = false;
    uint64_t start_counter = 0;
    int rate = kRate;
    int buffer_samples = kBufferSamples;
    uint64_t delay_us = 0;
    std::atomic<bool> muted{false};
    std::atomic<bool> held{false};
    std::atomic<int64_t> offset_us{0};  // player time minus real time

    std::mutex lock;  // guards pending and the figures
    std::deque<SpeakerChange> pending;
    Stats figures;
    double lag_sum_us = 0;

    // The audio thread's own.
    SpeakerSynth synth{kRate};
    int64_t play_us = 0;  // player time of the next sample
    bool started = false;

    // Runs before the members are destroyed, so the callback has ended while the lock, queue and
    // synth it uses still exist.
    ~Impl() { close(); }

    // Also gives back the subsystem after an open() that found no device; the cleared fields make
    // a second call do nothing.
    void close() {
        if (device) SDL_CloseAudioDevice(device);
        if (audio_init) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = 0;
        audio_init = false;
    }

    uint64_t now_us() const {
        uint64_t ticks = SDL_GetPerformanceCounter() - start_counter;
        uint64_t freq = SDL_GetPerformanceFrequency();
        // Whole seconds and the remainder are scaled apart, because ticks * 1000000 would overflow
        // 64 bits after about five hours of a 1 GHz counter.
        return ticks / freq * 1000000 + ticks % freq * 1000000 / freq;
    }

    static void callback(void* self, Uint8* stream, int len) {
        static_cast<Impl*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                       size_t(len) / sizeof(int16_t));
    }

    void fill(int16_t* out, size_t n) {
        uint64_t now = now_us();
        // With 256 samples at 44100 Hz the delay is 5804 + 5000 = 10804 us, so a callback at 50000
        // with no offset aims at 39196.
        int64_t target = int64_t(now) + offset_us.load() - int64_t(delay_us);
        if (target < 0) target = 0;
        // The device's clock and the host's drift apart a little; follow the host's
        // gently, and jump only after a stall.
        int64_t off = target - play_us;
        if (!started || off > kResyncUs || off < -kResyncUs) {
            play_us = target;
            started = true;
        } else {
            // Takes up a quarter of the error per callback: 2000 us off moves the position by 500.
            play_us += off / 4;
        }
        int64_t end = play_us + int64_t(n * 1000000 / size_t(rate));
        {
            std::lock_guard<std::mutex> hold(lock);
            // Looks only at the front, so the queue has to be in time order; a change at or after
            // the buffer's end waits for a later callback.
            while (!pending.empty() && int64_t(pending.front().at_us) < end) {
                const SpeakerChange& c = pending.front();
                // A change from before this buffer can sound no earlier than its first sample: at
                // 9000 with the buffer starting at 10000, it counts as 1000 us late.
                int64_t late = play_us > int64_t(c.at_us) ? play_us - int64_t(c.at_us) : 0;
                uint64_t lag = uint64_t(int64_t(now) - play_us + late);
                lag_sum_us += double(lag);
                if (lag > figures.max_lag_us) figures.max_lag_us = lag;
                ++figures.changes;
                synth.push(c);
                pending.pop_front();
            }
            ++figures.callbacks;
        }
        // Changes are pushed even while silent, so the synth has the speaker's current state when
        // sound returns.
        synth.set_muted(muted.load() || held.load());
        synth.render(uint64_t(play_us), out, n);
        play_us = end;
    }

    bool open(uint64_t counter, std::string& error) {
        start_counter = counter;
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        audio_init = true;
        // Only rate and buffer size may differ from the request; SDL converts the rest, so fill()
        // can count on mono 16-bit samples.
        SDL_AudioSpec want{}, have{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = kBufferSamples;
        want.callback = &Impl::callback;
        want.userdata = this;
        device =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (!device) {
            error = SDL_GetError();
            return false;
        }
        rate = have.freq > 0 ? have.freq : kRate;
        buffer_samples = have.samples > 0 ? have.samples : kBufferSamples;
        // Rate, synth and delay must be set while the device is still paused, as SDL opens it,
        // because the callback reads them without the lock.
        synth = SpeakerSynth(rate);
        delay_us = uint64_t(buffer_samples) * 1000000 / uint64_t(rate) + kMarginUs;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }
};

WindowAudio::WindowAudio() : impl_(std::make_unique<Impl>()) {}
WindowAudio::~WindowAudio() = default;

bool WindowAudio::open(uint64_t start_counter, std::string& error) {
    return impl_->open(start_counter, error);
}

bool WindowAudio::is_open() const {
    return impl_->device != 0;
}
void WindowAudio::close() {
    impl_->close();
}

void WindowAudio::feed(Speaker& speaker) {
    // Taken before the device check, so the speaker's list is emptied even when nothing can play
    // it.
    std::vector<SpeakerChange> news = speaker.take_changes();
    if (!impl_->device || news.empty()) return;
    std::lock_guard<std::mutex> hold(impl_->lock);
    impl_->pending.insert(impl_->pending.end(), news.begin(), news.end());
    // A device that stopped asking for sound must not let the list grow without end.
    while (impl_->pending.size() > kMostPending) impl_->pending.pop_front();
}

bool WindowAudio::toggle_muted() {
    bool now = !impl_->muted.load();
    impl_->muted.store(now);
    return now;
}
bool WindowAudio::muted() const {
    return impl_->muted.load();
}
void WindowAudio::set_held(bool held) {
    impl_->held.store(held);
}
void WindowAudio::set_offset_us(int64_t offset) {
    impl_->offset_us.store(offset);
}

uint64_t WindowAudio::now_us() const {
    return impl_->now_us();
}

WindowAudio::Stats WindowAudio::stats() const {
    std::lock_guard<std::mutex> hold(impl_->lock);
    Stats s = impl_->figures;
    // Stays 0 until a change has been played, which avoids dividing by zero.
    s.mean_lag_us = s.changes ? impl_->lag_sum_us / double(s.changes) : 0;
    s.delay_us = impl_->delay_us;
    s.rate = impl_->rate;
    s.buffer_samples = impl_->buffer_samples;
    return s;
}

#else  // no SDL: no sound, but the speaker's list is still kept short

struct WindowAudio::Impl {
    bool muted = false;
};

WindowAudio::WindowAudio() : impl_(std::make_unique<Impl>()) {}
WindowAudio::~WindowAudio() = default;
bool WindowAudio::open(uint64_t, std::string& error) {
    error = "this build has no sound (SDL2 was not found)";
    return false;
}
bool WindowAudio::is_open() const {
    return false;
}
void WindowAudio::close() {}
void WindowAudio::feed(Speaker& speaker) {
    speaker.take_changes();
}
bool WindowAudio::toggle_muted() {
    return impl_->muted = !impl_->muted;
}
bool WindowAudio::muted() const {
    return impl_->muted;
}
void WindowAudio::set_held(bool) {}
void WindowAudio::set_offset_us(int64_t) {}
uint64_t WindowAudio::now_us() const {
    return 0;
}
WindowAudio::Stats WindowAudio::stats() const {
    return {};
}

#endif

}  // namespace vorlane

#pragma once
// The host of the page's worker: real time from the page's clock, input from the page
// through a shared ring, frames and the PC speaker's sound back to the page. The
// player runs synchronously in its worker and sleeps (Atomics.wait) while it waits,
// so the page never blocks. It paces frames and sleeps as the window does.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "frontend/live_screen.h"
#include "frontend/page_view.h"
#include "frontend/speaker_synth.h"
#include "frontend/window_idle.h"
#include "platform/host.h"
#include "web/web_input.h"

namespace vorlane {

class WebHost : public Host {
public:
    explicit WebHost(HostFiles& files) : files_(files) {}

    void on_poll(Machine& m, PollKind kind) override;
    HostFiles& files() override { return files_; }
    void write_stderr(std::string_view bytes) override;
    // On the page, as its own notices are (a save that failed, say).
    void notice(std::string_view text) override;
    // The last screen stays on the page after the course ends.
    void before_shutdown(Machine& m) override;
    // What the run is watched by: the page the course waits on, for screen readers.
    RunObserver* observer() { return &page_; }

private:
    uint64_t real_us() const;
    void sync_clock(Machine& m);
    void wait_while_paused(Machine& m);
    bool deliver(Machine& m, PollKind kind);
    void feed_audio(Machine& m);
    void present(Machine& m, uint64_t now);
    void present_if_due(Machine& m, uint64_t now);
    void screenshot(Machine& m);
    void sleep(Machine& m, uint64_t now, bool until_clock_step);
    void offer_page();

    HostFiles& files_;
    WebInput input_;
    LiveScreen screen_;
    IdlePacer pacer_;
    std::deque<WebEvent> pending_;
    uint64_t hold_until_us_ = 0;  // after a button change: until the player polled the mouse
    bool button_seen_ = false;    // ... which it has, at the last poll
    uint64_t paused_us_ = 0;      // real time spent paused, which the player never sees
    uint64_t polled_generation_ = ~0ull;
    std::optional<SpeakerSynth> synth_;
    uint64_t audio_start_us_ = 0;
    uint64_t audio_samples_ = 0;
    int audio_rate_ = 0;
    std::vector<int16_t> samples_;
    PageWatch page_;
    uint64_t page_offered_ = 0;  // the view the page has, or 0 (the switch was off)
};

}  // namespace vorlane

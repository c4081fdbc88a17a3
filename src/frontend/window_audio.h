#pragma once
// The PC speaker through SDL audio, for the window. The player's thread hands over
// the speaker's changes at each poll; the audio thread renders them with a fixed
// delay behind real time (one device buffer and a small margin), which is what lets
// a change made just before the callback still land at its own moment. Where no
// audio device can be opened the window plays on without sound.
#include <cstdint>
#include <memory>
#include <string>

namespace vorlane {

class Speaker;

class WindowAudio {
public:
    // What the audio thread measured: for every change it played, the time from the
    // change (player time, real time in the window apart from pauses and fast
    // forward) to the moment its first
    // sample went to the device. The device's own buffer comes on top.
    struct Stats {
        uint64_t callbacks = 0;
        uint64_t changes = 0;
        double mean_lag_us = 0;
        uint64_t max_lag_us = 0;
        uint64_t delay_us = 0;  // the renderer's fixed delay behind real time
        int rate = 0;
        int buffer_samples = 0;  // per callback, what the device is handed each time
    };

    WindowAudio();
    ~WindowAudio();
    WindowAudio(const WindowAudio&) = delete;
    WindowAudio& operator=(const WindowAudio&) = delete;

    // Opens the default device. start_counter is the performance counter at player
    // time 0. False with a reason when there is no sound.
    bool open(uint64_t start_counter, std::string& error);
    bool is_open() const;
    // Closes the device (the destructor does too).
    void close();
    // Takes the speaker's new changes (with or without a device, so that its list
    // stays short in a long run).
    void feed(Speaker& speaker);
    // Returns whether the sound is muted now.
    bool toggle_muted();
    bool muted() const;
    // Silence without touching the user's mute: the window holds the sound while it
    // is paused or fast forwarding.
    void set_held(bool held);
    // Player time minus real time, from now on (the window's pauses and fast forward
    // move the player's clock away from real time).
    void set_offset_us(int64_t offset);
    // Real time since start_counter, in microseconds.
    uint64_t now_us() const;
    Stats stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorlane

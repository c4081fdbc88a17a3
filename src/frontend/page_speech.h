#pragma once
// Each page the course waits on, read aloud by the desktop's speech service: its text,
// then its buttons' names, handed to speech-dispatcher's spd-say as one argument of a
// program started without a shell (what a course says is only ever text to speak).
// A new page cancels what is still being read of the last one.
#include <string>
#include <vector>

#include "frontend/page_view.h"

namespace vorlane {

class PageSpeech : public PageWatch {
public:
    // program: the speech command to start (spd-say, found on PATH by find_speaker).
    explicit PageSpeech(std::string program) : program_(std::move(program)) {}
    ~PageSpeech() override;
    PageSpeech(const PageSpeech&) = delete;
    PageSpeech& operator=(const PageSpeech&) = delete;

    // The first spd-say on the search path (a PATH value), or "".
    static std::string find_speaker(const std::string& search_path);

    void learner_waits(const Player& p) override;
    void run_ends(const Player& p) override;

private:
    void speak_if_new();
    void reap(bool wait);

    std::string program_;
    uint64_t spoken_ = 0;
    std::vector<int> children_;  // started, not yet waited for
};

}  // namespace vorlane

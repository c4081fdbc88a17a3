#pragma once
// --page-shots DIR: a PNG of every page the course shows, taken when the page first
// waits for the learner, or when it ends without waiting: DIR/0001-p003.png is the
// first page shown, page 3 of its course. At most 9999 shots a run.
#include <string>

#include "player/run_observer.h"

namespace vorlane {

class Machine;

class PageShots : public RunObserver {
public:
    explicit PageShots(std::string folder) : folder_(std::move(folder)) {}

    void page_begins(const Player& p, Pos header) override;
    void learner_waits(const Player& p) override;
    void run_ends(const Player& p) override;
    // The run ended another way (a time limit, a closed window): the screen is the last.
    void finish(Machine& m);
    // Shots that could not be written.
    int failures() const { return failures_; }

private:
    void take(Machine& m);

    std::string folder_;
    int shown_ = 0;     // pages shown so far
    int page_ = 0;      // the page of the shot that is due
    bool due_ = false;  // the page shown has no shot yet
    int failures_ = 0;
};

}  // namespace vorlane

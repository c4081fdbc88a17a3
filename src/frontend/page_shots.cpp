#include "frontend/page_shots.h"

#include <cstdio>

#include "frontend/screenshot.h"
#include "player/player.h"

namespace vorlane {

namespace {
constexpr int kMostShots = 9999;  // what four digits number
}  // namespace

void PageShots::take(Machine& m) {
    due_ = false;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d-p%03d.png", shown_, page_);
    if (!save_screenshot(m, folder_ + name)) ++failures_;
}

void PageShots::page_begins(const Player& p, Pos) {
    // The page before never waited: its shot shows how it ended.
    if (due_) take(p.m);
    if (shown_ == kMostShots) return;
    ++shown_;
    page_ = p.interp.page_number;
    due_ = true;
}

void PageShots::learner_waits(const Player& p) {
    if (due_) take(p.m);
}

void PageShots::run_ends(const Player& p) {
    finish(p.m);
}

void PageShots::finish(Machine& m) {
    if (due_) take(m);
}

}  // namespace vorlane

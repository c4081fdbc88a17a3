/*
 * Lets a signal end a run at a poll: the handler stores its number, check throws it, and the guard
 * puts the earlier handlers back.
 */
#include "frontend/run_signals.h"

#include <signal.h>

namespace vorlane {

namespace {

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
// In step with kCaught: the index is shared.
constexpr const char* kNames[] = {"SIGINT", "SIGTERM", "SIGHUP"};

// Of this type because a handler may write it at any moment.
volatile sig_atomic_t caught = 0;
struct sigaction before[3];

void note(int signal) {
    caught = signal;
}

}  // namespace

RunSignals::RunSignals() {
    caught = 0;
    struct sigaction sa {};
    sa.sa_handler = note;
    sigemptyset(&sa.sa_mask);
    // Once only: a second Ctrl+C ends a run that did not stop at the first.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 3; ++i) sigaction(kCaught[i], &sa, &before[i]);
}

RunSignals::~RunSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kCaught[i], &before[i], nullptr);
}

void RunSignals::check() {
    if (caught != 0) throw RunInterrupted{caught};
}

const char* signal_name(int signal) {
    for (int i = 0; i < 3; ++i)
        if (kCaught[i] == signal) return kNames[i];
    return "signal";
}

int signal_exit_code(int signal) {
    // SIGINT (2) gives 130.
    return 128 + signal;
}

}  // namespace vorlane

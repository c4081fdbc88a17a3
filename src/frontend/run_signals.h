#pragma once
// Ctrl+C, SIGTERM and SIGHUP during a headless run end it as its own end would: the
// handler only notes the signal, the host's next poll (it polls all the time) ends the
// run, and the usual way out writes the report, trace and screenshot for that moment.
// A second signal of the kind ends the program at once, as without the handler.
namespace vorlane {

// What the poll throws once a signal has come.
struct RunInterrupted {
    int signal;
};

// Installs the handlers for the run; the ones before come back with the guard.
class RunSignals {
public:
    RunSignals();
    ~RunSignals();
    RunSignals(const RunSignals&) = delete;
    RunSignals& operator=(const RunSignals&) = delete;

    // Throws RunInterrupted when a signal has come since the handlers went in.
    static void check();
};

// The signal's name ("SIGTERM") and the exit code it gives (128 + its number).
const char* signal_name(int signal);
int signal_exit_code(int signal);

}  // namespace vorlane

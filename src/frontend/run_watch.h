#pragma once
// The observers a run's options ask for (--trace, --page-shots, --report, --page-text),
// for both
// hosts: their files are opened before the course starts, so that a folder that
// cannot be written is a command-line error, and the report is written whatever
// ended the run.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frontend/options.h"
#include "frontend/output_file.h"
#include "player/run_observer.h"

namespace vorlane {

class Machine;
class PageShots;
class PageSpeech;
class PageText;
class RunReport;
class RunTrace;

// Hands every event to each of several observers.
class ObserverFan : public RunObserver {
public:
    void add(RunObserver* o) { all_.push_back(o); }
    // The one observer to install: none, the only one, or this fan.
    RunObserver* installed() { return all_.empty() ? nullptr : all_.size() == 1 ? all_[0] : this; }

    void command(const Player& p, Pos line) override;
    void unknown_command(const Player& p, Pos line) override;
    void page_begins(const Player& p, Pos header) override;
    void learner_waits(const Player& p) override;
    void flow(const Player& p, FlowKind kind, int target) override;
    void file(const Player& p, FileKind kind, std::string_view path, FileUse use) override;
    void picture_not_shown(const Player& p, std::string_view path, std::string_view why) override;
    void font_fallback(const Player& p, std::string_view wanted, std::string_view used) override;
    void alert(const Player& p, std::string_view text) override;
    void text_drawn(const Player& p, const TextRun& run) override;
    void area_covered(const Player& p, int x0, int y0, int x1, int y1) override;
    void screen_copied(const Player& p, bool stored) override;
    void run_ends(const Player& p) override;

private:
    std::vector<RunObserver*> all_;
};

// How a run ended, as its report tells.
struct RunEnd {
    int exit_code = 0;
    bool time_limit = false;
    const char* signal = nullptr;  // "SIGTERM" ..., when a signal ended it
};

class RunWatch {
public:
    RunWatch();
    ~RunWatch();
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // False with a one-line "vorlane: ..." message when a file cannot be created.
    bool open(const HostOptions& options, std::string& error);
    RunObserver* observer() { return fan_.installed(); }
    // After the run, the screen still the last one: takes a page shot still due and
    // writes the trace and the report. False with a message (a line for each file that
    // could not be written) when something could not be written.
    bool finish(Machine& m, const RunEnd& end, std::string& error);

private:
    OutputFile trace_out_;
    std::string trace_path_;
    std::string report_path_;
    std::string page_text_path_;
    std::unique_ptr<RunTrace> trace_;
    std::unique_ptr<PageShots> shots_;
    std::unique_ptr<PageText> page_text_;
    std::unique_ptr<PageSpeech> speech_;
    std::unique_ptr<RunReport> report_;
    ObserverFan fan_;
};

}  // namespace vorlane

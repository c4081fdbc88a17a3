/*
 * Sets up the observers a run's options ask for and writes their results out when it is over. open
 * checks the output paths before the run and adds the observers to a fan, which passes its events
 * to all of them in turn. finish belongs after the run's last event: it gathers the failures of
 * the outputs instead of stopping at the first. The observers belong to RunWatch, while the fan is
 * given plain pointers to them.
 */
#include "frontend/run_watch.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/output_file.h"
#include "frontend/output_paths.h"
#include "frontend/page_shots.h"
#include "frontend/page_speech.h"
#include "frontend/page_text.h"
#include "frontend/run_report.h"
#include "frontend/run_trace.h"
#include "platform/machine.h"

namespace vorlane {

void ObserverFan::command(const Player& p, Pos line) {
    for (RunObserver* o : all_) o->command(p, line);
}
void ObserverFan::unknown_command(const Player& p, Pos line) {
    for (RunObserver* o : all_) o->unknown_command(p, line);
}
void ObserverFan::page_begins(const Player& p, Pos header) {
    for (RunObserver* o : all_) o->page_begins(p, header);
}
void ObserverFan::learner_waits(const Player& p) {
    for (RunObserver* o : all_) o->learner_waits(p);
}
void ObserverFan::flow(const Player& p, FlowKind kind, int target) {
    for (RunObserver* o : all_) o->flow(p, kind, target);
}
void ObserverFan::file(const Player& p, FileKind kind, std::string_view path, FileUse use) {
    for (RunObserver* o : all_) o->file(p, kind, path, use);
}
void ObserverFan::picture_not_shown(const Player& p, std::string_view path, std::string_view why) {
    for (RunObserver* o : all_) o->picture_not_shown(p, path, why);
}

void ObserverFan::font_fallback(const Player& p, std::string_view wanted, std::string_view used) {
    for (RunObserver* o : all_) o->font_fallback(p, wanted, used);
}
void ObserverFan::alert(const Player& p, std::string_view text) {
    for (RunObserver* o : all_) o->alert(p, text);
}
void ObserverFan::text_drawn(const Player& p, const TextRun& run) {
    for (RunObserver* o : all_) o->text_drawn(p, run);
}
void ObserverFan::area_covered(const Player& p, int x0, int y0, int x1, int y1) {
    for (RunObserver* o : all_) o->area_covered(p, x0, y0, x1, y1);
}
void ObserverFan::screen_copied(const Player& p, bool stored) {
    for (RunObserver* o : all_) o->screen_copied(p, stored);
}
void ObserverFan::run_ends(const Player& p) {
    for (RunObserver* o : all_) o->run_ends(p);
}

// Defined here, where the observers' types are complete, as destroying them needs.
RunWatch::RunWatch() = default;

RunWatch::~RunWatch() = default;

bool RunWatch::open(const HostOptions& o, std::string& error) {
    if (!o.trace_file.empty()) {
        // Refused at the start rather than left with an empty trace.
        if (!kTraceCommands) {
            error = "vorlane: --trace: this build leaves the trace out (VORLANE_TRACE=OFF)";
            return false;
        }
        if (o.trace_file != "-" && !check_output_path("--trace", o.trace_file, error)) return false;
        // Read while it grows: a new file in the old one's place from the start.
        if (o.trace_file != "-" && !trace_out_.open(o.trace_file, true)) {
            error = "vorlane: --trace " + o.trace_file + ": " + trace_out_.error();
            return false;
        }
        // finish tells the standard error stream from a file by this name.
        trace_path_ = o.trace_file;
        trace_ = std::make_unique<RunTrace>(o.trace_file == "-" ? stderr : trace_out_.stream());
        fan_.add(trace_.get());
    }
    if (!o.page_shots_dir.empty()) {
        if (!check_output_folder("--page-shots", o.page_shots_dir, true, error)) return false;
        shots_ = std::make_unique<PageShots>(o.page_shots_dir);
        fan_.add(shots_.get());
    }
    if (!o.page_text_file.empty()) {
        if (!check_output_path("--page-text", o.page_text_file, error)) return false;
        page_text_path_ = o.page_text_file;
    }
    // The report's pages carry their text too; one observer gathers it for both.
    if (!o.page_text_file.empty() || !o.report_file.empty()) {
        // Made before the report, which keeps a pointer to it; so it has to outlive the report's
        // last use.
        page_text_ = std::make_unique<PageText>();
        fan_.add(page_text_.get());
    }
    if (!o.report_file.empty()) {
        if (!check_output_path("--report", o.report_file, error)) return false;
        report_path_ = o.report_file;
        report_ = std::make_unique<RunReport>(page_text_.get());
        fan_.add(report_.get());
    }
    if (o.speak) {
        const char* search = std::getenv("PATH");
        // PATH may be unset, and a null pointer must not become a string.
        std::string program = PageSpeech::find_speaker(search ? search : "");
        if (program.empty()) {
            // The run goes on silent: a desktop without speech is no reason to stop.
            std::fputs("vorlane: --speak: no spd-say (speech-dispatcher) found; pages are not read aloud\n", stderr);
        } else {
            speech_ = std::make_unique<PageSpeech>(program);
            fan_.add(speech_.get());
        }
    }
    return true;
}

bool RunWatch::finish(Machine& m, const RunEnd& end, std::string& error) {
    error.clear();
    // Puts each further failure on a line of its own, with no line break before the first.
    auto failed = [&](const std::string& line) {
        error += (error.empty() ? "" : "\n") + line;
    };
    if (shots_) {
        // Ends the shots before their failures are counted.
        shots_->finish(m);
        if (shots_->failures() > 0)
            failed("vorlane: " + std::to_string(shots_->failures()) +
                   " page shots could not be written");
    }
    // Standard error is only flushed; a file counts as written when commit succeeds. Without
    // --trace the path is empty and trace_ null, so neither happens.
    if (trace_path_ == "-") std::fflush(stderr);
    else if (trace_ && !trace_out_.commit())
        failed("vorlane: cannot write trace " + trace_path_ + ": " + trace_out_.error());
    // The fan was given a plain pointer to what is reset here, so no event may come after finish.
    trace_.reset();
    std::string why;
    // page_text_ also exists for the report alone, so the path decides whether a file is written.
    if (!page_text_path_.empty() &&
        !write_output_file(page_text_path_, page_text_->plain_text(), why))
        failed("vorlane: cannot write page text " + page_text_path_ + ": " + why);
    if (report_) {
        // The clock counts in microseconds: 1500000 gives 1500 ms.
        const std::string text =
            report_->json(end.exit_code, m.clock.now_us() / 1000, end.time_limit, end.signal);
        if (!write_output_file(report_path_, text, why))
            failed("vorlane: cannot write report " + report_path_ + ": " + why);
        report_.reset();
    }
    // True only when no output failed.
    return error.empty();
}

}  // namespace vorlane

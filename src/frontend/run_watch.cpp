#include "frontend/run_watch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frontend/output_paths.h"
#include "frontend/page_shots.h"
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
void ObserverFan::run_ends(const Player& p) {
    for (RunObserver* o : all_) o->run_ends(p);
}

namespace {

std::string reason() {
    return std::strerror(errno);
}

// Written beside the target and renamed over it once complete.
bool write_whole_file(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace

RunWatch::RunWatch() = default;

RunWatch::~RunWatch() {
    if (trace_file_ && trace_file_ != stderr) std::fclose(trace_file_);
    if (report_file_) std::fclose(report_file_);
}

bool RunWatch::open(const HostOptions& o, std::string& error) {
    if (!o.trace_file.empty()) {
        if (!kTraceCommands) {
            error = "vorlane: --trace: this build leaves the trace out (VORLANE_TRACE=OFF)";
            return false;
        }
        if (o.trace_file != "-" && !check_output_path("--trace", o.trace_file, error)) return false;
        trace_file_ = o.trace_file == "-" ? stderr : std::fopen(o.trace_file.c_str(), "w");
        if (!trace_file_) {
            error = "vorlane: --trace " + o.trace_file + ": " + reason();
            return false;
        }
        trace_path_ = o.trace_file;
        trace_ = std::make_unique<RunTrace>(trace_file_);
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
        page_text_ = std::make_unique<PageText>();
        fan_.add(page_text_.get());
    }
    if (!o.report_file.empty()) {
        if (!check_output_path("--report", o.report_file, error)) return false;
        report_file_ = std::fopen(o.report_file.c_str(), "w");
        if (!report_file_) {
            error = "vorlane: --report " + o.report_file + ": " + reason();
            return false;
        }
        report_path_ = o.report_file;
        report_ = std::make_unique<RunReport>(page_text_.get());
        fan_.add(report_.get());
    }
    return true;
}

bool RunWatch::finish(Machine& m, int exit_code, bool time_limit, std::string& error) {
    bool ok = true;
    if (shots_) {
        shots_->finish(m);
        if (shots_->failures() > 0) {
            error = "vorlane: " + std::to_string(shots_->failures()) +
                    " page shots could not be written";
            ok = false;
        }
    }
    if (trace_file_ && (std::fflush(trace_file_) != 0 || std::ferror(trace_file_))) {
        error = "vorlane: cannot write trace " + trace_path_;
        ok = false;
    }
    if (!page_text_path_.empty() && !write_whole_file(page_text_path_, page_text_->plain_text())) {
        error = "vorlane: cannot write page text " + page_text_path_;
        ok = false;
    }
    if (report_file_) {
        const std::string text = report_->json(exit_code, m.clock.now_us() / 1000, time_limit);
        const bool written = std::fwrite(text.data(), 1, text.size(), report_file_) == text.size();
        if (std::fclose(report_file_) != 0 || !written) {
            error = "vorlane: cannot write report " + report_path_;
            ok = false;
        }
        report_file_ = nullptr;
    }
    return ok;
}

}  // namespace vorlane

#pragma once
// --trace: a line for every command the course runs, and marks for what changes its
// way, written as it happens (so that a run that ends abruptly keeps all of it):
//
//   TIME p PAGE.LINE @SOURCE  COMMAND     a command line, in the readable format
//   TIME >> line N | page N | call N | course PATH | end
//   TIME << return
//   TIME !! alert TEXT | unknown command
//   TIME .. KIND PATH read | missing | written | not-written
//
// TIME is player time in ms, PAGE.LINE the page and the line's index in it, SOURCE the
// line in the text vorlane-dump prints for the course.
#include <cstdio>

#include "frontend/course_lines.h"
#include "player/run_observer.h"

namespace vorlane {

class RunTrace : public RunObserver {
public:
    explicit RunTrace(std::FILE* out) : out_(out) {}

    void command(const Player& p, Pos line) override;
    void unknown_command(const Player& p, Pos line) override;
    void flow(const Player& p, FlowKind kind, int target) override;
    void file(const Player& p, FileKind kind, std::string_view path, FileUse use) override;
    void picture_not_shown(const Player& p, std::string_view path, std::string_view why) override;
    void font_fallback(const Player& p, std::string_view wanted, std::string_view used) override;
    void alert(const Player& p, std::string_view text) override;
    // Whenever the course waits for its learner, the trace is complete on disk.
    void learner_waits(const Player& p) override;

private:
    void mark(const Player& p, const char* what, const std::string& detail);

    std::FILE* out_;
    CourseLines lines_;
};

// The names a report and a trace give a kind of file and what became of it.
const char* file_kind_name(FileKind kind);
const char* file_use_name(FileUse use);
// A DOS path in full ("C:\\KURS\\BILD.PCX"), as UTF-8; as given where it names no file.
std::string full_dos_name(const Player& p, std::string_view path);
// A font field as the course names it: up to its first blank.
std::string_view font_name(std::string_view field);

}  // namespace vorlane

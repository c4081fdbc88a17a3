#pragma once
// --report FILE: one JSON object for the run, written when it ends, whatever ended it.
// Its keys are fixed (docs/run-report.md describes them); lists that would grow
// without bound in an endless loop keep their first entries and count the rest.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/course_lines.h"
#include "player/run_observer.h"

namespace vorlane {

class PageText;

class RunReport : public RunObserver {
public:
    static constexpr size_t kMostEntries = 10000;  // per list

    // `text`, when given, gathers the text each page shows (in pages[].text).
    explicit RunReport(PageText* text = nullptr) : text_(text) {}

    void page_begins(const Player& p, Pos header) override;
    void unknown_command(const Player& p, Pos line) override;
    void file(const Player& p, FileKind kind, std::string_view path, FileUse use) override;
    void picture_not_shown(const Player& p, std::string_view path, std::string_view why) override;
    void font_fallback(const Player& p, std::string_view wanted, std::string_view used) override;
    void alert(const Player& p, std::string_view text) override;

    // The whole object, with how the run ended (`signal`: the name of the signal that
    // ended it, or null).
    std::string json(int exit_code, uint64_t player_time_ms, bool time_limit,
                     const char* signal = nullptr);

private:
    struct Page {
        int page;
        std::string course;
        uint64_t at_ms;
    };
    struct File {
        FileKind kind;
        std::string path;
        FileUse use;
        std::string fallback;
        std::string not_shown;  // a picture read: why it does not show as its file means it
    };
    struct Alert {
        uint64_t at_ms;
        std::string text;
    };
    struct Unknown {
        Pos at;
        std::string course;
        LinePlace place;
        std::string text;
        uint64_t first_ms;
        uint64_t times;
    };

    PageText* text_;
    std::string first_course_;
    std::string course_;
    CourseLines lines_;
    std::vector<Page> pages_;
    std::vector<File> files_;
    std::vector<Alert> alerts_;
    std::vector<Unknown> unknown_;
    uint64_t left_out_ = 0;  // entries beyond kMostEntries, all lists together
};

// The text as a JSON string, quotes included (the text is UTF-8).
std::string json_string(std::string_view text);

}  // namespace vorlane

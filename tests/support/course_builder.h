#pragma once
// Course texts for tests, written by what they mean:
//
//   std::string text = CourseBuilder()               // "@MS3.02", home, "", " VGA"
//       .page("h")                                   // header: line count, '@', code
//       .line(Cmd('B').at(1, point(10, 20)).at(5, small(15)))
//       .line("p" + base96(500))
//       .page()
//       .line(Cmd('G').at(1, pair(0, 0)).text(7, "LABEL"))
//       .build();                                    // ends with the end marker
//
// The field encoders give the characters the player decodes: 10-bit numbers and
// points from '@' upwards, base-96 numbers and small numbers from ' ' upwards.
// build() joins lines with '\n' (the file form); to_buffer() gives the in-memory
// form with NULs. scramble() makes the ".VRL" form for a given file stamp.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "course/command_fields.h"

namespace vorlane {

inline std::string num10(int v) {
    return {char(64 + ((v >> 6) & 15)), char(64 + (v & 63))};
}
inline std::string point(int x, int y) {
    return num10(x) + num10(y);
}
inline std::string base96(int v) {
    return {char(32 + v / 96), char(32 + v % 96)};
}
inline std::string small(int v) {
    return std::string(1, char(32 + v));
}
inline std::string pair(int high, int low) {
    return small(high * 6 + low);
}

// One command line: a letter and fields at fixed offsets; gaps are blanks.
class Cmd {
public:
    explicit Cmd(char letter) : s_(1, letter) {}
    Cmd& at(size_t offset, std::string_view field) {
        if (offset == 0) throw std::logic_error("offset 0 is the command letter");
        if (s_.size() < offset + field.size()) s_.resize(offset + field.size(), ' ');
        s_.replace(offset, field.size(), field);
        return *this;
    }
    // A field where its description puts it; its bytes must fill a fixed-width field.
    Cmd& at(const Field& f, std::string_view field) {
        if (f.width != 0 && field.size() != f.width)
            throw std::logic_error(std::string("wrong width for field ") + f.names[0]);
        return at(f.offset, field);
    }
    // A text that runs to the end of the line.
    Cmd& text(size_t offset, std::string_view t) {
        s_.resize(offset, ' ');
        s_ += t;
        return *this;
    }
    const std::string& str() const { return s_; }
    operator std::string() const { return s_; }

private:
    std::string s_;
};

class CourseBuilder {
public:
    CourseBuilder& version(std::string_view v) {
        version_ = v;
        return *this;
    }
    CourseBuilder& home(std::string_view h) {
        home_ = h;
        return *this;
    }
    CourseBuilder& mode(std::string_view m) {
        mode_ = m;
        return *this;
    }  // "VGA", "TXT", ...
    // A new page; `code` is the header's background and palette code (offsets 4-6).
    CourseBuilder& page(std::string_view code = "h") {
        pages_.push_back(Page{std::string(code), {}});
        return *this;
    }
    CourseBuilder& line(const std::string& command) {
        if (pages_.empty()) page();
        pages_.back().lines.push_back(command);
        return *this;
    }
    CourseBuilder& line(const Cmd& command) { return line(command.str()); }
    // A raw line after the pages and before the end marker (for damaged courses).
    CourseBuilder& raw(std::string_view l) {
        if (pages_.empty()) page();
        pages_.back().lines.push_back(std::string(l));
        return *this;
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        out.push_back("@MS" + version_);
        out.push_back(home_);
        out.push_back("");
        // " %3s", built by appending: g++ 12 at -O3 warns (-Wrestrict, wrongly) about
        // a literal added to a temporary string.
        std::string mode_line(4 - std::min<size_t>(3, mode_.size()), ' ');
        mode_line += mode_;
        out.push_back(mode_line);
        for (const Page& pg : pages_) {
            out.push_back(header(int(pg.lines.size()) + 1) + pg.code);
            for (const std::string& l : pg.lines) out.push_back(l);
        }
        out.push_back(header(1));
        return out;
    }
    // File form: every line ended by '\n' (or "\r\n").
    std::string build(std::string_view line_end = "\n") const {
        std::string s;
        for (const std::string& l : lines()) s += l + std::string(line_end);
        return s;
    }
    // In-memory form: every line ended by a NUL.
    std::string to_buffer() const {
        std::string s;
        for (const std::string& l : lines()) s += l + std::string(1, '\0');
        return s;
    }

    static std::string header(int count) {
        std::string n = std::to_string(count);
        return std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n + "@";
    }

private:
    struct Page {
        std::string code;
        std::vector<std::string> lines;
    };
    std::string version_ = "3.02";
    std::string home_;
    std::string mode_ = "VGA";
    std::vector<Page> pages_;
};

// The scrambled (".VRL") form of file bytes for a file stamp: byte i is XORed with
// the low date byte, high date byte, low time byte, high time byte in turn.
inline std::string scramble(std::string_view bytes, uint16_t dos_date, uint16_t dos_time) {
    const uint8_t key[4] = {uint8_t(dos_date), uint8_t(dos_date >> 8), uint8_t(dos_time),
                            uint8_t(dos_time >> 8)};
    std::string out(bytes);
    for (size_t i = 0; i < out.size(); ++i) out[i] = char(uint8_t(out[i]) ^ key[i % 4]);
    return out;
}

}  // namespace vorlane

#include "files/var_file.h"

#include <cstdio>
#include <vector>

#include "expr/evaluator.h"
#include "expr/vars.h"
#include "files/whole_file.h"
#include "platform/dos_stream.h"
#include "player/messages.h"
#include "player/player.h"

namespace vorlane {

namespace {

constexpr int kVars = 26;

std::string fixed_six(double x) {
    const int n = std::snprintf(nullptr, 0, "%f", x);
    if (n <= 0) return std::string();
    std::vector<char> out(size_t(n) + 1);
    std::snprintf(out.data(), out.size(), "%f", x);
    return std::string(out.data(), size_t(n));
}

// The low byte of atoi: 16-bit arithmetic wraps, and its low byte is the number's
// low byte whatever the overflow.
uint8_t atoi_low_byte(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint8_t n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = uint8_t(n * 10 + (s[i] - '0'));
    return negative ? uint8_t(-n) : n;
}

// One line without its line end, at most `max` characters of it kept; the rest of
// an overlong line is read past, so the next call reads the next line. The line ends
// at its first NUL, as the C string it was read into did. False at the end of the
// file (nothing left to read).
struct Line {
    std::string text;
    bool overlong = false;
};

bool read_line(DosStream& in, size_t max, Line& line) {
    line.text.clear();
    line.overlong = false;
    int c = in.get();
    if (c == DosStream::kEof) return false;
    bool ended = false;  // a NUL ended the C string
    for (; c != DosStream::kEof && c != '\n'; c = in.get()) {
        if (c == 0) ended = true;
        if (ended) continue;
        if (line.text.size() < max)
            line.text.push_back(char(c));
        else
            line.overlong = true;
    }
    return true;
}

}  // namespace

std::string var_file_name(const Player& p, uint8_t letter) {
    if (letter >= 'A' && letter <= 'Z') {
        std::string name(var_string(p.vars, letter));
        if (!name.empty()) {
            if (name.find('.') == std::string::npos) name += ".VAR";
            return name;
        }
    }
    std::string name = p.shell.course_path;
    const size_t dot = name.rfind('.');  // in the whole path, directories included
    if (dot != std::string::npos) name.erase(dot);
    return name + ".VAR";
}

void save_vars(Player& p, std::string_view name) {
    const VarStore& v = p.vars;
    WholeFile file(p.m);
    if (!file.open(name, "w")) {
        if (p.observer) p.observer->file(p, FileKind::Variables, name, FileUse::NotWritten);
        raise_alert(p, kAlertNoFileName);
        return;
    }
    DosStream& out = file.stream();
    for (int i = 0; i < kVars; ++i) {
        if (v.numeric_set[i]) out.puts(fixed_six(v.numeric_vars[i]));
        out.put('\n');
    }
    for (int i = 0; i < kVars; ++i) {
        if (v.flag_set[i]) out.puts(std::to_string(v.flag_vars[i]));
        out.put('\n');
    }
    for (int i = 0; i < kVars; ++i) {
        out.puts(v.string_vars[i].view());
        out.put('\n');
    }
    const bool written = file.commit();
    if (p.observer)
        p.observer->file(p, FileKind::Variables, name,
                         written ? FileUse::Written : FileUse::NotWritten);
    if (!written) raise_alert(p, kAlertNoFileName);
}

void load_vars(Player& p, std::string_view name) {
    DosStream in(p.m.dos);
    const bool found = in.open(name, "r");
    if (p.observer)
        p.observer->file(p, FileKind::Variables, name, found ? FileUse::Read : FileUse::Missing);
    if (!found) {
        raise_alert(p, kAlertNotFound);
        return;
    }
    VarStore& v = p.vars;
    Line line;
    // Number and flag lines longer than their limit are refused: the variable keeps
    // its value and mark (a cut number would be a different number).
    for (int i = 0; i < kVars; ++i) {
        if (!read_line(in, kNumberLineMax, line)) return;
        if (line.overlong) continue;
        if (line.text.empty())
            v.numeric_set[i] = 0;
        else
            set_numeric(v, uint8_t('A' + i), read_decimal(line.text));
    }
    for (int i = 0; i < kVars; ++i) {
        if (!read_line(in, kNumberLineMax, line)) return;
        if (line.overlong) continue;
        if (line.text.empty())
            v.flag_set[i] = 0;
        else
            set_flag(v, uint8_t('a' + i), atoi_low_byte(line.text));
    }
    // A string line keeps its first 99 characters.
    for (int i = 0; i < kVars; ++i) {
        if (!read_line(in, kStringLineMax, line)) return;
        set_string(v, uint8_t('A' + i), line.text);
    }
}

}  // namespace vorlane

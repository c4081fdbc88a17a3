#include "frontend/input_script.h"

#include <cstring>
#include <sstream>

#include "frontend/screenshot.h"
#include "frontend/virtual_host.h"
#include "platform/cp437.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

constexpr uint64_t kClickMs = 100;  // press to release

struct NamedKey {
    const char* name;
    uint16_t word;
};

const NamedKey kNamedKeys[] = {
    {"Enter", 0x1C0D}, {"Esc", 0x011B},        {"Tab", 0x0F09},   {"Backspace", 0x0E08},
    {"Space", 0x3920}, {"F1", 0x3B00},         {"F2", 0x3C00},    {"F3", 0x3D00},
    {"F4", 0x3E00},    {"F5", 0x3F00},         {"F6", 0x4000},    {"F7", 0x4100},
    {"F8", 0x4200},    {"F9", 0x4300},         {"F10", 0x4400},   {"Up", 0x4800},
    {"Down", 0x5000},  {"Left", 0x4B00},       {"Right", 0x4D00}, {"Home", 0x4700},
    {"End", 0x4F00},   {"PgUp", 0x4900},       {"PgDn", 0x5100},  {"Ins", 0x5200},
    {"Del", 0x5300},   {"Ctrl+Break", 0x0000},
};

// Scan codes of the US keyboard's character keys, unshifted and shifted rows.
struct KeyRow {
    const char* plain;
    const char* shifted;
    uint8_t first_scan;
};
const KeyRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},  {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E}, {"\\", "|", 0x2B},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},      {" ", " ", 0x39},
};

int scan_of(uint8_t c) {
    for (const KeyRow& r : kRows) {
        const char* at = c ? std::strchr(r.plain, c) : nullptr;
        if (at) return r.first_scan + int(at - r.plain);
        at = c ? std::strchr(r.shifted, c) : nullptr;
        if (at) return r.first_scan + int(at - r.shifted);
    }
    return -1;
}

bool equals_ignoring_case(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

bool unquote(const std::string& word, std::string& out) {
    if (word.size() >= 2 && (word[0] == '"' || word[0] == '\'') && word.back() == word[0]) {
        out = word.substr(1, word.size() - 2);
        return true;
    }
    return false;
}

bool parse_button(const std::string& w, int& button) {
    static const char* const kButtons[] = {"left", "right", "middle"};
    for (int i = 0; i < 3; ++i)
        if (equals_ignoring_case(w, kButtons[i])) {
            button = i;
            return true;
        }
    return false;
}

bool parse_int(const std::string& w, int min, int max, int& out) {
    if (w.empty() || w.size() > 9) return false;
    size_t i = w[0] == '-' ? 1 : 0;
    if (i == w.size()) return false;
    long v = 0;
    for (; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9') return false;
        v = v * 10 + (w[i] - '0');
    }
    if (w[0] == '-') v = -v;
    if (v < min || v > max) return false;
    out = int(v);
    return true;
}

// The rest of the line after the command, with its surrounding blanks removed.
std::string rest_of(const std::string& line, size_t from) {
    size_t a = line.find_first_not_of(" \t", from);
    if (a == std::string::npos) return std::string();
    size_t b = line.find_last_not_of(" \t\r");
    return line.substr(a, b - a + 1);
}

}  // namespace

uint16_t key_of_char(uint8_t c) {
    int scan = scan_of(c);
    return uint16_t((scan < 0 ? 0 : scan) << 8 | c);
}

bool key_word(const std::string& name, uint16_t& word) {
    for (const NamedKey& k : kNamedKeys)
        if (equals_ignoring_case(name, k.name)) {
            word = k.word;
            return true;
        }
    std::string inner;
    std::string text = unquote(name, inner) ? inner : name;
    std::string cp;
    if (utf8_to_cp437(text, cp) && cp.size() == 1) {
        word = key_of_char(uint8_t(cp[0]));
        return true;
    }
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        if (name.size() > 6) return false;
        char* end = nullptr;
        unsigned long v = std::strtoul(name.c_str() + 2, &end, 16);
        if (*end != '\0') return false;
        word = uint16_t(v);
        return true;
    }
    for (const char* prefix : {"Ctrl+", "Alt+"}) {
        size_t n = std::strlen(prefix);
        if (name.size() != n + 1 || !equals_ignoring_case(name.substr(0, n), prefix)) continue;
        uint8_t c = uint8_t(std::tolower(uint8_t(name[n])));
        if (c < 'a' || c > 'z') return false;
        int scan = scan_of(c);
        word = prefix[0] == 'C' ? uint16_t(scan << 8 | (c - 'a' + 1)) : uint16_t(scan << 8);
        return true;
    }
    return false;
}

namespace {

// Strips a '#' comment outside quotes (timed lines only: a plain line keeps its '#',
// so that "text Nr. #1" types what it says).
void strip_comment(std::string& line) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '#') {
            line.resize(i);
            return;
        }
    }
}

bool is_time(const std::string& word) {
    return !word.empty() && (word[0] == '+' || (word[0] >= '0' && word[0] <= '9'));
}

}  // namespace

bool parse_input_script(const std::string& text, const std::string& file_name,
                        std::vector<InputEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    uint64_t now = 0;  // when the line's events take effect
    auto fail = [&](const std::string& why) {
        error = "vorlane: " + file_name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string first;
        {
            std::istringstream peek(line);
            if (!(peek >> first) || first[0] == '#') continue;
        }
        // Two forms: "COMMAND ..." after the previous line (with "wait MS" between),
        // or "TIME COMMAND ..." at an absolute time or "+MS" after the previous line.
        const bool timed = is_time(first);
        if (timed) strip_comment(line);
        std::istringstream words(line);
        std::string command;
        if (timed) {
            std::string when;
            words >> when;
            if (!(words >> command)) return fail("an event needs a command after its time");
            bool relative = when[0] == '+';
            int ms;
            if (!parse_int(relative ? when.substr(1) : when, 0, 999999999, ms))
                return fail("bad time '" + when + "'");
            now = relative ? now + uint64_t(ms) : uint64_t(ms);
        } else {
            words >> command;
        }
        const size_t args = line.find(command) + command.size();

        InputEvent e;
        e.at_ms = now;
        e.line = number;
        std::string a, b, c, extra;
        auto type_text = [&](const std::string& utf8) {
            std::string cp;
            if (!utf8_to_cp437(utf8, cp)) return false;
            for (size_t i = 0; i < cp.size(); ++i) {
                e.kind = InputKind::Key;
                e.at_ms = now + i;
                e.key = key_of_char(uint8_t(cp[i]));
                out.push_back(e);
            }
            return true;
        };
        if (command == "wait" && !timed) {
            int ms;
            if (!(words >> a) || (words >> extra) || !parse_int(a, 0, 999999999, ms))
                return fail("wait needs milliseconds");
            now += uint64_t(ms);
        } else if (command == "key") {
            std::string name = rest_of(line, args);
            e.kind = InputKind::Key;
            if (!key_word(name, e.key)) return fail("unknown key '" + name + "'");
            out.push_back(e);
        } else if (command == "text" && !timed) {
            // The rest of the line exactly as it stands, one key a character.
            std::string rest = args < line.size() ? line.substr(args + 1) : std::string();
            if (!type_text(rest)) return fail("text: a character that code page 437 lacks");
        } else if (command == "type") {
            std::string inner;
            if (!unquote(rest_of(line, args), inner)) return fail("type needs a text in quotes");
            if (!type_text(inner)) return fail("type: a character that code page 437 lacks");
        } else if (command == "mouse") {
            e.kind = InputKind::Mouse;
            if (!(words >> a >> b) || (words >> extra) || !parse_int(a, -1024, 4095, e.x) ||
                !parse_int(b, -1024, 4095, e.y))
                return fail("mouse needs X Y");
            out.push_back(e);
        } else if (command == "press" || command == "release") {
            e.kind = command == "press" ? InputKind::Press : InputKind::Release;
            if (!(words >> a) || (words >> extra) || !parse_button(a, e.button))
                return fail(command + " needs left, right or middle");
            out.push_back(e);
        } else if (command == "click") {
            // "click X Y [BUTTON]", or "click BUTTON [X Y]".
            std::vector<std::string> w;
            while (words >> a) w.push_back(a);
            InputEvent move = e;
            move.kind = InputKind::Mouse;
            bool moves = false, ok = false;
            if (!w.empty() && parse_button(w[0], e.button)) {
                ok = w.size() == 1 || (w.size() == 3 && parse_int(w[1], -1024, 4095, move.x) &&
                                       parse_int(w[2], -1024, 4095, move.y));
                moves = w.size() == 3;
            } else if (w.size() == 2 || w.size() == 3) {
                ok = parse_int(w[0], -1024, 4095, move.x) && parse_int(w[1], -1024, 4095, move.y) &&
                     (w.size() == 2 || parse_button(w[2], e.button));
                moves = true;
            }
            if (!ok) return fail("click needs X Y [left|right|middle]");
            if (moves) out.push_back(move);
            e.kind = InputKind::Press;
            out.push_back(e);
            e.kind = InputKind::Release;
            e.at_ms = now + kClickMs;
            out.push_back(e);
            if (!timed) now += kClickMs;
        } else if (command == "screenshot") {
            e.kind = InputKind::Screenshot;
            e.file = rest_of(line, args);
            std::string inner;
            if (unquote(e.file, inner)) e.file = inner;
            if (e.file.empty()) return fail("screenshot needs a file name");
            out.push_back(e);
        } else {
            return fail("unknown command '" + command + "'");
        }
    }
    return true;
}

void schedule_input(VirtualHost& host, const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputKind::Key:
                host.key_at(e.at_ms, e.key);
                break;
            case InputKind::Mouse:
                host.at(e.at_ms, [x = e.x, y = e.y](Machine& m) { m.mouse.host_move(x, y); });
                break;
            case InputKind::Press:
            case InputKind::Release:
                host.at(e.at_ms, [b = e.button, down = e.kind == InputKind::Press](Machine& m) {
                    m.mouse.host_button(b, down);
                });
                break;
            case InputKind::Screenshot:
                host.at(e.at_ms, [file = e.file, &host](Machine& m) {
                    if (!save_screenshot(m, file))
                        host.write_stderr("vorlane: cannot write screenshot " + file + "\n");
                });
                break;
        }
    }
}

}  // namespace vorlane

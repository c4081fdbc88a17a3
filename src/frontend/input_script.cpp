/*
 * Reads an input script into timed events and hands them to a virtual host. parse_input_script
 * splits each line into words, takes off a leading time, finds the command in kCommands and lets
 * its parse function fill a Produced with events at offsets from zero; only then are the line's
 * start time and number added. A line's length moves the start of the next untimed line. Reading
 * stops at the first bad line with a message that names it. schedule_input then turns the events
 * into calls on the host, which run at their player time.
 */
#include "frontend/input_script.h"

#include <cerrno>
#include <cstring>
#include <sstream>

#include "frontend/key_names.h"
#include "frontend/screenshot.h"
#include "frontend/virtual_host.h"
#include "platform/cp437.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

constexpr uint64_t kClickMs = 100;  // press to release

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
    // Nine characters at most, a minus sign included, keep the sum within 999999999, so it cannot
    // overflow. A lone "-" and a leading "+" are refused, and out changes only on success.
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

}  // namespace

namespace {

constexpr int kMaxMs = 999999999;
constexpr uint64_t kLatestMs = uint64_t(1) << 40;       // far beyond any time limit
constexpr int kScreenWidth = 720, kScreenHeight = 480;  // the largest mode, Hercules and VGA

// A word of a line: a run of non-blanks, or a quoted text ("..." or '...') without its
// quotes. A quote opens only at the start of a word and only when it closes later on
// the line, so "key '" and "text Peter's" mean what they say.
struct Word {
    std::string text;
    size_t begin = 0, end = 0;  // in the line, quotes included
    bool quoted = false;
};

// The words of a line up to a '#' outside quotes.
std::vector<Word> split_words(const std::string& line) {
    std::vector<Word> words;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        Word w;
        w.begin = i;
        const char q = line[i];
        const size_t close = (q == '"' || q == '\'') ? line.find(q, i + 1) : std::string::npos;
        if (close != std::string::npos) {
            w.text = line.substr(i + 1, close - i - 1);
            w.quoted = true;
            // No blank is needed behind a closing quote: what follows it directly starts a word of
            // its own.
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') ++i;
            // A bare word has at least one character, since blanks and '#' were handled above;
            // only a quoted word can be empty.
            w.text = line.substr(w.begin, i - w.begin);
        }
        w.end = i;
        words.push_back(w);
    }
    return words;
}

// What one line produced: its events, at offsets from the line's time, and how long
// it lasts (the next untimed line starts after it).
struct Produced {
    std::vector<InputEvent> events;
    uint64_t length = 0;
};

// The command's arguments and, for commands that take the rest of the line, its text
// as written (one quoted word gives its inside).
struct Args {
    std::vector<Word> words;
    std::string rest;
};

using Parse = bool (*)(const Args&, Produced&, std::string& why);

// One row of the command table. The parse function gets the words behind the command and sets why
// when it returns false; it knows nothing of the line's time. A null usage keeps the row out of
// the help.
struct Command {
    const char* name;
    const char* usage;  // as --help shows it
    const char* help;
    Parse parse;
};

// Only a bare number passes: digits in quotes are refused, whatever their value.
bool quoted_or_bare_number(const Word& w, int min, int max, int& out) {
    return !w.quoted && parse_int(w.text, min, max, out);
}

bool parse_point(const Word& wx, const Word& wy, InputEvent& e, std::string& why) {
    // The wide range here lets a number such as 720 or -1 through to the screen check below, so
    // that it is reported as off the screen and not as no number.
    if (!quoted_or_bare_number(wx, -kMaxMs, kMaxMs, e.x) ||
        !quoted_or_bare_number(wy, -kMaxMs, kMaxMs, e.y)) {
        why = "X and Y must be numbers, not '" + wx.text + " " + wy.text + "'";
        return false;
    }
    if (e.x < 0 || e.x >= kScreenWidth || e.y < 0 || e.y >= kScreenHeight) {
        why = "the point (" + wx.text + ", " + wy.text + ") is off the screen (X 0-" +
              std::to_string(kScreenWidth - 1) + ", Y 0-" + std::to_string(kScreenHeight - 1) + ")";
        return false;
    }
    e.kind = InputKind::Mouse;
    return true;
}

bool do_wait(const Args& a, Produced& out, std::string& why) {
    int ms;
    if (a.words.size() != 1 || !quoted_or_bare_number(a.words[0], 0, kMaxMs, ms)) {
        why = "wait needs milliseconds (0-999999999)";
        return false;
    }
    // No events, only a length: after wait 500 the next untimed line starts 500 ms later.
    out.length = uint64_t(ms);
    return true;
}

// A quote in its own quotes (three of ' or of ") splits into two words.
bool is_quoted_quote(const std::string& rest) {
    return rest.size() == 3 && rest[0] == rest[1] && rest[1] == rest[2] &&
           (rest[0] == '"' || rest[0] == '\'');
}

bool do_key(const Args& a, Produced& out, std::string& why) {
    InputEvent e;
    // Tested before the word count, because ''' arrives as an empty quoted word and a bare quote,
    // which the check below would refuse as two words.
    if (is_quoted_quote(a.rest)) {
        e.key = key_of_char(uint8_t(a.rest[0]));
        out.events.push_back(e);
        return true;
    }
    if (a.words.size() != 1 || !key_word(a.words[0].text, e.key)) {
        why = (a.words.empty() ? std::string("key needs a key name")
                               : "unknown key '" + a.rest + "'") +
              " (a character, Enter, Esc, Tab, Backspace, Space, F1-F12, Up, Down, Left, "
              "Right, Home, End, PgUp, PgDn, Ins, Del, Ctrl+A-Z, Alt+A-Z, Alt+0-9, "
              "Shift+/Ctrl+/Alt+F1-F12, Shift+Tab, Ctrl+Enter, Ctrl+Break, 0xNNNN; '#' in "
              "quotes)";
        return false;
    }
    out.events.push_back(e);
    return true;
}

bool do_text(const Args& a, Produced& out, std::string& why) {
    std::string cp;
    // An empty text in quotes is allowed and types nothing; text with nothing behind it is an
    // error.
    if (a.rest.empty() && (a.words.empty() || !a.words[0].quoted)) {
        why = "text needs the characters to type, \"...\" or the rest of the line";
        return false;
    }
    if (!utf8_to_cp437(a.rest, cp)) {
        why = "text holds a character that code page 437 lacks (or is no UTF-8)";
        return false;
    }
    // Code page 437 has one byte for a character, so the index is also the offset in ms. "abc" at
    // 500 gives keys at 500, 501 and 502, and the next untimed line starts at 503.
    for (size_t i = 0; i < cp.size(); ++i) {
        InputEvent e;
        e.at_ms = i;
        e.key = key_of_char(uint8_t(cp[i]));
        out.events.push_back(e);
    }
    out.length = cp.size();
    return true;
}

bool do_mouse(const Args& a, Produced& out, std::string& why) {
    InputEvent e;
    if (a.words.size() != 2) {
        why = "mouse needs X Y";
        return false;
    }
    if (!parse_point(a.words[0], a.words[1], e, why)) return false;
    out.events.push_back(e);
    return true;
}

bool parse_button_word(const Args& a, InputKind kind, Produced& out, std::string& why) {
    InputEvent e;
    e.kind = kind;
    if (a.words.size() != 1 || !parse_button(a.words[0].text, e.button)) {
        why = std::string(kind == InputKind::Press ? "press" : "release") +
              " needs left, right or middle";
        return false;
    }
    out.events.push_back(e);
    return true;
}

bool do_press(const Args& a, Produced& out, std::string& why) {
    return parse_button_word(a, InputKind::Press, out, why);
}

bool do_release(const Args& a, Produced& out, std::string& why) {
    return parse_button_word(a, InputKind::Release, out, why);
}

bool do_click(const Args& a, Produced& out, std::string& why) {
    // "click", "click B", "click X Y", "click X Y B", "click B X Y".
    std::vector<Word> w = a.words;
    InputEvent press;
    press.kind = InputKind::Press;
    // The button word is taken off the front or the back, never both, so what remains must be X Y
    // or nothing. "click left 10 20" and "click 10 20 left" both leave 10 20, while "click left 10
    // 20 right" leaves three words and fails. Without a button word, press keeps the button
    // InputEvent starts with.
    const bool button_first = !w.empty() && parse_button(w[0].text, press.button);
    if (button_first) w.erase(w.begin());
    const bool button_last =
        !button_first && w.size() == 3 && parse_button(w.back().text, press.button);
    if (button_last) w.pop_back();
    if (w.size() == 2) {
        InputEvent move;
        if (!parse_point(w[0], w[1], move, why)) return false;
        // The move has the same time as the press, so it goes into the list first.
        out.events.push_back(move);
    } else if (!w.empty()) {
        why = "click needs [X Y] and a button (left, right, middle), not '" + a.rest + "'";
        return false;
    }
    out.events.push_back(press);
    InputEvent release = press;
    release.kind = InputKind::Release;
    release.at_ms = kClickMs;
    out.events.push_back(release);
    // The next untimed line starts when the button comes up, not while it is still down.
    out.length = kClickMs;
    return true;
}

bool do_screenshot(const Args& a, Produced& out, std::string& why) {
    InputEvent e;
    e.kind = InputKind::Screenshot;
    e.file = a.rest;
    if (e.file.empty()) {
        why = "screenshot needs a file name";
        return false;
    }
    out.events.push_back(e);
    return true;
}

// The help lists the rows in this order. The message for an unknown command in parse_input_script
// names the commands by hand, so a new row needs its name there too.
const Command kCommands[] = {
    {"wait", "wait MS", "MS ms of player time pass before the next line", do_wait},
    {"key", "key NAME", "a key: a character, Enter, Esc, F1, Ctrl+S, 0x1C0D ...", do_key},
    {"text", "text TEXT", "TEXT (\"...\" or the rest of the line), a key a ms", do_text},
    {"type", nullptr, nullptr, do_text},  // the older name of text
    {"mouse", "mouse X Y", "the pointer moves to (X, Y): X 0-719, Y 0-479", do_mouse},
    {"press", "press BUTTON", "left, right or middle goes down", do_press},
    {"release", "release BUTTON", "... and up", do_release},
    {"click", "click [X Y] [BUTTON]", "moves, presses, releases 100 ms later (left)", do_click},
    {"screenshot", "screenshot FILE", "the screen as PNG (FILE \"...\" or the rest)",
     do_screenshot},
};

const Command* find_command(const std::string& name) {
    for (const Command& c : kCommands)
        if (equals_ignoring_case(name, c.name)) return &c;
    return nullptr;
}

// The first character decides: 12ab is taken for a time and reported as a bad one, not as an
// unknown command.
bool is_time(const Word& w) {
    return !w.quoted && (w.text[0] == '+' || (w.text[0] >= '0' && w.text[0] <= '9'));
}

}  // namespace

std::string input_script_help() {
    std::string s;
    for (const Command& c : kCommands) {
        if (!c.usage) continue;
        std::string left = std::string("  ") + c.usage;
        // Resizing pads but also cuts: the column holds the indent of two and a usage of up to 22
        // characters, and one of 22 leaves no blank before the help text.
        left.resize(24, ' ');
        s += left + c.help + "\n";
    }
    return s;
}

bool parse_input_script(const std::string& text, const std::string& file_name,
                        std::vector<InputEvent>& out, std::string& error) {
    // Events are appended to out as each line passes, so after a failure it still holds those of
    // the lines before.
    std::istringstream in(text);
    std::string line;
    int number = 0;
    uint64_t previous_start = 0, next = 0;  // the last line's time; when the next one starts
    auto fail = [&](const std::string& why) {
        error = "vorlane: " + file_name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        // Counted before empty and comment lines are skipped, so the number in a message is the
        // one an editor shows.
        ++number;
        // Lines that end in CR LF leave their CR here; it would otherwise become part of the last
        // word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<Word> words = split_words(line);
        if (words.empty()) continue;

        uint64_t start = next;
        if (is_time(words[0])) {
            const std::string& when = words[0].text;
            const bool relative = when[0] == '+';
            int ms;
            if (!parse_int(relative ? when.substr(1) : when, 0, kMaxMs, ms))
                return fail("bad time '" + when + "' (MS or +MS, 0-999999999)");
            // +MS counts from the end of the line before, not from its start: after text "abc" at
            // 100, +50 means 153.
            start = relative ? next + uint64_t(ms) : uint64_t(ms);
            // Compared with the start of the line before, not its end. After a click at 100, a key
            // at 150 is accepted and falls between press and release, so the events in out are not
            // always sorted by time.
            if (!relative && start < previous_start)
                return fail("time " + when + " comes before the line before it (" +
                            std::to_string(previous_start) + ")");
            words.erase(words.begin());
            if (words.empty()) return fail("a time needs a command after it");
        }
        const Command* command = find_command(words[0].quoted ? std::string() : words[0].text);
        if (!command)
            return fail("unknown command '" + words[0].text +
                        "' (wait, key, text, mouse, press, release, click, screenshot)");
        Args args;
        args.words.assign(words.begin() + 1, words.end());
        // A single quoted word loses its quotes. Otherwise the text is cut from the line itself,
        // which keeps inner blanks and quotes as written: text a  b types both blanks.
        if (args.words.size() == 1 && args.words[0].quoted)
            args.rest = args.words[0].text;
        else if (!args.words.empty())
            args.rest = line.substr(args.words.front().begin,
                                    args.words.back().end - args.words.front().begin);
        Produced produced;
        std::string why;
        if (!command->parse(args, produced, why)) return fail(why);
        // Relative times and waits add up over the lines without a limit of their own; this check
        // bounds the sum.
        if (start + produced.length > kLatestMs) return fail("the script runs past its time");
        for (InputEvent& e : produced.events) {
            e.at_ms += start;
            e.line = number;
            out.push_back(std::move(e));
        }
        previous_start = start;
        next = start + produced.length;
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
                // The closures run later, in player time, so they hold copies of the event's
                // fields and do not depend on the vector still being there.
                host.at(e.at_ms, [x = e.x, y = e.y](Machine& m) { m.mouse.host_move(x, y); });
                break;
            case InputKind::Press:
            case InputKind::Release:
                host.at(e.at_ms, [b = e.button, down = e.kind == InputKind::Press](Machine& m) {
                    m.mouse.host_button(b, down);
                });
                break;
            case InputKind::Screenshot:
                host.at(e.at_ms, [file = e.file](Machine& m) {
                    std::string why;
                    if (!save_screenshot(m, file, &why))
                        throw OutputFailed{"vorlane: cannot write screenshot " + file + ": " + why};
                });
                break;
        }
    }
}

}  // namespace vorlane

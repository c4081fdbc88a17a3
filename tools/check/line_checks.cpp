/*
 * Checks course command lines against the field layout of their command letter and appends what is
 * wrong to the shared CourseReport. command() is the entry: it looks up the layout, and fields()
 * walks it, gathers the decoded values in a LineFields and hands them to the check for that
 * letter. A button's action goes back through command() from inside its own line. Two things
 * outlive a line: the last picture found, which helps to locate later ones, and the queue of other
 * courses. other_courses() works off that queue and must run last, because it loads those courses
 * into the same Player whose text the line checks read.
 */
#include "line_checks.h"

#include <cstring>

#include "course/course_format_parts.h"
#include "course/course_text.h"
#include "course/descriptions.h"
#include "course/encodings.h"
#include "course/field_access.h"
#include "course/sub_commands.h"
#include "expr/evaluator.h"
#include "gfx/pcx_decoder.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/video.h"
#include "player/paths.h"
#include "player/player.h"
#include "script/flow_control.h"
#include "script/loader.h"

namespace vorlane::check {

using course_format::applies;
using course_format::Known;

namespace {

bool is_text_line(uint8_t letter) {
    return letter == 'W';
}

// What the lines that an 'I' sub-command addresses must be: lines with a number
// parameter (O), a first point (X, Y) or an input field (the rest), as the player
// takes them.
struct InputTarget {
    char sub;
    // Gets the first byte of the addressed line, its command letter.
    bool (*of_kind)(uint8_t letter);
    const char* what;
    bool text_var;  // the variable is a text variable letter$
};
// input() takes the row whose letter matches; a sub-command without a row here gets no check of
// its target or variable.
constexpr InputTarget kInputTargets[] = {
    {'O', holds_number_target, "a 'D', 'G' or 'I' line", false},
    {'X', begins_with_point, "a line with a point", false},
    {'Y', begins_with_point, "a line with a point", false},
    {'C', is_text_line, "a 'W' line", false},
    {'P', is_text_line, "a 'W' line", false},
    {'V', is_text_line, "a 'W' line", false},
    {'T', is_text_line, "a 'W' line", true},
    {'S', is_text_line, "a 'W' line", true},
    {'W', is_text_line, "a 'W' line", true},
};

bool is_upper(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}
bool is_lower(uint8_t c) {
    return c >= 'a' && c <= 'z';
}

// High half first, so 0x1B gives "\x1B".
std::string hex(uint8_t c) {
    static const char kHex[] = "0123456789ABCDEF";
    return std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
}

// file_part() gives the offset where the name begins, so the same call also cuts off the folder
// elsewhere in these checks.
std::string file_name_of(const std::string& path) {
    return path.substr(file_part(path));
}

}  // namespace

// The loop variable is unsigned so that bytes from 0x80 up do not turn negative and pass for
// control bytes: 0x81 becomes "ü", while 0x1B becomes "\x1B".
std::string shown(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == 0x7F)
            out += hex(c);
        else
            append_utf8(out, cp437_char(c));
    }
    return out;
}

void add(CourseReport& r, const LineAt& at, const char* kind, const std::string& message) {
    r.findings.push_back(Finding{at.file_line, at.page, at.line_in_page, kind, message});
}

// True for a file, false for a folder of that name or a path that maps to no host file. The answer
// is kept in files_, which the caller owns and can share between courses.
bool LineChecks::exists(const std::string& dos_path) {
    // The folder behind C: is part of the key because the same DOS path means another file for
    // another course. The line feed keeps the two parts from running together.
    std::string key = p_.m.dos.mount_point('C') + '\n' + dos_path;
    auto it = files_.find(key);
    if (it == files_.end()) {
        Dos& dos = p_.m.dos;
        it =
            files_.emplace(key, !dos.host_path(dos_path).empty() && !dos.directory_exists(dos_path))
                .first;
    }
    return it->second;
}

// For a button's action, `start` lies inside the line while `at` still describes the whole line,
// so findings carry the button's position.
void LineChecks::command(const LineAt& at, Pos start) {
    const uint8_t letter = p_.course.at(start);
    // Without a layout there is nothing to hold the bytes against, so an unknown letter gives one
    // finding and ends the check.
    if (!find_fields(letter)) {
        add(r_, at, "unknown-command",
            std::string("unknown command '") + shown(std::string(1, char(letter))) + "'");
        return;
    }
    fields(at, start, letter);
}

// Fields are taken in layout order, and that order matters: whether a field applies can depend on
// the values that earlier ones left in lf.known.
void LineChecks::fields(const LineAt& at, Pos start, uint8_t letter) {
    const CourseText& t = p_.course;
    const CommandFields* layout = find_fields(letter);
    if (!layout) return;
    const uint32_t length = t.line_length(start);
    LineFields lf;
    for (const Field& f : *layout) {
        if (!applies(f, lf.known)) continue;
        // A field at offset 5 with width 2 needs 7 bytes; on a line of 6 it is reported as
        // positions 5 to 6. Fields of width 0 have no fixed end and skip this test.
        if (f.width > 0 && f.offset + f.width > length) {
            if (f.required)
                add(r_, at, "short-line",
                    "the line ends inside field " + std::string(f.names[0]) + " (positions " +
                        std::to_string(f.offset) + " to " + std::to_string(f.offset + f.width - 1) +
                        ", the line has " + std::to_string(length) + ")");
            // A required field that is cut off ends the walk. An optional one ends it when it
            // begins at or past the end of the line; if it begins before, its bytes are still
            // checked.
            if (f.required || f.offset >= length) break;
        }
        std::string bytes;
        // At least one byte is read even for width 0, because the checks below look at bytes[0].
        for (uint32_t i = 0; i < std::max<uint32_t>(f.width, 1); ++i)
            bytes += char(t.at(start + f.offset + i));
        // The bytes 32 to 127 are the 96 digits of a base-96 number. Lower bytes count as damage
        // and higher ones as out of range, and the first bad byte is enough for one finding per
        // field.
        if (enc_numeric(f.enc)) {
            for (unsigned char c : bytes) {
                if (c >= 32 && c < 128) continue;
                add(r_, at, c < 32 ? "damaged-field" : "out-of-range",
                    "field " + std::string(f.names[0]) +
                        (c < 32 ? " is damaged: it holds the byte " : " holds the byte ") + hex(c) +
                        ", which no value of the field is written as");
                break;
            }
        } else if (f.enc == Enc::kVar) {
            // A blank or a zero byte passes as a field that names no variable.
            uint8_t c = uint8_t(bytes[0]);
            if (c != ' ' && c != 0 && !is_upper(c) && !is_lower(c))
                add(r_, at, "out-of-range",
                    "field " + std::string(f.names[0]) + ": '" + shown(bytes.substr(0, 1)) +
                        "' is no variable letter");
        } else if (f.enc == Enc::kLetter) {
            // A null list means that the letter has no sub-commands to compare with. The zero byte
            // needs its own test because strchr() would find it at the list's terminator and take
            // it for known.
            if (const char* known = known_sub_commands(letter);
                known && (bytes[0] == 0 || !std::strchr(known, bytes[0])))
                add(r_, at, "unknown-sub-command",
                    std::string("unknown sub-command '") + shown(bytes.substr(0, 1)) + "' of '" +
                        char(letter) + "' (it does nothing)");
        }
        // Values are recorded even after a finding, so later fields and the checks below still see
        // them.
        course_format::field_numbers(f, bytes, lf.known);
        // From here on lf.find() can return this field; one that did not apply or was cut off
        // stays unknown to it.
        lf.present.push_back(&f);
    }

    if (letter == 'B' || letter == 'b' || letter == 'v') {
        // number() gives -1 when the line has no such field, which passes the test below.
        int kind = lf.number("kind");
        if (kind >= 4)
            add(r_, at, "out-of-range", "box kind " + std::to_string(kind) + " draws nothing");
    }
    switch (letter) {
        case 'G':
        case 'D':
            flow(at, start, letter, lf);
            break;
        case 'I':
            input(at, start);
            break;
        case 'M':
            statements(at, start);
            break;
        case 'l':
            picture(at, start, lf);
            break;
        case 'W':
            font(at, start, lf);
            break;
        case 'b':
            // The player runs a page's buttons' actions, never an action's own action.
            if (const Field* f = lf.find("action"); f && f->offset < length && start == at.pos) {
                // The nested call has start != at.pos, so the test above stops it from following a
                // further action: the recursion goes one level deep.
                Pos action = start + f->offset;
                if (!is_command_letter(t.at(action)))
                    add(r_, at, "button-action", "the button's action is no command line");
                else
                    command(at, action);
            }
            break;
        default:
            break;
    }
}

// 'G' and 'D' share the condition and target checks at the top; after that a 'G' is finished in
// its own switch and returns before the one for 'D'. Missing numbers are -1 and match no case.
void LineChecks::flow(const LineAt& at, Pos start, uint8_t letter, const LineFields& lf) {
    const CourseText& t = p_.course;
    const bool go = letter == 'G';
    const int kind = lf.number(go ? "go" : "do");
    const int condition = lf.number("if");
    const Field* tf = lf.find("target");
    const int target = tf ? decode_base96(t, start + tf->offset) : 0;
    // A condition on a variable of the wrong kind never holds.
    if (const Field* v = lf.find(condition == 2 ? "var" : "flag");
        v && condition >= 2 && condition <= 4) {
        uint8_t c = t.at(start + v->offset);
        // Condition 2 compares a numeric variable A-Z; 3 and 4 test a flag a-z. So 'a' under
        // condition 2 is a finding, and so is 'A' under 3.
        bool ok = condition == 2 ? is_upper(c) : is_lower(c);
        if (!ok)
            add(r_, at, "condition",
                std::string("the condition names '") + shown(std::string(1, char(c))) +
                    "', which is no " + (condition == 2 ? "numeric variable A-Z" : "flag a-z") +
                    ": it never holds");
    }
    if (kind > 6)
        add(r_, at, "out-of-range",
            std::string(go ? "go" : "do") + " kind " + std::to_string(kind) + " does nothing");

    auto page_text = [&](int n) { return std::to_string(n) + (n == 1 ? " page" : " pages"); };
    // Returns the line's position, or reports the line and returns nothing, so callers must test
    // the result before they read from it.
    auto line_target = [&](int n, const char* what) {
        std::optional<Pos> l = line_of_page(p_, n);
        if (!l) {
            // The line count is the number at the start of the page header, so page_start must
            // already point to the page being checked.
            int count = t.leading_number(p_.interp.page_start);
            add(r_, at, "line-target",
                std::string(what) + " line " + std::to_string(n) + " of this page, which has " +
                    std::to_string(count) + (count == 1 ? " line" : " lines"));
        }
        return l;
    };
    const Field* lab = lf.find("label");
    std::string label = lab ? t.text_from(start + lab->offset) : std::string();
    if (go) {
        switch (kind) {
            case 1:
                line_target(target == 0 ? 1 : target, "jump to");
                break;
            case 3:
                if (!page_header(p_, target))
                    add(r_, at, "page-target",
                        "jump to page " + std::to_string(target) + "; the course has " +
                            page_text(pages_));
                break;
            case 5: {
                int index = 0, page = 0;
                if (!find_label(p_, 0, label, index, page))
                    add(r_, at, "label-target",
                        "jump to label \"" + shown(label) + "\", which no page holds");
                break;
            }
            case 4:
            case 6: {
                if (kind == 6) {
                    // Cut first, then trim: "TEIL 1", six blanks and an "X" make 13 characters,
                    // the cut drops the "X", and the trim leaves "TEIL 1". The other way round the
                    // blanks would stay.
                    if (label.size() > 12) label.resize(12);
                    while (!label.empty() && label.back() == ' ') label.pop_back();
                } else {
                    // An empty label tells other_courses() to look for the file alone.
                    label.clear();
                }
                const Field* file = lf.find("file");
                std::string name = file ? t.text_from(start + file->offset) : std::string();
                // A leading backslash stands for the course folder. It is dropped before joining,
                // so course_dir has to bring its own separator.
                if (!name.empty() && name[0] == '\\') name = p_.shell.course_dir + name.substr(1);
                // Queued and not loaded here, since loading would replace the course text that is
                // still being checked.
                courses_.push_back(Pending{at, name, label});
                break;
            }
            default:
                break;
        }
        return;
    }
    switch (kind) {
        case 1:
        case 2:
            // A missing line has already been reported by line_target(), so the 'D' test runs just
            // for a line that exists and there is one finding at most.
            if (std::optional<Pos> l = line_target(target, "do"); l && t.at(*l) == 'D')
                add(r_, at, "line-target",
                    "do line " + std::to_string(target) + ": a 'D' line, which 'D' does not run");
            break;
        case 3: {
            std::optional<Pos> h = page_header(p_, target);
            // A page whose header counts fewer than two lines is reported like one that does not
            // exist.
            if (!h || t.leading_number(*h) < 2)
                add(r_, at, "page-target",
                    "call of page " + std::to_string(target) + "; the course has " +
                        page_text(pages_));
            break;
        }
        case 5:
        case 6: {
            // Here the label is cut to 12 characters but keeps its trailing blanks, unlike the
            // label of a 'G' of kind 6.
            if (label.size() > 12) label.resize(12);
            int index = 0, page = 0;
            if (!find_label(p_, 0, label, index, page))
                add(r_, at, "label-target",
                    "call of label \"" + shown(label) + "\", which no page holds");
            else if (page == at.page)
                add(r_, at, "label-target",
                    "call of label \"" + shown(label) + "\" on its own page, which does nothing");
            break;
        }
        default:
            break;
    }
}

// Looks for the row of the sub-command, then checks the addressed line and the variable
// independently, so one line can give two findings.
void LineChecks::input(const LineAt& at, Pos start) {
    const CourseText& t = p_.course;
    const uint8_t sub = read(t, start, fields::input::sub);
    for (const InputTarget& it : kInputTargets) {
        if (it.sub != char(sub)) continue;
        const int target = read(t, start, fields::input::target);
        // Targets below 1 are not looked up at all and are reported as no command line.
        std::optional<Pos> l = target >= 1 ? line_of_page(p_, target) : std::nullopt;
        std::string what = std::string("'I ") + char(sub) + "'";
        if (!l) {
            add(r_, at, "line-target",
                what + " addresses line " + std::to_string(target) +
                    ", which is no command line of this page");
        } else if (!it.of_kind(t.at(*l))) {
            add(r_, at, "line-target",
                what + " addresses line " + std::to_string(target) + ", which is not " + it.what);
        }
        uint8_t v = read(t, start, fields::input::var);
        // A text variable must be a capital; for the others either case will do. With 'a' in the
        // field, sub-command 'T' gives a finding and 'V' does not.
        if (it.text_var ? !is_upper(v) : !is_upper(v) && !is_lower(v))
            add(r_, at, "variable",
                what + " needs " + (it.text_var ? "a text variable A-Z" : "a variable letter") +
                    ", not '" + shown(std::string(1, char(v))) + "'");
        return;
    }
}

namespace {

// System variables read as zero and empty texts: what a statement's shape gets wrong
// does not depend on their values.
class QuietHost final : public EvalHost {
public:
    explicit QuietHost(VarStore& v) : v_(v) {}
    // The value goes into the VarStore and the return value tells its type: 2 for a text, 1 for a
    // number. Both results are cleared first, so nothing is left over from an earlier use.
    int system_value(int index) override {
        constexpr int kFirstText = 15;  // TIME$, DATE$, DAY$, VC$
        v_.result_number = 0;
        v_.result_string = VarString();
        return index >= kFirstText ? 2 : 1;
    }

private:
    VarStore& v_;
};

// Why a statement fails whatever the variables hold; null for the errors that depend
// on values (a division by zero, a text that grows too long).
const char* static_failure(int code) {
    // Null also covers success, so the caller needs no separate test for it.
    switch (code) {
        case kEvalMalformed:
            return "is malformed (no '=', unbalanced parentheses, an unknown name, or an "
                   "operator that texts do not have)";
        case kEvalNoNumTemp:
            return "needs more than 16 numbers in between";
        case kEvalNoStrTemp:
            return "needs more than 10 texts in between";
        case kEvalNeedNumber:
            return "has a text where a number is needed";
        case kEvalNeedString:
            return "has a number where a text is needed";
        case kEvalTypeMismatch:
            return "combines a number with a text";
        default:
            return nullptr;
    }
}

}  // namespace

// Each statement of an 'M' line on its own variables, so that one that can never
// succeed is found; the player stops the line at the first that fails.
void LineChecks::statements(const LineAt& at, Pos start) {
    // The string must stay alive for the whole loop, because `all` and `statement` are views into
    // it.
    const std::string text = read(p_.course, start, fields::assign::set);
    const std::string_view all(text);
    size_t s = 0;
    for (int n = 1;; ++n) {
        // A fresh store for each round keeps one statement's results out of the next.
        VarStore vars;
        QuietHost host(vars);
        const std::string_view statement = all.substr(s, statement_end(all.substr(s)));
        // Nothing after the last ':' (or after 'M') fails, but nothing is left to run.
        if (statement.empty() && s + statement.size() >= all.size()) return;
        if (const char* why = static_failure(eval_statement(vars, host, all.substr(s)))) {
            add(r_, at, "statement",
                "statement " + std::to_string(n) + " \"" + shown(std::string(statement)) + "\" " +
                    why + "; the rest of the line does not run");
            return;
        }
        // For "A=1:B=2", 7 characters long, s goes from 0 to 4 and then to 8, which is past the
        // end. After a final ':', as in "A=1:", s equals the size and the test at the top of the
        // next round ends the loop.
        s += statement.size() + 1;  // and the ':'
        // Must come before the next round, since substr() throws when it starts beyond the end.
        if (s > all.size()) return;
    }
}

void LineChecks::picture(const LineAt& at, Pos start, const LineFields& lf) {
    const Field* file = lf.find("file");
    if (!file) return;
    const std::string name = p_.course.text_from(start + file->offset);
    std::string path =
        !name.empty() && name[0] == '\\' ? p_.shell.course_dir + name.substr(1) : name;
    // Caught before any lookup: with an empty name the paths tried below would hold no file name.
    if (name.empty()) {
        add(r_, at, "picture-missing", "the picture line names no file");
        return;
    }
    if (!exists(path)) {
        // The player tries the folder of the last picture it showed, too.
        path = last_picture_.substr(0, file_part(last_picture_)) + file_name_of(name);
        if (!exists(path)) {
            add(r_, at, "picture-missing", "picture " + shown(name) + " not found");
            return;
        }
    }
    // Set just for a picture that was found, so a missing one does not change the folder tried for
    // the next. This makes the result depend on checking the lines in text order.
    last_picture_ = path;
    picture_kind(at, name, path);
}

// A picture the course shows in its own video mode (without an option): one that
// holds more colours than the player draws, or does not fit the screen, shows
// nothing or noise.
void LineChecks::picture_kind(const LineAt& at, const std::string& name,
                              const std::string& path) {
    static constexpr std::pair<const char*, ScreenMode> kModes[] = {
        {"VGA", ScreenMode::Vga},
        {"EGA", ScreenMode::Ega},
        {"CGA", ScreenMode::Cga},
        {"HGC", ScreenMode::Hercules},
    };
    const std::string mode_line = p_.course.text_from(line_at(p_, 3));
    // The first character of the line is dropped and the rest must equal a name in the table
    // exactly, capitals included. A shorter line gives an empty mode, which matches no row.
    const std::string mode = mode_line.size() > 1 ? mode_line.substr(1) : std::string();
    // A mode the checker cannot tell leaves the questions of the screen open.
    bool sixteen = true;
    int w = 1 << 15, h = 1 << 15;
    for (const auto& [mode_name, screen] : kModes) {
        if (mode != mode_name) continue;
        const ScreenShape shape = screen_shape(screen);
        // Four planes give 2^4 = 16 colours.
        sixteen = shape.planes == 4;
        w = shape.width;
        h = shape.height;
    }
    Dos& dos = p_.m.dos;
    const int handle = dos.open(path, OpenMode::Read);
    // No finding here: picture() has already settled whether the file exists.
    if (handle < 0) return;
    uint8_t header[kPcxHeaderBytes] = {};
    const int got = dos.read(handle, header, int(sizeof header));
    dos.close(handle);
    // The length is tested first, so a header that was read in part is not parsed.
    const std::string why = got < int(sizeof header)
                                ? std::string("the file is shorter than a PCX header")
                                : pcx_not_shown(parse_pcx_header(header), sixteen, w, h);
    if (!why.empty())
        add(r_, at, "picture-not-shown", "picture " + shown(name) + " is not shown: " + why);
}

void LineChecks::font(const LineAt& at, Pos start, const LineFields& lf) {
    const Field* field = lf.find("font");
    if (!field) return;
    // The font folder comes before the course's own folder.
    auto found = [&](const std::string& name) {
        return exists(p_.shell.font_dir + name + ".VRF") ||
               exists(p_.shell.course_dir + name + ".VRF");
    };
    std::string name;
    // The name ends at the first blank or zero byte or at the field's full width, so a padded
    // "kurier  " becomes "KURIER".
    for (uint32_t i = 0; i < field->width; ++i) {
        uint8_t c = p_.course.at(start + field->offset + i);
        if (c == ' ' || c == 0) break;
        name += dos_upper(char(c));
    }
    if (name.empty()) name = "VORLANE";  // a blank name finds no file: the default font
    if (found(name)) return;
    // Asked after the named font has failed, to tell in the message whether the text still appears
    // in the default font.
    const bool fallback = found("VORLANE");
    add(r_, at, "font-missing",
        "font " + shown(name) + " not found" +
            (fallback ? std::string(" (the text is drawn in VORLANE)")
                      : std::string(", nor VORLANE: the text is not drawn")));
}

// Call it once all lines are checked: each successful load replaces the course in p_, and
// find_label() then searches the loaded one. The stored LineAt lets the finding point to the line
// that named the course.
void LineChecks::other_courses() {
    for (const Pending& c : courses_) {
        const std::string short_name = file_name_of(c.name);
        // Tried in this order: the name as written, then its bare file name in the folder of the
        // course mask, then in the course folder.
        const std::string candidates[] = {
            c.name, p_.shell.course_mask.substr(0, file_part(p_.shell.course_mask)) + short_name,
            p_.shell.course_dir + short_name};
        bool loaded = false;
        std::string path;
        for (const std::string& candidate : candidates) {
            path = candidate;
            // Any result other than kLoadMissing counts as loaded. An empty name is not tried and
            // ends up as not found.
            if (!c.name.empty() && load_course(p_, path) != kLoadMissing) {
                loaded = true;
                break;
            }
        }
        if (!loaded) {
            std::string message = "course " + shown(c.name) + " not found";
            // `path` still holds the last candidate, the one in the course folder, so the hint
            // about the time stamp is about that file.
            if (!c.name.empty() && exists(path))
                message += " (" + shown(file_name_of(path)) +
                           " is there, but its time stamp does not fit; vorlane-stamp can "
                           "recover the stamp)";
            add(r_, c.at, "course-missing", message);
            // Without a loaded course the label search would run on the wrong text.
            continue;
        }
        int index = 0, page = 0;
        if (!c.label.empty() && !find_label(p_, 0, c.label, index, page))
            add(r_, c.at, "label-target",
                "label \"" + shown(c.label) + "\" not found in " + shown(file_name_of(path)) +
                    " (the player starts at its last page)");
    }
}

}  // namespace vorlane::check

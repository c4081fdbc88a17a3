#include "script/flow_control.h"

#include <string>

#include "course/descriptions.h"
#include "course/encodings.h"
#include "course/field_access.h"
#include "course/page_header.h"
#include "course/upgrade.h"
#include "devices/shutdown.h"
#include "devices/video_modes.h"
#include "expr/vars.h"
#include "gfx/palette.h"
#include "player/draw_state.h"
#include "player/messages.h"
#include "player/paths.h"
#include "player/player.h"
#include "script/commands.h"
#include "script/interpreter.h"
#include "script/loader.h"

namespace vorlane {
namespace {

namespace flow = fields::flow;

constexpr size_t kLabelLength = flow::go_course_label.width;
static_assert(flow::do_label.offset == flow::go_course_label.offset);

constexpr int kFirstPageLine = 4;  // after the version, home, spare and mode lines

Pos first_page(const Player& p) {
    return p.line_index.line_after(p.course, kFirstPageLine);
}

// The next line, or false at the end of the buffer, so no walk can run forever.
bool step(const Player& p, Pos& q) {
    Pos next = p.course.next_line(q);
    if (next <= q) return false;
    q = next;
    return true;
}

void note_flow(const Player& p, FlowKind kind, int target) {
    if (p.observer) p.observer->flow(p, kind, target);
}

bool is_end_marker(const Player& p, Pos header) {
    return p.course.leading_number(header) < 2;
}

// The fields of a 'G' or 'D' line (`how` is go_if or do_if).
template <class How>
void decode_flow(const CourseText& t, Pos line, const How& how, FlowLine& f) {
    const auto kind_if = read(t, line, how);
    f.kind = uint16_t(kind_if.kind);
    f.condition = uint8_t(kind_if.condition);
    f.target = read(t, line, flow::target);
    switch (kind_if.condition) {
        case Condition::Key:
            f.key = read(t, line, flow::key);
            break;
        case Condition::Equal:
            f.letter = read(t, line, flow::var);
            f.value = double(read(t, line, flow::value));
            break;
        case Condition::Set:
        case Condition::Clear:
            f.letter = read(t, line, flow::flag);
            break;
        default:
            break;
    }
}

// The line's fields: decoded once while the text holds, or read again from the text
// each time (the reference the decoded lines are checked against).
template <class How>
FlowLine& flow_line(Player& p, Pos line, const How& how, FlowLine& scratch) {
    if (!p.compiled.enabled || line >= CourseText::kCapacity) {
        scratch = FlowLine{};
        decode_flow(p.course, line, how, scratch);
        return scratch;
    }
    return p.compiled.flows.get(line, p.course.generation(),
                                [&](FlowLine& f) { decode_flow(p.course, line, how, f); });
}

// Whether the condition of a 'G' or 'D' line holds.
bool condition_holds(const Player& p, const FlowLine& f) {
    switch (Condition(f.condition)) {
        case Condition::Key:
            return int(f.key) == p.interp.last_key || (f.key == 1 && p.interp.last_key == 0);
        case Condition::Equal:
            // Only 'A' to 'Z' name a numeric variable here.
            return f.letter >= 'A' && f.letter <= 'Z' && var_number(p.vars, f.letter) == f.value;
        case Condition::Set:
            return f.letter >= 'a' && f.letter <= 'z' && var_number(p.vars, f.letter) != 0;
        case Condition::Clear:
            return f.letter >= 'a' && f.letter <= 'z' && var_number(p.vars, f.letter) == 0;
        default:
            return true;  // 0 and 5
    }
}

// A label of 'D' and 'G' kind 6: its 12 characters, or fewer.
std::string_view fixed_label(const Player& p, Pos line) {
    return p.course.view_from(where(line, flow::go_course_label)).substr(0, kLabelLength);
}

// Page numbers start at 1; a target below that jumps to the first page.
int16_t page_number_of(int target) {
    return int16_t(target < 1 ? 1 : target);
}

// Jumping to the page one past the last (its header is the end marker) ends the course.
Result end_of_course(Player& p) {
    note_flow(p, FlowKind::End, 0);
    p.interp.stop_armed = 1;
    return Result::Stop;
}

// 'G' kind 1: the line before line `target` of this page becomes the current line;
// where that lies is kept in the decoded line `f` for its page.
Result go_to_line(Player& p, int target, FlowLine& f) {
    if (target == 0) target = 1;
    const Pos start = p.interp.page_start;
    if (f.from != start) {
        LineIndex& index = p.line_index;
        f.line = index.line_of_page(p.course, start, target) == LineIndex::kNone
                     ? FlowLine::kNoLine
                     : index.line_of_page(p.course, start, target - 1);
        f.from = start;
    }
    if (f.line == FlowLine::kNoLine) return Result::GoOn;
    note_flow(p, FlowKind::Line, target);
    p.interp.current_line = f.line;
    return Result::GoOn;
}

Result go_to_page(Player& p, int target) {
    const std::optional<Pos> h = page_header(p, target);
    if (!h) return Result::GoOn;
    if (is_end_marker(p, *h)) return end_of_course(p);
    note_flow(p, FlowKind::Page, page_number_of(target));
    p.interp.page_number = page_number_of(target);
    p.interp.page_start = *h;
    p.interp.current_line = *h;
    p.interp.pace_delay = 0;
    page_begin(p, *h);
    p.interp.stop_armed = 0;
    return Result::GoOn;
}

std::string directory_of(const std::string& path) {
    return path.substr(0, file_part(path));
}

// 'G' kinds 4 and 6: another course file, from its own name, the directory of the
// course mask or the course directory.
Result go_to_course(Player& p, Pos line, GoKind kind) {
    std::string label;
    if (kind == GoKind::CourseLabel) {
        label = std::string(fixed_label(p, line));
        while (!label.empty() && label.back() == ' ') label.pop_back();
    }
    const std::string& course_dir = p.shell.course_dir;
    const Pos file = where(line, flow::go_file);
    std::string name = p.course.at(file) == '\\' ? course_dir + p.course.text_from(file + 1)
                                                 : p.course.text_from(file);
    const std::string short_name = name.substr(file_part(name));
    const std::string candidates[] = {name, directory_of(p.shell.course_mask) + short_name,
                                      course_dir + short_name};
    std::string loaded;
    bool found = false;
    for (const std::string& candidate : candidates) {
        loaded = candidate;
        if (load_course(p, loaded) != kLoadMissing) {
            found = true;
            break;
        }
    }
    if (!found) {
        raise_alert(p, kAlertNotFound);
        return Result::GoOn;
    }
    p.shell.course_path = loaded;
    note_flow(p, FlowKind::Course, 0);
    p.shell.course_mask = directory_of(loaded) + "*.VRC";
    upgrade_course(p.course);
    version_step(p);

    int page = 1;
    if (kind == GoKind::CourseLabel) {
        int index = 0;
        find_label(p, 0, label, index, page);  // a missing label leaves the last page
    }
    const Pos h = page_header(p, page).value_or(first_page(p));
    p.interp.page_start = h;
    p.interp.current_line = h;
    relocate(p);
    page_begin(p, h);
    return Result::NewCourse;
}

void clear_screen(Player& p, int pixel) {
    Gfx& g = p.m.gfx;
    g.set_colour(pixel);
    g.set_fill_mask(nullptr);
    g.rectangle(Gfx::kFilled, 0, 0, p.video.screen_max_x, p.video.screen_max_y);
}

// The page header's colour code: red, green and blue characters.
void header_palette(Player& p, Pos header, bool vga) {
    DrawState& d = p.draw;
    uint8_t rgb[3];
    for (int k = 0; k < 3; ++k) rgb[k] = p.course.at(header + header_fields::kRgb + Pos(k));
    // Keep colour 1 readable on the new background: its contrast colour.
    if (palette_distance(p, 1, rgb) < 21) {
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = rgb[k] < '@' ? 63 : 0;
        const PaletteColour contrast =
            PaletteColour(c[0]) | PaletteColour(c[1]) << 8 | PaletteColour(c[2]) << 16;
        d.hw_palette[map_colour(d, 1)] = contrast;
        d.course_palette[1] = contrast;
    }
    int c[3];
    for (int k = 0; k < 3; ++k) {
        const int component = (rgb[k] - 32) & 63;
        c[k] = vga ? component : (component / 16) * 21;
    }
    const PaletteColour background =
        PaletteColour(c[0]) | PaletteColour(c[1]) << 8 | PaletteColour(c[2]) << 16;
    d.hw_palette[map_colour(d, 0)] = background;
    d.course_palette[0] = background;
    p.m.gfx.remap_all_palette(d.hw_palette.data());
}

void restore_palette(Player& p, const Palette& palette) {
    DrawState& d = p.draw;
    const int colours = p.video.screen_colours < 16 ? p.video.screen_colours : 16;
    for (int i = 0; i < colours; ++i) d.course_palette[size_t(i)] = palette[map_colour(d, i)];
    d.hw_palette = palette;
    p.m.gfx.remap_all_palette(d.hw_palette.data());
}

}  // namespace

std::optional<Pos> line_of_page(const Player& p, int n) {
    const Pos q = p.line_index.line_of_page(p.course, p.interp.page_start, n);
    if (q == LineIndex::kNone) return std::nullopt;
    return q;
}

std::optional<Pos> page_header(const Player& p, int n) {
    return p.line_index.page_header(p.course, first_page(p), n);
}

int find_label(const Player& p, Pos from, std::string_view name, int& line_index,
               int& page_number) {
    const LineIndex::LabelWalk w =
        p.compiled.enabled ? p.line_index.find_label(p.course, from, first_page(p), name)
                           : LineIndex::walk_label(p.course, from, first_page(p), name);
    if (from == 0) page_number = 0;
    page_number = int(page_number + w.headers);
    line_index = w.headers > 0 ? w.lines : line_index + w.lines;
    return w.found ? 1 : 0;
}

namespace {

// relocate by walking the text from the first page (the reference of the index).
void relocate_by_walk(Player& p) {
    InterpState& s = p.interp;
    const Pos target = s.current_line;
    s.page_number = 0;
    Pos h = first_page(p);
    for (;;) {
        s.page_start = h;
        ++s.page_number;
        const int count = p.course.leading_number(h);
        if (count < 2) {
            error_beep(p);
            return;
        }
        Pos q = h;
        for (int i = 0; i < count; ++i) {
            if (q == target) {
                s.line_in_page = int16_t(i);
                // Armed once the page's first block (up to its first 'R') lies behind.
                Pos r = s.page_start;
                while (r < p.course.text_end && p.course.at(r) != 'R') {
                    if (!step(p, r)) break;
                }
                s.stop_armed = (r < p.course.text_end && p.course.at(r) == 'R' && target >= r);
                return;
            }
            if (!step(p, q)) {
                error_beep(p);
                return;
            }
        }
        h = q;
    }
}

}  // namespace

void relocate(Player& p) {
    if (!p.compiled.enabled) return relocate_by_walk(p);
    InterpState& s = p.interp;
    const LineIndex::Place place = p.line_index.locate(p.course, first_page(p), s.current_line);
    s.page_start = place.header;
    s.page_number = int16_t(place.page_number);
    if (!place.found) {
        error_beep(p);
        return;
    }
    s.line_in_page = int16_t(place.line_in_page);
    // Armed once the page's first block (up to its first 'R') lies behind.
    const Pos r = p.line_index.first_block_end(p.course, s.page_start);
    s.stop_armed = r != LineIndex::kNone && s.current_line >= r;
}

Result run_called_page(Player& p, Pos header) {
    InterpState& s = p.interp;
    const int16_t erase = s.erase_mode;
    s.current_line = p.course.next_line(header);
    while (p.course.is_command(s.current_line)) {
        s.erase_mode = erase;
        const Result r = execute_line(p, s.current_line);
        if (r == Result::Stop) return Result::Stop;
        if (r == Result::Return) return Result::GoOn;
        if (r == Result::NewCourse) return Result::NewCourse;
        if (!step(p, s.current_line)) break;
    }
    return Result::GoOn;
}

Result cmd_go(Player& p, Pos line) {
    FlowLine scratch;
    FlowLine& f = flow_line(p, line, flow::go_if, scratch);
    GoKind kind = GoKind(f.kind);
    int target = f.target;
    if (!condition_holds(p, f)) return Result::GoOn;

    if (kind == GoKind::Label) {
        const std::string_view name = p.course.view_from(where(line, flow::go_label));
        int index = 0;
        int page = p.interp.page_number - 1;
        if (!find_label(p, p.interp.page_start, name, index, page) &&
            !find_label(p, 0, name, index, page)) {
            return Result::GoOn;
        }
        if (page == p.interp.page_number) {
            kind = GoKind::Line;
            target = index;
        } else {
            kind = GoKind::Page;
            target = page;
        }
    }
    switch (kind) {
        case GoKind::Stop:
            return Result::Stop;
        case GoKind::Line:
            if (GoKind(f.kind) == GoKind::Line) return go_to_line(p, target, f);
            // A label on this page: its line, looked up afresh.
            scratch.from = FlowLine::kNoLine;
            return go_to_line(p, target, scratch);
        case GoKind::Return:
            note_flow(p, FlowKind::Return, 0);
            return Result::Return;
        case GoKind::Page:
            return go_to_page(p, target);
        case GoKind::Course:
        case GoKind::CourseLabel:
            return go_to_course(p, line, kind);
        default:
            return Result::UnknownKind;
    }
}

Result cmd_do(Player& p, Pos line) {
    InterpState& s = p.interp;
    FlowLine scratch;
    // A copy: the lines that run from here may decode more lines.
    const FlowLine f = flow_line(p, line, flow::do_if, scratch);
    DoKind kind = DoKind(f.kind);
    int target = f.target;
    if (!condition_holds(p, f)) return Result::GoOn;

    if (kind == DoKind::Label || kind == DoKind::Label2) {
        int index = 0, page = 0;
        if (!find_label(p, 0, fixed_label(p, line), index, page)) return Result::GoOn;
        if (page == s.page_number) return Result::GoOn;  // a page cannot call itself
        kind = DoKind::Call;
        target = page;
    }

    ++s.call_depth;
    Result result = Result::GoOn;
    switch (kind) {
        case DoKind::ErasedLine:
            s.erase_mode = int16_t(1 - s.erase_mode);
            [[fallthrough]];
        case DoKind::Line: {
            const std::optional<Pos> q = line_of_page(p, target);
            if (q && p.course.at(*q) != 'D') result = execute_line(p, *q);
            break;
        }
        case DoKind::Call: {
            const std::optional<Pos> h = page_header(p, target);
            if (!h || s.call_depth > 1) break;
            note_flow(p, FlowKind::Call, page_number_of(target));
            const int16_t saved_index = s.line_in_page;
            const Pos saved_line = s.current_line;
            s.page_number = page_number_of(target);
            s.page_start = *h;
            const Result r = run_called_page(p, *h);
            if (r == Result::NewCourse) break;  // the new course runs at page level
            s.current_line = saved_line;
            relocate(p);
            s.line_in_page = saved_index;
            result = r;
            break;
        }
        case DoKind::Return:
            result = s.call_depth > 1 ? Result::Return : Result::GoOn;
            if (result == Result::Return) note_flow(p, FlowKind::Return, 0);
            break;
        default:
            break;
    }
    --s.call_depth;
    return result;
}

// 'H' stops the course where it stands; the loop looks at nothing more.
Result cmd_halt(Player&, Pos) {
    return Result::Stop;
}

// 'p': the pause after every command from here on, in milliseconds.
Result cmd_pacing(Player& p, Pos line) {
    p.interp.pace_delay = read(p.course, line, fields::pacing::ms);
    return Result::GoOn;
}

void page_begin(Player& p, Pos header) {
    if (p.observer) p.observer->page_begins(p, header);
    const uint8_t code = p.course.at(header + header_fields::kCode);
    DrawState& d = p.draw;

    if (code == header_fields::kFill) {
        clear_screen(p, map_colour(d, small_of(p.course.at(header + header_fields::kFillColour))));
    } else if (code != header_fields::kKeep) {
        if (map_colour(d, 0) == 0) {
            p.m.gfx.clear_screen();
        } else {
            clear_screen(p, 1);
        }
        if (p.observer) p.observer->area_covered(p, 0, 0, p.video.screen_max_x, p.video.screen_max_y);
    }

    const std::string_view mode = current_mode_name(p);
    const bool vga = mode == "VGA";
    if (!vga && mode != "EGA") return;

    if (code == 0 || code == header_fields::kPlayerColours) {
        restore_palette(p, kPlayerPalette);
    } else if (code == header_fields::kStandardColours) {
        restore_palette(p, kDefaultPalette);
    } else if (code < header_fields::kFirstNonRgb) {
        header_palette(p, header, vga);
    }
    d.page_palette = d.hw_palette;
}

}  // namespace vorlane

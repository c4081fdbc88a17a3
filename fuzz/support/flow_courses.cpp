/*
 * Turns fuzz bytes into two small courses, a starting key and up to three timed writes, runs them
 * on two players that differ only in whether compiled lines are enabled, and names the first thing
 * in which the runs disagree. flow_difference takes what it needs from the bytes before either
 * run, so both rigs get identical input. During a run the player calls the Recorder, which logs
 * commands and jumps and also applies the writes to the course text. The rigs outlive an input, so
 * FlowRig::run resets the player, clock and log each time.
 */
#include "support/flow_courses.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "expr/vars.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"
#include "player/buffers.h"
#include "player/player.h"
#include "script/interpreter.h"
#include "support/fuzz_rig.h"
#include "support/memory_files.h"

namespace vorlane {
namespace {

// The input's bytes one by one, 0 once they are used up.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Running out is no error: pick() then gives 0, so a short input still builds a whole course.
    // pick() needs n above 0.
    int next() { return at_ < size_ ? data_[at_++] : 0; }
    int pick(int n) { return next() % n; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The pick() calls give the sizes of these tables as literals, 8 for this one, so an added entry
// is not reached until its literal grows, and a removed one leaves an index past the end. Only
// kWrites is picked by its std::size.
const char* const kStatements[] = {"MA=A+1",       "MB=B+1:c=B<3", "Mc=A<5", "Md=1-d",
                                   "MA=A-1:c=A>0", "MK=K+1:a=K<4", "MA=0",   "Mb=NOT b"};
// Label lines and jumps draw from the same five texts, so a jump can find its target; "ONE" and
// "ONE " differ only in the trailing blank.
const char* const kLabels[] = {"ONE", "TWO", "X", "ONE ", "LONGER LABEL"};
const char kVars[] = {'A', 'B', 'K', 'x', 'c'};
const char kFlags[] = {'a', 'c', 'd', 'z', 'A'};
// Used both as the operand of a key condition and as the key a run starts with, so the two can
// match.
const int kKeys[] = {0, 1, 13, 27};
// run() adds only NEXT.VRC, so NONE.VRC names a course that is not there.
const char* const kFiles[] = {"NEXT.VRC", "NONE.VRC", "\\NEXT.VRC"};
// What the course's run writes into its own text: letters that make or unmake jumps,
// block ends and labels, digits of header counts, a line end.
const uint8_t kWrites[] = {'R', 'L', 'G', 'D', 'M', '2', '3', '9', ' ', 'O', 0};

// High digit first: 27 gives a blank and ';' (32 + 0, then 32 + 27). v has to stay below 96 * 96.
std::string base96(int v) {
    return {char(32 + v / 96), char(32 + v % 96)};
}

std::string header(int count) {
    std::string n = std::to_string(count);
    return std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n + "@e";
}

// A 'G' or 'D' line: kind and condition, target, the condition's operand, then what
// the kind names (a label, a course file).
std::string flow_line(char letter, Bytes& b) {
    const int kind = b.pick(8), condition = b.pick(6);
    std::string line(1, letter);
    // Kind 5 with condition 2 is 32 + 32 = 64, '@'. Kinds 6 and 7 lie beyond the words kDoWords
    // has for 'D', and 7 beyond kGoWords.
    line += char(32 + kind * 6 + condition);
    line += base96(b.pick(12));
    // Each branch adds exactly three characters, so a label starts at the eighth character of the
    // line whatever the condition.
    switch (condition) {
        case 1:
            line += base96(kKeys[b.pick(4)]) + " ";
            break;
        case 2:
            line += std::string(1, kVars[b.pick(5)]) + base96(b.pick(6));
            break;
        case 3:
        case 4:
            line += std::string(1, kFlags[b.pick(5)]) + "  ";
            break;
        default:
            line += "   ";
            break;
    }
    std::string label = kLabels[b.pick(5)];
    if (letter == 'G' && (kind == 4 || kind == 6)) {
        // A file name follows at a fixed place, so the label is filled up to 12 characters, just
        // the length of "LONGER LABEL".
        label.resize(12, ' ');
        line += label + kFiles[b.pick(3)];
    } else if (kind == 5 || kind == 6) {
        line += label;
    }
    return line;
}

std::string command_line(Bytes& b) {
    switch (b.pick(10)) {
        case 0:
        case 1:
            return kStatements[b.pick(8)];
        case 2:
        case 3:
            return flow_line('G', b);
        case 4:
        case 5:
            return flow_line('D', b);
        case 6:
            return std::string("L") + kLabels[b.pick(5)];
        case 7:
            return b.pick(4) == 0 ? "H" : "R";
        case 8:
            return "p" + base96(b.pick(8));
        default:
            // Kind 4 with condition 0 is character 56, '8', so the line is "D8" and two blanks; it
            // stops after the target, without the three operand characters that flow_line adds.
            return "D" + std::string(1, char(32 + 4 * 6)) + base96(0);  // return
    }
}

// Pages whose header counts mostly match their lines.
std::string build_course(Bytes& b) {
    std::string text = "@MS3.02\n\n\n TXT\n";
    const int pages = 1 + b.pick(6);
    for (int page = 0; page < pages; ++page) {
        const int lines = b.pick(8);
        // The count includes the header line itself, hence lines + 1. One time in 16 an unrelated
        // count from 0 to 11 is taken instead. Used-up bytes land there too: an empty input gives
        // one page with the header "  0@e" and no commands.
        text += header(b.pick(16) == 0 ? b.pick(12) : lines + 1) + "\n";
        for (int i = 0; i < lines; ++i) text += command_line(b) + "\n";
    }
    return text + "  1@\n";
}

struct Write {
    int step;
    int at;
    uint8_t value;
};

// What one command saw: its line and the interpreter's state, or a jump.
struct Seen {
    Pos line;
    Pos page_start;
    int page_number, line_in_page, stop_armed, call_depth, erase_mode, last_key;
    // A command stores -1 and 0 here, a jump its FlowKind and target.
    int flow_kind, flow_target;
    bool operator==(const Seen&) const = default;
};

// Thrown by the observer to end a course that might loop without end; run() turns it into -1.
struct StopRun {};

constexpr size_t kMostCommands = 120;

class Recorder final : public RunObserver {
public:
    Player* player = nullptr;
    std::vector<Write> writes;
    std::vector<Seen> seen;

    void command(const Player& p, Pos line) override {
        // Jumps fill seen as well, so they use up part of this limit.
        if (seen.size() >= kMostCommands) throw StopRun{};
        const InterpState& s = p.interp;
        seen.push_back(Seen{line, s.page_start, s.page_number, s.line_in_page, s.stop_armed,
                            s.call_depth, s.erase_mode, s.last_key, -1, 0});
        // The record is pushed first, so step 1 writes after the first record and step 0 never
        // does. A step whose record is a jump makes no write, as flow() does not look at them. The
        // Player passed in is const, hence the recorder's own pointer.
        for (const Write& w : writes) {
            if (w.step == int(seen.size()) && p.course.text_end > 0)
                player->course.set(Pos(w.at) % p.course.text_end, w.value);
        }
    }
    void flow(const Player& p, FlowKind kind, int target) override {
        const InterpState& s = p.interp;
        seen.push_back(Seen{s.current_line, s.page_start, s.page_number, s.line_in_page,
                            s.stop_armed, s.call_depth, s.erase_mode, s.last_key, int(kind),
                            target});
    }
};

// A player of its own for each way of running, kept between inputs.
struct FlowRig {
    // The player and the recorder keep each other's addresses and the player is given the
    // buffer's, so the rig must stay where it was built and the buffer must keep its size.
    explicit FlowRig(bool decoded) : machine(fuzz_config(), host), player(machine) {
        files.add_folder(kFuzzDriveC);
        machine.dos.mount('C', kFuzzDriveC);
        machine.dos.set_current_drive('C');
        buffer.assign(CourseText::kCapacity, 0);
        attach_course_buffer(player, buffer.data());
        player.compiled.enabled = decoded;
        player.observer = &recorder;
        recorder.player = &player;
    }

    int run(const std::string& text, const std::string& next, int key,
            const std::vector<Write>& writes) {
        files.add_file(std::string(kFuzzDriveC) + "/NEXT.VRC", next);
        std::fill(buffer.begin(), buffer.end(), 0);
        // transform checks no bound, so the text must fit in kCapacity; build_course makes at most
        // six pages of seven commands. The zero fill before it removes what a longer course left
        // behind.
        std::transform(text.begin(), text.end(), buffer.begin(),
                       [](char c) { return c == '\n' ? 0 : uint8_t(c); });
        player.course.touch();
        player.course.text_end = Pos(text.size());
        player.shell.use_course_mode = false;
        player.shell.course_path = "C:\\FUZZ.VRC";
        player.shell.course_mask = "C:\\*.VRC";
        player.shell.course_dir = "C:\\";
        player.vars = VarStore{};
        player.interp = InterpState{};
        reset_interpreter(player);
        // Set after the fresh InterpState is assigned, which would overwrite the key.
        player.interp.last_key = uint16_t(key);
        machine.clock.set_us(0);
        host.set_time_limit_ms(100000);
        recorder.writes = writes;
        recorder.seen.clear();
        try {
            return run_course(player);
        } catch (const StopRun&) {
            return -1;
        } catch (const TimeLimitReached&) {
            return -2;
        }
    }

    // The host takes files, the machine takes the host and the player takes the machine, so they
    // must be declared in this order.
    MemoryFiles files;
    VirtualHost host{files};
    Machine machine;
    Player player;
    std::vector<uint8_t> buffer;
    Recorder recorder;
};

bool same_vars(const VarStore& a, const VarStore& b) {
    for (size_t i = 0; i < 26; ++i) {
        // Compares bits, not values: a NaN equals the same NaN, and 0.0 differs from -0.0.
        if (std::memcmp(&a.numeric_vars[i], &b.numeric_vars[i], sizeof(double)) != 0 ||
            a.flag_vars[i] != b.flag_vars[i] || a.string_vars[i].view() != b.string_vars[i].view())
            return false;
    }
    return true;
}

}  // namespace

std::string flow_difference(const uint8_t* data, size_t size, std::string& course) {
    Bytes b(data, size);
    course = build_course(b);
    const std::string next = build_course(b);
    const int key = kKeys[b.pick(4)];
    std::vector<Write> writes;
    for (int n = b.pick(4); n > 0; --n) {
        const int step = b.pick(64);
        const int at = b.next() << 8 | b.next();
        writes.push_back(Write{step, at, kWrites[b.pick(int(std::size(kWrites)))]});
    }

    static FlowRig* const decoded = new FlowRig(true);
    static FlowRig* const reference = new FlowRig(false);
    const int r1 = decoded->run(course, next, key, writes);
    const int r2 = reference->run(course, next, key, writes);
    if (r1 != r2) return "result";
    if (decoded->recorder.seen != reference->recorder.seen) return "lines reached";
    const InterpState& s1 = decoded->player.interp;
    const InterpState& s2 = reference->player.interp;
    if (s1.current_line != s2.current_line || s1.page_start != s2.page_start ||
        s1.page_number != s2.page_number || s1.line_in_page != s2.line_in_page ||
        s1.stop_armed != s2.stop_armed || s1.call_depth != s2.call_depth ||
        s1.pace_delay != s2.pace_delay || s1.last_key != s2.last_key)
        return "interpreter state";
    if (!same_vars(decoded->player.vars, reference->player.vars)) return "variables";
    if (decoded->buffer != reference->buffer) return "course text";
    return "";
}

}  // namespace vorlane

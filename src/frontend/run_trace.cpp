/*
 * Writes a run's events as lines of text while they happen. Commands go straight to the stream and
 * may stay in its buffer; the marks for other events are flushed at once, and so is the stream
 * when the learner is waited for. Line places come from a table built when a course file is read,
 * so that event has to precede the course's commands.
 */
#include "frontend/run_trace.h"

#include <string>

#include "course/course_format.h"
#include "platform/cp437.h"
#include "player/player.h"

namespace vorlane {

namespace {

unsigned long long now_ms(const Player& p) {
    return static_cast<unsigned long long>(p.m.clock.now_us() / 1000);
}

}  // namespace

const char* file_kind_name(FileKind kind) {
    // Indexed by the enum's value, so the order here must be FileKind's.
    static constexpr const char* kNames[] = {"course", "picture", "font", "variables"};
    return kNames[size_t(kind)];
}

const char* file_use_name(FileUse use) {
    // The same holds for FileUse.
    static constexpr const char* kNames[] = {"read", "missing", "written", "not-written"};
    return kNames[size_t(use)];
}

std::string full_dos_name(const Player& p, std::string_view path) {
    const std::string full = p.m.dos.full_path(path);
    return cp437_to_utf8(full.empty() ? path : std::string_view(full));
}

std::string_view font_name(std::string_view field) {
    // The length 2 is given so that the zero byte counts as a blank too. Without either, the whole
    // field is the name; BIG followed by two zero bytes gives BIG.
    const size_t blank = field.find_first_of(std::string_view(" \0", 2));
    return field.substr(0, blank);
}

void RunTrace::command(const Player& p, Pos line) {
    const LinePlace at = lines_.at(line);
    const std::string text = disassemble_line(p.course.text_from(line));
    std::fprintf(out_, "%8llu p%d.%d @%d  %s\n", now_ms(p), at.page, at.line, at.source,
                 text.c_str());
}

void RunTrace::mark(const Player& p, const char* what, const std::string& detail) {
    std::fprintf(out_, "%8llu %s%s%s\n", now_ms(p), what, detail.empty() ? "" : " ",
                 detail.c_str());
    // Carries the command lines before it out to the file as well.
    std::fflush(out_);
}

void RunTrace::unknown_command(const Player& p, Pos line) {
    const LinePlace at = lines_.at(line);
    mark(p, "!! unknown command",
         "p" + std::to_string(at.page) + "." + std::to_string(at.line) + " @" +
             std::to_string(at.source));
}

void RunTrace::flow(const Player& p, FlowKind kind, int target) {
    const std::string n = std::to_string(target);
    switch (kind) {
        case FlowKind::Line:
            return mark(p, ">> line", n);
        case FlowKind::Page:
            return mark(p, ">> page", n);
        case FlowKind::Call:
            return mark(p, ">> call", n);
        case FlowKind::Return:
            return mark(p, "<< return", "");
        case FlowKind::Course:
            // The target is not used here: the path comes from the shell as it stands at this
            // moment.
            return mark(p, ">> course", full_dos_name(p, p.shell.course_path));
        case FlowKind::End:
            return mark(p, ">> end", "");
    }
}

void RunTrace::file(const Player& p, FileKind kind, std::string_view path, FileUse use) {
    // Built only from a course that was read; a missing one leaves the old table in place.
    if (kind == FileKind::Course && use == FileUse::Read) lines_.build(p, path);
    mark(p, "..",
         std::string(file_kind_name(kind)) + " " + full_dos_name(p, path) + " " +
             file_use_name(use));
}

void RunTrace::picture_not_shown(const Player& p, std::string_view path, std::string_view why) {
    mark(p, "..", "picture " + full_dos_name(p, path) + " not shown: " + std::string(why));
}

void RunTrace::font_fallback(const Player& p, std::string_view wanted, std::string_view used) {
    mark(p, "..",
         "font " + cp437_to_utf8(font_name(wanted)) + " replaced by " +
             cp437_to_utf8(font_name(used)));
}

void RunTrace::learner_waits(const Player&) {
    std::fflush(out_);
}

void RunTrace::alert(const Player& p, std::string_view text) {
    mark(p, "!! alert", cp437_to_utf8(text));
}

}  // namespace vorlane

#pragma once
// What a host may watch of a run: every command line, pages, waits for the learner,
// jumps, files looked for, alerts. The host installs one observer in the Player
// (null when nothing asked for it); the player only calls it, never depends on it.
//
// The per-command call costs one predictable branch when no observer is installed,
// and nothing when the build leaves it out (VORLANE_TRACE off).
#include <cstdint>
#include <string_view>

#include "player/interp_state.h"

#ifndef VORLANE_TRACE
#define VORLANE_TRACE 1
#endif

namespace vorlane {

struct Player;

constexpr bool kTraceCommands = VORLANE_TRACE != 0;

enum class FileKind { Course, Picture, Font, Variables };
enum class FileUse { Read, Missing, Written, NotWritten };
// How the course left its straight way: a jump within the page, to another page, a
// page call and its return, another course, the end of the course.
enum class FlowKind { Line, Page, Call, Return, Course, End };

// A run of text as the player lays it out: one screen line of a 'W' text, or the part
// of it that is an input field (between the bytes 0x10 and 0x11), or what the learner
// typed into a field. Typing is told when the learner starts to type into a field
// (its text empty, its box where the pen stands) and as a Field once typing ends.
enum class TextKind : uint8_t { Text, Field, Typing };
struct TextRun {
    TextKind kind = TextKind::Text;
    Pos source = 0;         // the 'W' line (or a button's action) the text comes from
    std::string_view text;  // code page 437, without the field's start and end bytes
    int x0 = 0, y0 = 0;     // pixels, both corners included; x1 < x0 when nothing
    int x1 = 0, y1 = 0;     // was drawn
    int colour = 0;         // logical colours of the text and of what lies beneath it
    int under = 0;
    bool xor_mode = false;  // drawn in XOR: drawn again in the same place, it is gone
    // Drawn in the pixel value beneath it (erase mode, or a colour equal to the
    // background): it removes the same text from the same place.
    bool erasing = false;
};

class RunObserver {
public:
    virtual ~RunObserver() = default;
    // Before a command line runs (only with VORLANE_TRACE).
    virtual void command(const Player&, Pos) {}
    // A command line whose letter no command has.
    virtual void unknown_command(const Player&, Pos) {}
    // A page begins, before its screen is cleared: the last page is still shown.
    virtual void page_begins(const Player&, Pos) {}
    // The course waits for a key, a click or typing.
    virtual void learner_waits(const Player&) {}
    // target: a line index, a page number, 0 where none applies.
    virtual void flow(const Player&, FlowKind, int) {}
    // A file the course read, wrote or looked for (a DOS path).
    virtual void file(const Player&, FileKind, std::string_view, FileUse) {}
    // A picture that was read but does not show as its file means it, and why.
    virtual void picture_not_shown(const Player&, std::string_view, std::string_view) {}
    // A font that was not found, and the one used instead.
    virtual void font_fallback(const Player&, std::string_view, std::string_view) {}
    // An alert's text lines (code page 437).
    virtual void alert(const Player&, std::string_view) {}
    // Text drawn (only with an observer; its text lives as long as the call).
    virtual void text_drawn(const Player&, const TextRun&) {}
    // An area drawn over solid (a filled box, a picture, a clear screen): pixels,
    // both corners included.
    virtual void area_covered(const Player&, int, int, int, int) {}
    // The whole screen was copied into the screen store (stored) or back from it.
    virtual void screen_copied(const Player&, bool) {}
    // The player ends, its last screen still shown.
    virtual void run_ends(const Player&) {}
};

}  // namespace vorlane

#include "devices/melodies.h"
#include "course/descriptions.h"
#include "course/field_access.h"

#include <algorithm>

#include "devices/commands.h"
#include "player/player.h"

namespace vorlane {
namespace {

// Eighth octave, semitones above C.
constexpr int kNoteHz[12] = {4186, 4435, 4699, 4978, 5274, 5588,
                             5920, 6272, 6645, 7040, 7459, 7902};
// Semitone index of the letters A to G.
constexpr int kLetterIndex[7] = {9, 11, 0, 2, 4, 5, 7};

constexpr int16_t kInaudibleHz = 32767;

// A '-' after C or a '+' after B step into the neighbouring octave; octaves outside
// the table sound as its lowest or highest octave.
int16_t note_hz(int index, int octave) {
    if (index < 0) {
        index += 12;
        --octave;
    } else if (index > 11) {
        index -= 12;
        ++octave;
    }
    return int16_t(kNoteHz[index] >> (8 - std::clamp(octave, 0, 8)));
}

// (tempo / length) * 16 ms; a length of 0 counts as 1 and the result is held to what
// the 16-bit tone routine takes.
int16_t note_ms(int tempo, int length) {
    long ms = long(tempo / (length ? length : 1)) * 16;
    return int16_t(std::clamp<long>(ms, -32768, 32767));
}

struct Melody {
    Player& p;
    int tempo;
    int octave = 4;
    int length = 8;
    // The current note or pause, which 'M' repeats.
    enum class Kind { None, Note, Pause } kind = Kind::None;
    int note = 0;
    int pause_length = 0;

    void play_note() { tone(p, note_hz(note, octave), note_ms(tempo, length)); }
    void play_pause() { tone(p, kInaudibleHz, note_ms(tempo, pause_length)); }
};

// 'L' and 'P' take exactly two characters: a blank and a digit, or two digits.
int two_digit_value(const Player& p, Pos at) {
    auto digit = [&](Pos q) {
        uint8_t c = p.course.at(q);
        return c >= '0' && c <= '9' ? c - '0' : 0;
    };
    return digit(at) * 10 + digit(at + 1);
}

// The sharp and flat signs right after a note letter or 'M'.
int accidentals(const Player& p, Pos& q) {
    int shift = 0;
    if (p.course.at(q) == '+') {
        ++shift;
        ++q;
    }
    if (p.course.at(q) == '-') {
        --shift;
        ++q;
    }
    return shift;
}

}  // namespace

void tone(Player& p, int16_t hz, int16_t ms) {
    Machine& m = p.m;
    // 1193280 rather than the timer's true 1193182: the old routine's constant.
    uint32_t divisor = hz > 0 ? 1193280u / uint32_t(hz) : 65535u;
    divisor = std::clamp<uint32_t>(divisor, 1, 65535);
    m.out8(0x43, 0xB6);
    m.out8(0x42, uint8_t(divisor));
    m.out8(0x42, uint8_t(divisor >> 8));
    uint8_t kept = m.in8(0x61);
    m.out8(0x61, kept | 3);
    int32_t end = m.bios.clock_ms() + ms;
    while (m.bios.clock_ms() < end) {
    }
    m.out8(0x61, kept);
}

Result cmd_melody(Player& p, Pos line) {
    Melody mel{p, read(p.course, line, fields::melody::tempo)};
    Pos q = where(line, fields::melody::tune);
    for (uint8_t c; (c = p.course.at(q)) != 0;) {
        ++q;
        if (c >= 'A' && c <= 'G') {
            mel.note = kLetterIndex[c - 'A'];
            mel.note += accidentals(p, q);
            mel.kind = Melody::Kind::Note;
            mel.play_note();
        } else if (c == 'M') {
            int shift = accidentals(p, q);
            if (mel.kind == Melody::Kind::Note) {
                mel.note += shift;
                mel.play_note();
            } else if (mel.kind == Melody::Kind::Pause) {
                mel.play_pause();
            }
        } else if (c == 'L' || c == 'P') {
            int value = two_digit_value(p, q);
            // Both characters belong to the command, but never past the line's end.
            for (int i = 0; i < 2 && p.course.at(q) != 0; ++i) ++q;
            if (c == 'L') {
                mel.length = value;
                mel.kind = Melody::Kind::None;
            } else {
                mel.pause_length = value;
                mel.kind = Melody::Kind::Pause;
                mel.play_pause();
            }
        } else {
            if (c == '<') --mel.octave;
            if (c == '>') ++mel.octave;
            mel.kind = Melody::Kind::None;
        }
    }
    return Result::GoOn;
}

}  // namespace vorlane

#pragma once
// The course text in the course buffer: NUL-terminated lines, writable in place.
// Every read of a fixed-offset field goes through at(), which gives 0 outside the
// buffer, so a short or damaged line never reads or writes outside it.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vorlane {

using Pos = uint32_t;  // a position (offset) in the course text

// A command line begins with its command letter, an ASCII letter.
inline bool is_command_letter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

class CourseText {
public:
    static constexpr uint32_t kCapacity = 65280;

    void attach(uint8_t* buffer) {
        base_ = buffer;
        touch();
    }
    const uint8_t* data() const { return base_; }
    // The buffer for writing in bulk; counts as a change of the text.
    uint8_t* writable() {
        touch();
        return base_;
    }

    uint8_t at(Pos p) const { return (base_ && p < kCapacity) ? base_[p] : 0; }
    // The last byte stays the terminating NUL.
    void set(Pos p, uint8_t v) {
        if (base_ && p < kCapacity - 1 && base_[p] != v) {
            base_[p] = v;
            touch();
        }
    }

    // Bumped by every change of the text, so that whatever was derived from it (the
    // compiled statements, the line index) can tell that it is out of date.
    uint32_t generation() const { return generation_; }
    void touch() { ++generation_; }

    Pos next_line(Pos p) const {
        // Lines are short: look at a few words here before searching the buffer. The
        // lowest byte flagged in `zero` is the first NUL (bytes are little-endian).
        if (base_ && p < kCapacity - kNearBytes) {
            for (Pos i = 0; i < kNearBytes; i += 8) {
                uint64_t w;
                std::memcpy(&w, base_ + p + i, sizeof w);
                const uint64_t zero = (w - 0x0101010101010101u) & ~w & 0x8080808080808080u;
                if (zero) return p + i + Pos(__builtin_ctzll(zero) >> 3) + 1;
            }
        }
        return next_line_far(p);
    }
    Pos prev_line(Pos p) const;
    // Leading decimal number of a page header (blanks, sign, digits; 0 without digits).
    int leading_number(Pos p) const;
    bool is_command(Pos p) const { return is_command_letter(at(p)); }  // begins with a letter
    // The bytes from p to the end of its line.
    std::string text_from(Pos p) const;
    std::string_view view_from(Pos p) const;
    uint32_t line_length(Pos p) const;

    uint32_t text_end = 0;

private:
    static constexpr Pos kNearBytes = 48;
    Pos next_line_far(Pos p) const;

    uint8_t* base_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace vorlane

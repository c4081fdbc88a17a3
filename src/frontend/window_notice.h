#pragma once
// Short notices of the window's own (paused, a screenshot written, the sound off),
// drawn over a copy of the picture in the 8x16 text-mode font, at the top left,
// never into video memory.
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

class Notices {
public:
    static constexpr uint64_t kShowUs = 2000000;  // how long a passing notice stays

    // A passing notice from now_us on (real time), replacing the previous one.
    void show(const std::string& text, uint64_t now_us);
    // A notice that stays (pause, fast forward) until held again; "" ends it.
    void hold(const std::string& text) { held_ = text; }
    // What to draw at now_us: the held notice first, then the passing one.
    std::vector<std::string> lines(uint64_t now_us) const;

private:
    std::string held_, passing_;
    uint64_t passing_until_us_ = 0;
};

// The text in lines of at most `columns` characters, broken at blanks (a word longer
// than a line is cut).
std::vector<std::string> wrap_notice(const std::string& text, size_t columns);

// The lines that show a failed start on a 640-pixel picture: the reason wrapped,
// then how the window closes.
std::vector<std::string> failure_notice(const std::string& reason, uint64_t closes_after_s);

// Draws the lines in a framed box into an RGB picture of w x h. font: 256 glyphs of
// 16 rows, bit 7 leftmost. UTF-8 text; characters code page 437 lacks show as '?'.
void draw_notice(std::vector<uint8_t>& rgb, int w, int h, const std::vector<std::string>& lines,
                 const uint8_t* font);

}  // namespace vorlane

/*
 * Keeps the window's notices and paints lines of text into an RGB picture. Notices holds one
 * standing text and one that expires by the caller's clock, and lines() gives those due now.
 * draw_notice turns each line from UTF-8 into code page 437 bytes, sizes a box by the longest one
 * and sets glyph pixels inside it. wrap_notice breaks text beforehand, since drawing cuts long
 * lines and never wraps them.
 */
#include "frontend/window_notice.h"

#include <algorithm>
#include <cstring>

#include "frontend/key_map.h"

namespace vorlane {

namespace {

constexpr int kMargin = 8, kPad = 4, kGlyphW = 8, kGlyphH = 16;
constexpr size_t kLongest = 80;  // characters a line shows

// UTF-8 to code page 437 bytes; a byte sequence that is no character counts as one.
std::vector<uint8_t> cp437_text(const std::string& utf8) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < utf8.size();) {
        uint8_t b = uint8_t(utf8[i]);
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // The lead byte's payload bits come first and each continuation byte adds six: C3 A9 gives
        // 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + size_t(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            uint8_t c = uint8_t(utf8[i + size_t(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = cp << 6 | (c & 0x3F);
        }
        // Only one byte is skipped, so a good character right behind a broken sequence is still
        // decoded.
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        uint8_t code = cp < 0x80 ? uint8_t(cp) : cp437_from_unicode(cp);
        // Control codes such as a newline also become '?', since the notice has no use for their
        // glyphs.
        out.push_back(code >= 0x20 ? code : '?');
        i += size_t(extra) + 1;
    }
    return out;
}

// Fills the half-open rectangle with one grey value. Clipping comes first so that no offset leaves
// the picture; in a very narrow one x1 can end up left of x0, which the width test catches.
void fill(std::vector<uint8_t>& rgb, int w, int h, int x0, int y0, int x1, int y1, uint8_t v) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, w), y1 = std::min(y1, h);
    for (int y = y0; y < y1; ++y)
        if (x1 > x0) std::memset(&rgb[(size_t(y) * w + x0) * 3], v, size_t(x1 - x0) * 3);
}

}  // namespace

std::vector<std::string> wrap_notice(const std::string& text, size_t columns) {
    // Characters, not bytes: a UTF-8 sequence counts once.
    auto length = [](const std::string& s) {
        size_t n = 0;
        for (char c : s) n += (uint8_t(c) & 0xC0) != 0x80;
        return n;
    };
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        // The 1 is the joining blank: at 10 columns "hello" and "world" need 11, so "world" starts
        // a new line.
        if (!line.empty() && length(line) + 1 + length(word) > columns) {
            lines.push_back(line);
            line.clear();
        }
        // Here line is empty, because a word this long has just flushed it, so the pieces keep
        // their order. columns must be at least 1, or the word would never get shorter. The last
        // piece stays in word and can share its line with the next word.
        while (length(word) > columns) {
            size_t cut = 0;
            for (size_t n = 0; cut < word.size() && n < columns; ++cut)
                n += (uint8_t(word[cut]) & 0xC0) != 0x80;
            while (cut < word.size() && (uint8_t(word[cut]) & 0xC0) == 0x80) ++cut;
            lines.push_back(word.substr(0, cut));
            word = word.substr(cut);
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // Empty text still gives one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> failure_notice(const std::string& reason, uint64_t closes_after_s) {
    // 76 characters take 608 pixels; with 8 of padding, the margin of 8 and the frame the box ends
    // at 625, while 80 characters would run past 640.
    constexpr size_t kColumns = 76;  // of the 80 a 640-pixel picture holds, with the frame
    std::vector<std::string> lines = wrap_notice(reason, kColumns);
    lines.push_back("");
    lines.push_back("A key or a click closes the window (it closes by itself in " +
                    std::to_string(closes_after_s) + " s).");
    return lines;
}

void Notices::show(const std::string& text, uint64_t now_us) {
    passing_ = text;
    passing_until_us_ = now_us + kShowUs;
}

std::vector<std::string> Notices::lines(uint64_t now_us) const {
    std::vector<std::string> out;
    if (!held_.empty()) out.push_back(held_);
    // An expired text is not erased, only left out; now_us must come from the same clock as in
    // show().
    if (!passing_.empty() && now_us < passing_until_us_) out.push_back(passing_);
    return out;
}

void draw_notice(std::vector<uint8_t>& rgb, int w, int h, const std::vector<std::string>& lines,
                 const uint8_t* font) {
    if (lines.empty() || w <= 0 || h <= 0 || rgb.size() < size_t(w) * h * 3) return;
    std::vector<std::vector<uint8_t>> text;
    size_t widest = 0;
    for (const std::string& line : lines) {
        text.push_back(cp437_text(line));
        if (text.back().size() > kLongest) text.back().resize(kLongest);
        widest = std::max(widest, text.back().size());
    }
    int box_w = int(widest) * kGlyphW + 2 * kPad;
    int box_h = int(text.size()) * kGlyphH + 2 * kPad;
    int x0 = kMargin, y0 = kMargin;
    // White one pixel larger on each side, then black over it, leaves a one-pixel border.
    fill(rgb, w, h, x0 - 1, y0 - 1, x0 + box_w + 1, y0 + box_h + 1, 0xFF);  // the frame
    fill(rgb, w, h, x0, y0, x0 + box_w, y0 + box_h, 0x00);
    for (size_t row = 0; row < text.size(); ++row) {
        int ty = y0 + kPad + int(row) * kGlyphH;
        for (size_t col = 0; col < text[row].size(); ++col) {
            int tx = x0 + kPad + int(col) * kGlyphW;
            // A glyph that would cross the right edge is dropped whole, because its pixels would
            // land at the start of the next picture row; at the bottom, glyphs are cut row by row.
            if (tx + kGlyphW > w) break;
            const uint8_t* glyph = font + size_t(text[row][col]) * kGlyphH;
            for (int gy = 0; gy < kGlyphH && ty + gy < h; ++gy)
                for (int gx = 0; gx < kGlyphW; ++gx)
                    if (glyph[gy] >> (7 - gx) & 1)
                        std::memset(&rgb[(size_t(ty + gy) * w + tx + gx) * 3], 0xFF, 3);
        }
    }
}

}  // namespace vorlane

#include "course/stamp_recovery.h"

#include <array>

namespace vorlane {
namespace {

constexpr int kHeaderLines = 4;
// More key candidates than this mean the file is too short to tell them apart.
constexpr size_t kMostCandidates = size_t(1) << 16;
// Bytes all candidates together may read: a file made to keep many keys alive for
// long cannot hold the search up for more than a moment.
constexpr size_t kMostBytesRead = size_t(1) << 26;

// Bytes that can stand in a course's text; line feeds end lines.
bool text_byte(uint8_t c) {
    return c >= 32 || c == '\t' || c == '\n' || c == '\r' || c == 0x10 || c == 0x11;
}

bool is_letter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes read through a key (all zero for plain bytes).
class KeyedBytes {
public:
    KeyedBytes(const std::vector<uint8_t>& b, const uint8_t key[4]) : b_(b), key_(key) {}
    size_t size() const { return b_.size(); }
    uint8_t operator[](size_t i) const { return uint8_t(b_[i] ^ key_[i & 3]); }

private:
    const std::vector<uint8_t>& b_;
    const uint8_t* key_;
};

// The number a page header begins with, as the player reads it; 0 without digits.
long leading_number(const KeyedBytes& b, size_t at, size_t end) {
    while (at < end && b[at] == ' ') ++at;
    bool negative = at < end && b[at] == '-';
    if (at < end && (b[at] == '-' || b[at] == '+')) ++at;
    long n = 0;
    while (at < end && b[at] >= '0' && b[at] <= '9' && n < 100000) n = n * 10 + (b[at++] - '0');
    return negative ? -n : n;
}

// One pass that stops at the first thing that is no course, so that a wrong key
// costs a few lines only. `counts_match` tells whether every page header counts
// the lines of its page.
bool course_shape(const KeyedBytes& b, bool* counts_match = nullptr, size_t* budget = nullptr) {
    if (b.size() == 0 || b[0] != '@') return false;
    size_t at = 0;
    int line = 0;
    bool in_page = false;
    long count = 0, extent = 0;
    if (counts_match) *counts_match = true;
    while (at < b.size()) {
        size_t end = at;
        for (; end < b.size(); ++end) {
            uint8_t c = b[end];
            if (c == '\n') break;
            if (!text_byte(c) || (c == '\r' && (end + 1 == b.size() || b[end + 1] != '\n')))
                return false;
        }
        if (budget) {
            const size_t read = end - at + 1;
            if (read > *budget) return *budget = 0, false;
            *budget -= read;
        }
        if (line >= kHeaderLines) {
            if (at < end && is_letter(b[at])) {
                if (!in_page) return false;  // a command line before the first page
                ++extent;
            } else {
                long n = leading_number(b, at, end);
                if (counts_match && in_page && count != extent) *counts_match = false;
                if (n == 1) return true;  // the end marker: nothing after it is read
                if (n < 2) return false;  // no page header
                in_page = true;
                count = n;
                extent = 1;
            }
        }
        ++line;
        at = end + 1;
    }
    return false;  // no end marker
}

}  // namespace

bool reads_as_course(const std::vector<uint8_t>& b) {
    const uint8_t none[4] = {0, 0, 0, 0};
    return course_shape(KeyedBytes(b, none));
}

bool valid_stamp(DosStamp s) {
    int month = (s.date >> 5) & 15, day = s.date & 31;
    int hour = s.time >> 11, minute = (s.time >> 5) & 63, seconds = (s.time & 31) * 2;
    return month >= 1 && month <= 12 && day >= 1 && hour < 24 && minute < 60 && seconds < 60;
}

std::vector<DosStamp> recover_stamps(const std::vector<uint8_t>& scrambled) {
    std::vector<DosStamp> found;
    if (scrambled.size() < 8) return found;
    using Keys = std::array<std::vector<uint8_t>, 4>;
    // Each key byte on its own: those that turn all of its bytes into text.
    Keys keys;
    for (size_t j = 0; j < 4; ++j) {
        for (int k = 0; k < 256; ++k) {
            if (j == 0 && (scrambled[0] ^ k) != '@') continue;
            bool text = true;
            for (size_t i = j; i < scrambled.size() && text; i += 4)
                text = text_byte(uint8_t(scrambled[i] ^ k));
            if (text) keys[j].push_back(uint8_t(k));
        }
    }
    // Those that also give the known version line ("@MS3.02": bytes 1 to 6 belong to
    // key bytes 1, 2, 3, 0, 1, 2) leave few keys to try, and they are tried first.
    auto is_digit = [](int c) { return c >= '0' && c <= '9'; };
    auto is_mark = [](int c) { return c > ' ' && c < 127; };
    auto plain = [&](size_t i, uint8_t k) { return int(scrambled[i] ^ k); };
    Keys versioned;
    for (size_t j = 0; j < 4; ++j)
        for (uint8_t k : keys[j]) {
            const bool fits = j == 0   ? plain(4, k) == '.'
                              : j == 3 ? is_digit(plain(3, k))
                                       : is_mark(plain(j, k)) && is_digit(plain(j + 4, k));
            if (fits) versioned[j].push_back(k);
        }
    // Of the keys that give a course, a short file may leave several: those whose page
    // headers count their lines win.
    size_t budget = kMostBytesRead;
    for (const Keys* set : {&versioned, &keys}) {
        size_t combinations = 1;
        for (const auto& k : *set) combinations *= k.size();
        if (combinations == 0 || combinations > kMostCandidates) continue;
        int best = -1;
        for (uint8_t k0 : (*set)[0])
            for (uint8_t k1 : (*set)[1])
                for (uint8_t k2 : (*set)[2])
                    for (uint8_t k3 : (*set)[3]) {
                        DosStamp s;
                        s.date = uint16_t(k1 << 8 | k0);
                        s.time = uint16_t(k3 << 8 | k2);
                        const uint8_t key[4] = {k0, k1, k2, k3};
                        bool counts = false;
                        if (!valid_stamp(s) ||
                            !course_shape(KeyedBytes(scrambled, key), &counts, &budget))
                            continue;
                        if (int(counts) > best) found.clear(), best = counts;
                        if (int(counts) == best) found.push_back(s);
                    }
        if (!found.empty()) break;
    }
    if (budget == 0) found.clear();  // not every key was tried: none can be trusted
    return found;
}

StampFit stamp_fit(const std::vector<uint8_t>& bytes, DosStamp stamp,
                   std::vector<DosStamp>* found) {
    if (!bytes.empty() && bytes[0] == '@') return StampFit::Plain;
    std::vector<uint8_t> plain = bytes;
    scramble_bytes(plain, stamp);
    if (plain.empty() || plain[0] != '@') {
        if (found) *found = recover_stamps(bytes);
        return StampFit::DoesNotFit;
    }
    if (reads_as_course(plain)) return StampFit::Fits;
    // The player reads it; whether that is the course or noise, only another key
    // that gives a whole course can tell.
    std::vector<DosStamp> others = recover_stamps(bytes);
    const bool another = !others.empty();
    if (found) *found = std::move(others);
    return another ? StampFit::Garbled : StampFit::Fits;
}

}  // namespace vorlane

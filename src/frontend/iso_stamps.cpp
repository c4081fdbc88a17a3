/*
 * Finds the primary volume descriptor of a disc image and walks the directory tree under it,
 * noting for each dated record its UTC time and its offset from UTC. One Image serves the whole
 * walk, so its byte budget and record count limit the total work and not just one directory. A
 * failed read or a malformed record ends only the directory at hand, and what was gathered before
 * it is still returned.
 */
#include "frontend/iso_stamps.h"

#include <stdio.h>
#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/dos.h"

namespace vorlane {

namespace {

constexpr uint64_t kSector = 2048;
constexpr uint64_t kFirstDescriptor = 16;
constexpr int kMostDescriptors = 32;
constexpr size_t kMostRecords = 1 << 17;
constexpr uint64_t kLargestDirectory = uint64_t(16) << 20;
constexpr int kDeepest = 16;
constexpr uint64_t kMostBytes = uint64_t(64) << 20;  // read in all, hostile loops too

struct Image {
    std::unique_ptr<FILE, int (*)(FILE*)> f{nullptr, &std::fclose};
    uint64_t budget = kMostBytes;
    size_t records = 0;
    bool read(uint64_t at, uint64_t count, std::vector<uint8_t>& out) {
        // The budget is checked before the buffer is sized, so a huge length taken from the image
        // allocates nothing.
        if (count > budget) return false;
        budget -= count;
        out.assign(count, 0);
        return f && ::fseeko(f.get(), off_t(at), SEEK_SET) == 0 &&
               std::fread(out.data(), 1, count, f.get()) == count;
    }
};

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A record's 7-byte date: years since 1900, month, day, hour, minute, second, and
// the offset from UTC in quarter hours.
void note_date(const uint8_t* d, std::map<int64_t, int32_t>& out) {
    const int offset = int(int8_t(d[6]));
    if (offset < -48 || offset > 52) return;
    CivilTime t{1900 + d[0], d[1], d[2], d[3], d[4], d[5]};
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return;
    const int32_t seconds = offset * 15 * 60;
    // With d[6] = 8 the offset is 7200 s, so a record at 14:00 is keyed by 12:00 UTC. emplace
    // keeps the first offset when two records share a UTC time.
    out.emplace(civil_seconds(t) - seconds, seconds);
}

void walk(Image& image, uint64_t extent, uint64_t length, int depth,
          std::map<int64_t, int32_t>& out) {
    size_t& records = image.records;
    std::vector<uint8_t> dir;
    if (depth > kDeepest || length > kLargestDirectory || !image.read(extent * kSector, length, dir))
        return;
    for (size_t at = 0; at < dir.size() && records < kMostRecords;) {
        const size_t len = dir[at];
        if (len == 0) {  // records do not cross sectors: on to the next one
            // Padding met at byte 2000 moves on to 2048.
            at = (at / kSector + 1) * kSector;
            continue;
        }
        // A record has 33 fixed bytes and at least one of name, so r[33] below is inside it.
        if (len < 34 || at + len > dir.size()) break;
        const uint8_t* r = &dir[at];
        ++records;
        note_date(r + 18, out);
        const bool folder = (r[25] & 2) != 0;
        // The one-byte names 0 and 1 are the directory itself and its parent; following them would
        // walk in circles.
        const bool self_or_parent = r[32] == 1 && (r[33] == 0 || r[33] == 1);
        if (folder && !self_or_parent) walk(image, le32(r + 2), le32(r + 10), depth + 1, out);
        at += len;
    }
}

}  // namespace

std::map<int64_t, int32_t> iso_record_offsets(const std::string& image_path) {
    std::map<int64_t, int32_t> out;
    Image image;
    image.f.reset(std::fopen(image_path.c_str(), "rb"));
    std::vector<uint8_t> d;
    for (int i = 0; i < kMostDescriptors; ++i) {
        if (!image.read((kFirstDescriptor + uint64_t(i)) * kSector, kSector, d)) break;
        if (d[1] != 'C' || d[2] != 'D' || d[3] != '0' || d[4] != '0' || d[5] != '1') break;
        if (d[0] == 255) break;  // the set's terminator
        if (d[0] != 1) continue;  // only the primary volume's records
        const uint8_t* root = &d[156];
        walk(image, le32(root + 2), le32(root + 10), 0, out);
        break;
    }
    return out;
}

}  // namespace vorlane

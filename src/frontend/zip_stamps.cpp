/*
 * Reads a zip's central directory directly and maps each entry name to its DOS time. It searches
 * the file's tail for the end record, takes the directory's place and size from there, loads it in
 * one piece and walks its records. Each length from the file is checked against the bytes at hand
 * before it is used. A failure before the walk gives an empty map; a bad record ends the walk and
 * keeps the entries already read.
 */
#include "frontend/zip_stamps.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace vorlane {

namespace {

constexpr uint32_t kEndRecord = 0x06054b50;
constexpr uint32_t kDirectoryRecord = 0x02014b50;
constexpr size_t kEndSize = 22;
constexpr size_t kLongestComment = 0xFFFF;
constexpr size_t kRecordSize = 46;
constexpr uint64_t kLargestDirectory = uint64_t(16) << 20;

uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool read_at(FILE* f, uint64_t at, size_t count, std::vector<uint8_t>& out) {
    out.assign(count, 0);
    return ::fseeko(f, off_t(at), SEEK_SET) == 0 && std::fread(out.data(), 1, count, f) == count;
}

// Date 0x5821 is 44, 1, 1, so 1 January 2024; seconds are stored halved.
CivilTime civil_from_dos(uint16_t date, uint16_t time) {
    return CivilTime{1980 + (date >> 9), (date >> 5) & 15, date & 31,
                     time >> 11, (time >> 5) & 63, (time & 31) * 2};
}

}  // namespace

std::map<std::string, CivilTime> zip_dos_times(const std::string& zip_path) {
    std::map<std::string, CivilTime> times;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(zip_path.c_str(), "rb"), &std::fclose);
    if (!f || ::fseeko(f.get(), 0, SEEK_END) != 0) return times;
    const off_t length = ::ftello(f.get());
    if (length < off_t(kEndSize)) return times;
    // The end record is the last thing in the file, before a comment of at most 64 KiB.
    const size_t tail = size_t(std::min<off_t>(length, off_t(kEndSize + kLongestComment)));
    std::vector<uint8_t> bytes;
    if (!read_at(f.get(), uint64_t(length) - tail, tail, bytes)) return times;
    // One too far, since the loop steps back before it looks: the first place tried is the last
    // where 22 bytes fit. Searching backwards finds the signature nearest the end.
    size_t end = tail - kEndSize + 1;
    do {
        --end;
    } while (end > 0 && le32(&bytes[end]) != kEndRecord);
    // The loop also stops at 0 without a match.
    if (le32(&bytes[end]) != kEndRecord) return times;
    const uint16_t count = le16(&bytes[end + 10]);
    const uint32_t size = le32(&bytes[end + 12]);
    const uint32_t at = le32(&bytes[end + 16]);
    if (count == 0xFFFF || size == 0xFFFFFFFF || at == 0xFFFFFFFF) return times;  // zip64
    // Tested before the read, which allocates size bytes; the 64-bit sum cannot wrap.
    if (size > kLargestDirectory || uint64_t(at) + size > uint64_t(length)) return times;
    if (!read_at(f.get(), at, size, bytes)) return times;
    size_t p = 0;
    for (unsigned i = 0; i < count && p + kRecordSize <= bytes.size(); ++i) {
        if (le32(&bytes[p]) != kDirectoryRecord) break;
        const size_t name = le16(&bytes[p + 28]);
        const size_t next = p + kRecordSize + name + le16(&bytes[p + 30]) + le16(&bytes[p + 32]);
        // The name is read only once the whole record is known to lie in the buffer. A repeated
        // name keeps the later record's time.
        if (next > bytes.size()) break;
        times[std::string(reinterpret_cast<const char*>(&bytes[p + kRecordSize]), name)] =
            civil_from_dos(le16(&bytes[p + 14]), le16(&bytes[p + 12]));
        p = next;
    }
    return times;
}

}  // namespace vorlane

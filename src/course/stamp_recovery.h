#pragma once
// Finding the time stamp of a scrambled course from its bytes alone. A ".VRL" is
// keyed by its file's DOS stamp, so a copy that drops time stamps leaves it
// unreadable; but every course begins with '@' and is text in lines, and its four key
// bytes (the low and high byte of the DOS date, then of the DOS time) can be told
// from that: each key byte must turn every fourth byte of the file into text, and
// the whole must then read as a course.
#include <cstdint>
#include <vector>

#include "course/course_format.h"

namespace vorlane {

// Whether bytes (plain, or descrambled) read as a whole course: '@' first, text in
// lines (no control bytes but tab, the input-field marks 0x10 and 0x11, and a carriage
// return before a line feed), four header lines, then pages whose command lines begin
// with letters, up to an end marker.
bool reads_as_course(const std::vector<uint8_t>& bytes);

// Whether a stamp is one DOS can hold: months 1-12, days 1-31, hours below 24,
// minutes below 60, seconds below 60.
bool valid_stamp(DosStamp stamp);

// The valid stamps whose keys make the scrambled bytes read as a course, the most
// likely ones only: those that also give a version line of the known form ("@MS3.02")
// and page headers that count their lines. None when no key gives a course (or there
// are too many to try, for a file too short to tell).
std::vector<DosStamp> recover_stamps(const std::vector<uint8_t>& scrambled);

// How a ".VRL" reads with the stamp its file has, as the player reads a course it
// names. Every tool that tells whether a stamp fits asks this, so that they agree.
enum class StampFit {
    Plain,       // it begins with '@': plain text, read without a key
    Fits,        // descrambled with its stamp it is the course (or no other stamp is)
    Garbled,     // descrambled it begins with '@', so the player reads it, but only
                 // another stamp makes the rest read as a course
    DoesNotFit,  // descrambled it does not begin with '@': the player finds no course
};
// `found`, when given, receives the stamps it was likely scrambled with (for Garbled
// always, for DoesNotFit as recover_stamps finds them).
StampFit stamp_fit(const std::vector<uint8_t>& bytes, DosStamp stamp,
                   std::vector<DosStamp>* found = nullptr);

}  // namespace vorlane

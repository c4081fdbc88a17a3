#pragma once
// The DOS time stamp of a host file: its modification time in local time, as the
// player's DOS reports it (two-second steps; a time before 1980 reads as 1980-01-01
// 00:00:00, one after 2107 as its last second). Scrambled courses are keyed by it.
#include <string>

#include "course/course_format.h"

namespace vorlane {

// False when the file cannot be looked at.
bool read_file_stamp(const std::string& path, DosStamp& stamp);
// Sets the file's modification and access times to the stamp, read as local time
// (in an hour that summer time repeats, the first of the two). False, with the reason
// in `why` if given and the file's times as they were, when the local time does not
// exist (the hour summer time skips) or the stamp read back differs.
bool write_file_stamp(const std::string& path, DosStamp stamp, std::string* why = nullptr);
// The stamp of the local time now.
DosStamp stamp_now();

}  // namespace vorlane

#pragma once
// The time stamps of a zip as its central directory holds them: the DOS date and time
// of the machine that made it, which is what a scrambled course is keyed by. libarchive
// prefers the UTC time of the "extended timestamp" field that Unix zip tools add, which
// gives another DOS time in every other time zone; this reads the DOS fields (bounded).
#include <map>
#include <string>

#include "platform/host_files.h"

namespace vorlane {

// Entry name as stored -> its DOS date and time; empty when the file is no zip or its
// directory cannot be read (zip64 directories included: libarchive's times serve then).
std::map<std::string, CivilTime> zip_dos_times(const std::string& zip_path);

}  // namespace vorlane

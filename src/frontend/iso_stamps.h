#pragma once
// The time stamps of a CD image as its directory records hold them: the local time of
// the machine that made the disc, with that time's offset from UTC. libarchive gives
// each file's time as UTC; a DOS machine reading the disc shows the local time as
// recorded, which is what a scrambled course is keyed by. This walks the image's
// directories (bounded) for the offset that belongs to each UTC time.
#include <cstdint>
#include <map>
#include <string>

namespace vorlane {

// UTC seconds -> offset from UTC in seconds, for every record of the image's primary
// volume; empty when the file is no ISO 9660 image.
std::map<int64_t, int32_t> iso_record_offsets(const std::string& image_path);

}  // namespace vorlane

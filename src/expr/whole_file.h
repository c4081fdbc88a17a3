#pragma once
// Files written whole or not at all: the bytes go to a new file beside the target,
// which takes the target's place only once everything is written and closed. A save
// that fails half way leaves the old file as it was and no partial file behind.
#include <string>
#include <string_view>

#include "platform/dos_stream.h"

namespace vorlane {

class Dos;

class WholeFile {
public:
    explicit WholeFile(Dos& dos) : dos_(dos), stream_(dos) {}
    ~WholeFile() { abandon(); }
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Opens the new file as a stream in `mode` ("w" text, "wb" binary). False when
    // the target exists but may not be written, or no new file can be made beside it.
    bool open(std::string_view target, std::string_view mode);
    DosStream& stream() { return stream_; }
    // Closes the new file and puts it in the target's place. False, with the new file
    // removed and the target untouched, when anything could not be stored.
    bool commit();
    // Removes the new file; the target stays as it was.
    void abandon();

private:
    Dos& dos_;
    DosStream stream_;
    std::string target_;
    std::string temp_;  // empty when nothing is open
};

}  // namespace vorlane

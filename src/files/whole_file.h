#pragma once
// Files written whole or not at all: the bytes go to a new hidden file beside the
// target, which takes the target's place only once everything is written, on the
// disk and closed. A save that fails half way leaves the old file as it was and
// nothing behind; two players saving the same file at once each write their own new
// file, so a reader always finds one player's file whole. A save that fails tells
// the host why (the course sees only what it always saw).
#include <string>
#include <string_view>

#include "platform/dos_stream.h"

namespace vorlane {

class Machine;

class WholeFile {
public:
    explicit WholeFile(Machine& m);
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
    bool fail(std::string_view why);  // abandons, tells the host; false

    Machine& m_;
    DosStream stream_;
    std::string target_;
    std::string hidden_;  // the new file's host name; empty when nothing is open
};

}  // namespace vorlane

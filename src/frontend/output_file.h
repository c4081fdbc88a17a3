#pragma once
// Every file the player's hosts and the tools write (screenshots, page shots, sound,
// reports, traces, recorded input, courses, fonts) is made as the player's saves are: a
// new hidden file in the target's folder (created exclusively, no link followed),
// written, synced to the disk, renamed over the target in one step, the folder synced.
// A failure at any step removes the hidden file and leaves the target as it was.
// A file that is read while it grows (a trace, a recording) takes the target's place
// as soon as it is made, and is then written where it is.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace vorlane {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // a file never committed is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the hidden file for `path`; with `at_once` it replaces the target at once.
    // False with the reason in error().
    bool open(const std::string& path, bool at_once = false);
    // The hidden file as a stream, for writers that print (null until open).
    std::FILE* stream() { return stream_; }
    bool write(std::string_view bytes);
    // Everything reaches the disk and the file takes the target's place. False with the
    // reason in error(); the hidden file is gone either way (a file placed at once
    // keeps what reached it).
    // `last` runs on the closed hidden file just before the rename (a file's time stamp
    // is set there); its false fails the commit with `last_error`.
    bool commit(const std::function<bool(const std::string& hidden)>& last = nullptr,
                const std::string& last_error = std::string());
    // Removes the hidden file; the target stays as it was.
    void discard();
    // The system's reason for the first step that failed.
    const std::string& error() const { return error_; }

private:
    bool fail();

    std::string path_;
    std::string hidden_;
    std::FILE* stream_ = nullptr;
    std::string error_;
    bool placed_ = false;
};

// The whole file in one call; false with the reason.
bool write_output_file(const std::string& path, std::string_view bytes, std::string& reason);

// The folder a host path lies in ("." for a bare name).
std::string folder_of(const std::string& path);

}  // namespace vorlane

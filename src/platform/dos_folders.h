#pragma once
// Host folders as DOS looks names up in them: each listing sorted once and indexed
// by DOS name, kept until the folder changes (its change stamp moves) or the player
// writes anything itself. A lookup then costs the same in a folder of fifty files
// as in one of ten thousand.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/host_files.h"

namespace vorlane {

// Host name prefix of an overlay's mark that a file of the folder below is deleted:
// the mark ".vorlane-gone.NAME" hides NAME of the lower folder. The leading '.'
// makes it no DOS name.
constexpr const char* kGonePrefix = ".vorlane-gone.";

struct FolderListing {
    bool readable = false;
    std::vector<std::string> names;                       // host names, sorted
    std::unordered_map<std::string, std::string> by_dos;  // DOS name -> host name
    std::unordered_set<std::string> gone;                 // DOS names marked deleted
};

class FolderIndex {
public:
    // The folder's listing, read again only when it changed. The reference holds
    // until the next call.
    const FolderListing& listing(HostFiles& files, const std::string& folder);
    // The host name DOS name `dos` reaches in the folder; empty when none.
    std::string find(HostFiles& files, const std::string& folder, const std::string& dos);
    // Forgets every listing (after the player changed files itself).
    void forget() { kept_.clear(); }

private:
    static constexpr size_t kMostFolders = 512;  // then everything is read anew
    struct Kept {
        uint64_t stamp = 0;
        FolderListing listing;
    };
    std::unordered_map<std::string, Kept> kept_;
    FolderListing unkept_;  // of a host that gives no change stamps
};

}  // namespace vorlane

/*
 * Turns a host folder into a sorted listing with an index by DOS name and a set of deletion marks.
 * Lookups by name go through listing(), which stats the folder on each call and reads it again
 * when the kept stamp differs. Folders without a usable stamp share one listing that each such
 * call overwrites.
 */
#include "platform/dos_folders.h"

#include <algorithm>

#include "platform/dos_names.h"

namespace vorlane {

namespace {

void read_listing(HostFiles& files, const std::string& folder, FolderListing& out) {
    out = FolderListing{};
    out.readable = files.list(folder, out.names);
    std::sort(out.names.begin(), out.names.end());  // the same pick on every run
    const std::string gone_prefix = kGonePrefix;
    for (const std::string& n : out.names) {
        if (n.compare(0, gone_prefix.size(), gone_prefix) == 0) {
            out.gone.insert(n.substr(gone_prefix.size()));
            continue;
        }
        std::string dos = dos_name_of_host(n);
        if (dos.empty()) continue;
        // The name written as DOS writes it wins; else the first in sorted order.
        auto [it, added] = out.by_dos.emplace(dos, n);
        if (!added && n == dos) it->second = n;
    }
}

}  // namespace

const FolderListing& FolderIndex::listing(HostFiles& files, const std::string& folder) {
    HostStat st;
    const bool known = files.stat(folder, st) && st.is_directory && st.change_stamp != 0;
    if (!known) {
        read_listing(files, folder, unkept_);
        return unkept_;
    }
    auto it = kept_.find(folder);
    if (it != kept_.end() && it->second.stamp == st.change_stamp) return it->second.listing;
    if (it == kept_.end()) {
        // Clearing drops every kept folder; the iterator is set afresh by the emplace that
        // follows.
        if (kept_.size() >= kMostFolders) kept_.clear();
        it = kept_.emplace(folder, Kept{}).first;
    }
    // The stamp was taken before the reading, so a change made meanwhile shows up as a newer stamp
    // on the next call.
    it->second.stamp = st.change_stamp;
    read_listing(files, folder, it->second.listing);
    return it->second.listing;
}

std::string FolderIndex::find(HostFiles& files, const std::string& folder,
                              const std::string& dos) {
    const FolderListing& l = listing(files, folder);
    auto it = l.by_dos.find(dos);
    return it == l.by_dos.end() ? std::string() : it->second;
}

}  // namespace vorlane

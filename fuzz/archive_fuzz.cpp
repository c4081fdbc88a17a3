// A zip or a CD image as the player opens one: its table read with every bound, each
// file in it read. Any input ends in bounded time and memory, and every name kept is
// one that stays inside the archive.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/archive_table.h"

namespace {

// One file of the fuzzer's own, written anew for every input and removed at the end;
// ".iso" so that the disc's records are walked too (libarchive tells a zip by its
// bytes).
struct Scratch {
    std::string path;
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorlane-fuzz-archive-XXXXXX.iso";
        const int fd = ::mkstemps(name.data(), 4);
        if (fd >= 0) ::close(fd);
        path = fd >= 0 ? name : std::string();
    }
    ~Scratch() {
        if (!path.empty()) ::unlink(path.c_str());
    }
};

const std::string& scratch() {
    static const Scratch s;
    return s.path;
}

void read_all(const vorlane::ArchiveTable& t, const std::string& folder, int depth) {
    const std::vector<std::string>* names = t.names_in(folder);
    if (!names || depth > int(vorlane::ArchiveTable::kDeepest) + 1) __builtin_trap();
    for (const std::string& n : *names) {
        if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos)
            __builtin_trap();
        const std::string inner = folder.empty() ? n : folder + "/" + n;
        const vorlane::ArchiveEntry* e = t.find(inner);
        if (!e) __builtin_trap();
        if (e->is_directory) {
            read_all(t, inner, depth + 1);
        } else {
            std::vector<uint8_t> bytes;
            if (t.read(inner, bytes) && bytes.size() > vorlane::ArchiveTable::kLargestEntry)
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (scratch().empty()) return 0;
    FILE* f = std::fopen(scratch().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    vorlane::ArchiveTable table;
    std::string error;
    if (table.open(scratch(), error)) read_all(table, "", 0);
    return 0;
}

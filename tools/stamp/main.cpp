// vorlane-stamp: tells whether scrambled courses still have the time stamp they are
// keyed by, finds the stamp from the file itself where they do not, and sets it back.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "course/course_format.h"
#include "course/stamp_recovery.h"
#include "frontend/archive_files.h"
#include "frontend/file_stamp.h"
#include "frontend/posix_files.h"
#include "frontend/version.h"
#include "platform/dos.h"

namespace {

const char kUsage[] =
    "Usage: vorlane-stamp [--restore [--out DIR]] COURSE.VRL...\n"
    "A scrambled course (.VRL) is keyed by its file's time stamp (DOS local time, in\n"
    "two-second steps); a copy that loses the stamp makes it unreadable. For each\n"
    "course this tells whether its stamp still fits, and where it does not, finds the\n"
    "stamp it was scrambled with from the file itself (only when the whole file then\n"
    "reads as a course). A COURSE may lie in a zip or a CD image (physik.zip/A.VRL).\n"
    "\n"
    "Options:\n"
    "  --restore      set the file's modification time back to the stamp found\n"
    "  --out DIR      with --restore: write a copy with the stamp into DIR instead\n"
    "                 (for a read-only shelf, a zip or a CD image)\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Exit code: 0 when every stamp fits (or was set back), 1 when one does not fit,\n"
    "2 when a file cannot be read or its time cannot be set (or on a bad option).\n";

// A copy of the bytes at DIR/NAME with the stamp, made as every output file: a new
// hidden file, synced, stamped, then renamed into place.
bool write_copy(const std::string& folder, const std::string& name,
                const std::vector<uint8_t>& bytes, vorlane::DosStamp stamp) {
    std::random_device entropy;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder + "/.vorlane-stamp-" + std::to_string(entropy());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && vorlane::write_file_stamp(temp, stamp, nullptr) &&
         ::rename(temp.c_str(), (folder + "/" + name).c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// One course: its line of the report and its part of the exit code.
int stamp_one(vorlane::ArchiveFiles& files, const std::string& given, bool restore,
              const std::string& out) {
    using vorlane::stamp_text;
    std::string name, why;
    std::vector<uint8_t> bytes;
    vorlane::DosStamp stamp;
    if (!vorlane::read_course_file(files, given, bytes, stamp, why)) {
        std::cout << given << ": cannot be read: " << why << "\n";
        return 2;
    }
    files.open_path(given, name, why);
    const bool archived = files.in_archive(name);
    name = given;
    std::vector<vorlane::DosStamp> found;
    const std::string now = stamp_text(stamp);
    switch (vorlane::stamp_fit(bytes, stamp, &found)) {
        case vorlane::StampFit::Plain:
            std::cout << name << ": a plain course, not scrambled\n";
            return 0;
        case vorlane::StampFit::Fits:
            std::cout << name << ": stamp " << now << " fits\n";
            return 0;
        case vorlane::StampFit::Garbled:  // another stamp was found
        case vorlane::StampFit::DoesNotFit:
            std::cout << name << ": stamp " << now << " does not fit";
            if (found.empty()) {
                std::cout << ", and no stamp makes the file read as a course\n";
                return 1;
            }
            break;
    }
    if (found.size() > 1) {
        std::cout << "; it reads as a course with any of";
        for (vorlane::DosStamp s : found) std::cout << " " << stamp_text(s);
        std::cout << ", so none is set\n";
        return 1;
    }
    std::cout << "; it was scrambled with " << stamp_text(found[0]);
    if (!restore) {
        std::cout << " (--restore sets it back)\n";
        return 1;
    }
    if (!out.empty()) {
        const std::string base = name.substr(name.find_last_of('/') + 1);
        if (!write_copy(out, base, bytes, found[0])) {
            std::cout << ", but " << out << "/" << base << " cannot be written\n";
            return 2;
        }
        std::cout << ", copied to " << out << "/" << base << " with it\n";
        return 0;
    }
    if (archived) {
        std::cout << ", which cannot be set in an archive (--out DIR writes a copy)\n";
        return 2;
    }
    if (!vorlane::write_file_stamp(name, found[0], &why)) {
        std::cout << ", which cannot be set: " << why << "; the file keeps its time\n";
        return 2;
    }
    std::cout << ", set back\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool restore = false;
    std::string out;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (vorlane::help_or_version(a, "vorlane-stamp", kUsage)) {
            return 0;
        } else if (a == "--restore") {
            restore = true;
        } else if (a == "--out" || a.rfind("--out=", 0) == 0) {
            if (a == "--out" && i + 1 >= argc) {
                std::cerr << "vorlane-stamp: --out takes a folder\n";
                return 2;
            }
            out = a == "--out" ? argv[++i] : a.substr(6);
            struct stat st {};
            if (::stat(out.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                std::cerr << "vorlane-stamp: no folder '" << out << "' for --out\n";
                return 2;
            }
        } else if (a == "--") {
            for (++i; i < argc; ++i) files.push_back(argv[i]);
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "vorlane-stamp: " << vorlane::unknown_option(a, kUsage) << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (!out.empty() && !restore) {
        std::cerr << "vorlane-stamp: --out goes with --restore\n";
        return 2;
    }
    vorlane::PosixFiles host;
    vorlane::ArchiveFiles shelf(host);
    int code = 0;
    bool written = true;
    for (const std::string& f : files) {
        code = std::max(code, stamp_one(shelf, f, restore, out));
        written = bool(std::cout.flush()) && written;  // each file's line at once
    }
    for (const std::string& n : shelf.take_notices()) std::cerr << "vorlane-stamp: " << n << "\n";
    return written ? code : 2;
}

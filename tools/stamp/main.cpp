// vorlane-stamp: tells whether scrambled courses still have the time stamp they are
// keyed by, finds the stamp from the file itself where they do not, and sets it back.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "course/stamp_recovery.h"
#include "frontend/file_stamp.h"
#include "frontend/posix_files.h"
#include "frontend/version.h"

namespace {

const char kUsage[] =
    "Usage: vorlane-stamp [--restore] COURSE.VRL...\n"
    "A scrambled course (.VRL) is keyed by its file's time stamp (DOS local time, in\n"
    "two-second steps); a copy that loses the stamp makes it unreadable. For each\n"
    "course this tells whether its stamp still fits, and where it does not, finds the\n"
    "stamp it was scrambled with from the file itself (only when the whole file then\n"
    "reads as a course).\n"
    "\n"
    "Options:\n"
    "  --restore      set the file's modification time back to the stamp found\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Exit code: 0 when every stamp fits (or was set back), 1 when one does not fit,\n"
    "2 when a file cannot be read or its time cannot be set (or on a bad option).\n";

// One course: its line of the report and its part of the exit code.
int stamp_one(const std::string& name, bool restore) {
    using vorlane::stamp_text;
    std::string file, why;
    vorlane::DosStamp stamp;
    if (!vorlane::read_regular_file(name, file, why) || !vorlane::read_file_stamp(name, stamp)) {
        std::cout << name << ": cannot be read: " << (why.empty() ? std::strerror(errno) : why)
                  << "\n";
        return 2;
    }
    const std::vector<uint8_t> bytes(file.begin(), file.end());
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
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (vorlane::help_or_version(a, "vorlane-stamp", kUsage)) {
            return 0;
        } else if (a == "--restore") {
            restore = true;
        } else if (a == "--") {
            for (++i; i < argc; ++i) files.push_back(argv[i]);
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "vorlane-stamp: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    int code = 0;
    bool written = true;
    for (const std::string& f : files) {
        code = std::max(code, stamp_one(f, restore));
        written = bool(std::cout.flush()) && written;  // each file's line at once
    }
    return written ? code : 2;
}

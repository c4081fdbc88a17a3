// vorlane-asm: writes a course file from its readable source.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "course/course_format.h"
#include "frontend/version.h"

namespace {

const char kUsage[] =
    "Usage: vorlane-asm [options] SOURCE\n"
    "Writes the course file described by SOURCE, a text in the readable course format\n"
    "(\"-\" reads standard input). Errors name the source line and the field; after an\n"
    "error nothing is written.\n"
    "\n"
    "Options:\n"
    "  -o FILE        the course file to write (default: SOURCE with the extension\n"
    "                 .VRC, or .VRL when scrambled)\n"
    "  --scramble     write a scrambled file, keyed by its time stamp: the stamp that\n"
    "                 the source names on its 'scrambled' line, or else the current\n"
    "                 time; the file's modification time is set to that stamp\n"
    "  --plain        write a plain file even when the source asks for a scrambled\n"
    "                 one\n"
    "  --help         show this help\n"
    "  --version      show the version\n";

std::string default_output(const std::string& source, bool scrambled) {
    std::string base = source == "-" ? "COURSE" : source;
    size_t slash = base.find_last_of('/');
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
    return base + (scrambled ? ".VRL" : ".VRC");
}

vorlane::DosStamp now_stamp() {
    time_t t = time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    vorlane::DosStamp s;
    s.date = uint16_t((tm.tm_year + 1900 - 1980) * 512 + (tm.tm_mon + 1) * 32 + tm.tm_mday);
    s.time = uint16_t(tm.tm_hour * 2048 + tm.tm_min * 32 + tm.tm_sec / 2);
    return s;
}

// Sets the file's modification time to the stamp, read as local time.
bool set_stamp(const std::string& name, vorlane::DosStamp s) {
    std::tm tm{};
    tm.tm_year = 1980 + (s.date >> 9) - 1900;
    tm.tm_mon = ((s.date >> 5) & 15) - 1;
    tm.tm_mday = s.date & 31;
    tm.tm_hour = s.time >> 11;
    tm.tm_min = (s.time >> 5) & 63;
    tm.tm_sec = (s.time & 31) * 2;
    tm.tm_isdst = -1;
    time_t t = mktime(&tm);
    if (t == time_t(-1)) return false;
    struct timespec times[2];
    times[0].tv_sec = t;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    return utimensat(AT_FDCWD, name.c_str(), times, 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, output;
    int form = 0;  // 0 as the source says, 1 plain, 2 scrambled
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            std::cout << vorlane::version_text("vorlane-asm");
            return 0;
        } else if (a == "--scramble") {
            form = 2;
        } else if (a == "--plain") {
            form = 1;
        } else if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (a != "-" && !a.empty() && a[0] == '-') {
            std::cerr << "vorlane-asm: unknown option " << a << "\n" << kUsage;
            return 2;
        } else if (source.empty()) {
            source = a;
        } else {
            std::cerr << "vorlane-asm: only one source can be assembled at a time\n";
            return 2;
        }
    }
    if (source.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::string text;
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::cerr << "vorlane-asm: cannot open " << source << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    vorlane::Assembly assembly;
    vorlane::FormatError error;
    if (!vorlane::assemble_course(text, assembly, error)) {
        std::cerr << (source == "-" ? "<stdin>" : source) << ":" << error.line << ": "
                  << (error.field.empty() ? "" : "field " + error.field + ": ") << error.message
                  << "\n";
        return 1;
    }
    bool scrambled = form == 2 || (form == 0 && assembly.scrambled);
    vorlane::DosStamp stamp = assembly.has_stamp ? assembly.stamp : now_stamp();
    if (scrambled) vorlane::scramble_bytes(assembly.bytes, stamp);
    if (output.empty()) output = default_output(source, scrambled);

    // Written whole or not at all: a temporary file beside the output, renamed when complete.
    std::string temp = output + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(assembly.bytes.data()),
                  std::streamsize(assembly.bytes.size()));
        if (!out.flush()) {
            std::cerr << "vorlane-asm: cannot write " << output << "\n";
            out.close();
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (scrambled && !set_stamp(temp, stamp)) {
        std::cerr << "vorlane-asm: cannot set the time stamp of " << output << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::cerr << "vorlane-asm: cannot write " << output << ": " << std::strerror(errno) << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}

// vorlane-dump: prints a course file in the readable course format.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "frontend/version.h"

namespace {

const char kUsage[] =
    "Usage: vorlane-dump [options] COURSE\n"
    "Prints a course file, plain (.VRC) or scrambled (.VRL), in the readable course\n"
    "format; vorlane-asm turns the text back into the very same bytes.\n"
    "\n"
    "Options:\n"
    "  -o FILE        write the text to FILE instead of standard output\n"
    "  --plain        read the file as plain text, whatever its name\n"
    "  --scrambled    read the file as scrambled with its own time stamp\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Without --plain or --scrambled, a name ending in .VRL is read as scrambled, and\n"
    "so is a file that does not begin with '@' but does once descrambled.\n";

bool ends_with_vrl(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = char(std::toupper(uint8_t(c)));
    return ext == ".VRL";
}

// The file's DOS time stamp: its modification time in local time, in 2-second steps.
vorlane::DosStamp file_stamp(const std::string& name) {
    struct stat st {};
    vorlane::DosStamp stamp;
    if (stat(name.c_str(), &st) != 0) return stamp;
    std::tm tm{};
    time_t t = st.st_mtime;
    localtime_r(&t, &tm);
    int year = std::min(std::max(tm.tm_year + 1900, 1980), 2107);
    stamp.date = uint16_t((year - 1980) * 512 + (tm.tm_mon + 1) * 32 + tm.tm_mday);
    stamp.time = uint16_t(tm.tm_hour * 2048 + tm.tm_min * 32 + tm.tm_sec / 2);
    return stamp;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output;
    int form = 0;  // 0 guess, 1 plain, 2 scrambled
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            std::cout << vorlane::version_text("vorlane-dump");
            return 0;
        } else if (a == "--plain") {
            form = 1;
        } else if (a == "--scrambled") {
            form = 2;
        } else if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "vorlane-dump: unknown option " << a << "\n" << kUsage;
            return 2;
        } else if (input.empty()) {
            input = a;
        } else {
            std::cerr << "vorlane-dump: only one course can be dumped at a time\n";
            return 2;
        }
    }
    if (input.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "vorlane-dump: cannot open " << input << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    vorlane::DumpOptions options;
    options.stamp = file_stamp(input);
    if (form == 0) {
        std::vector<uint8_t> descrambled = bytes;
        vorlane::scramble_bytes(descrambled, options.stamp);
        bool looks_scrambled = !bytes.empty() && bytes[0] != '@' && descrambled[0] == '@';
        form = ends_with_vrl(input) || looks_scrambled ? 2 : 1;
    }
    options.scrambled = form == 2;
    if (options.scrambled) vorlane::scramble_bytes(bytes, options.stamp);
    std::string text = vorlane::disassemble_course(bytes, options);
    if (output.empty()) {
        std::cout << text;
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream out(output, std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::cerr << "vorlane-dump: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

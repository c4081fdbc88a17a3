// vorlane-dump: prints a course file in the readable course format.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "frontend/archive_files.h"
#include "frontend/file_stamp.h"
#include "frontend/output_file.h"
#include "frontend/posix_files.h"
#include "frontend/version.h"
#include "platform/dos.h"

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
    "Without --plain or --scrambled, a file that does not begin with '@' is read as\n"
    "scrambled when its name ends in .VRL or when it begins with '@' descrambled.\n";

// The length test protects the substr() below from a negative start. Upper and lower case are
// alike, so "kurs.vrl" matches.
bool ends_with_vrl(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = char(std::toupper(uint8_t(c)));
    return ext == ".VRL";
}

}  // namespace

// Returns 2 for a wrong command line and 1 when a file cannot be read, descrambled or written.
int main(int argc, char** argv) {
    std::string input, output;
    int form = 0;  // 0 guess, 1 plain, 2 scrambled
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (vorlane::help_or_version(a, "vorlane-dump", kUsage)) {
            return 0;
        } else if (a == "--plain") {
            form = 1;
        } else if (a == "--scrambled") {
            form = 2;
        } else if (a == "-o" && i + 1 < argc) {
            // "-o" as the last argument has no file to take and falls through to the unknown
            // options.
            output = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "vorlane-dump: " << vorlane::unknown_option(a, kUsage) << "\n" << kUsage;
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
    // The course may lie in a zip or a CD image, with the stamp the archive records.
    vorlane::PosixFiles host;
    // The archive layer works on top of `host`, which is declared first and so outlives it.
    vorlane::ArchiveFiles shelf(host);
    std::string why;
    std::vector<uint8_t> bytes;
    vorlane::DumpOptions options;
    // Fills the bytes and the time stamp together; the stamp is what descrambling depends on
    // below.
    if (!vorlane::read_course_file(shelf, input, bytes, options.stamp, why)) {
        std::cerr << "vorlane-dump: cannot open " << input << ": " << why << "\n";
        return 1;
    }
    // Notices go to the error stream, so standard output carries nothing but the course text.
    for (const std::string& n : shelf.take_notices()) std::cerr << "vorlane-dump: " << n << "\n";
    if (form == 0) {
        // The guess works on a copy, because the bytes must stay as read if the file turns out to
        // be plain.
        std::vector<uint8_t> descrambled = bytes;
        vorlane::scramble_bytes(descrambled, options.stamp);
        // The test for an empty file comes first, since there is no first byte to look at in
        // either buffer.
        bool looks_scrambled = !bytes.empty() && bytes[0] != '@' && descrambled[0] == '@';
        // As the player reads a course it names: a ".VRL" that begins with '@' is plain.
        const bool named_scrambled = ends_with_vrl(input) && (bytes.empty() || bytes[0] != '@');
        // A "KURS.VRL" that begins with '@' is taken as plain. A "KURS.VRC" that begins otherwise
        // is scrambled if descrambling puts '@' in front, and plain if not.
        form = named_scrambled || looks_scrambled ? 2 : 1;
    }
    options.scrambled = form == 2;
    if (options.scrambled) {
        // The same function that scrambles also descrambles, here in place, so the dump below
        // works on readable bytes. With --scrambled this happens whatever the first byte is.
        vorlane::scramble_bytes(bytes, options.stamp);
        // The player takes such a file for a missing one; its text would be noise.
        if (bytes.empty() || bytes[0] != '@') {
            std::cerr << "vorlane-dump: " << input << ": its time stamp "
                      << vorlane::stamp_text(options.stamp)
                      << " does not fit (descrambled, it does not begin with '@'); "
                         "vorlane-stamp can recover the stamp\n";
            return 1;
        }
    }
    // The options carry the stamp and the form along, although the bytes are already descrambled
    // by now.
    std::string text = vorlane::disassemble_course(bytes, options);
    if (output.empty()) {
        std::cout << text;
        // The stream's state after the flush also covers the write before it, so a full disk or a
        // closed pipe gives 1.
        return std::cout.flush() ? 0 : 1;
    }
    if (!vorlane::write_output_file(output, text, why)) {
        std::cerr << "vorlane-dump: cannot write " << output << ": " << why << "\n";
        return 1;
    }
    return 0;
}

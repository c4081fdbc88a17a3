// vorlane-asm: writes a course file from its readable source.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "course/course_format.h"
#include "course/field_table.h"
#include "frontend/file_stamp.h"
#include "frontend/output_file.h"
#include "frontend/posix_files.h"
#include "frontend/version.h"

namespace {

// Printed as help and also passed to unknown_option(), so an option added to main() needs its line
// here as well.
const char kUsage[] =
    "Usage: vorlane-asm [options] SOURCE\n"
    "Writes the course file described by SOURCE, a text in the readable course format\n"
    "(\"-\" reads standard input). Errors name the source line and the field; after an\n"
    "error nothing is written. Warnings (the course is written all the same) name\n"
    "what the player would quietly not do: an unknown sub-command, no end marker, a\n"
    "jump to a label that no page holds.\n"
    "\n"
    "Options:\n"
    "  -o FILE        the course file to write (default: SOURCE with the extension\n"
    "                 .VRC, or .VRL when scrambled)\n"
    "  --scramble     write a scrambled file, keyed by its time stamp: the stamp that\n"
    "                 the source names on its 'scrambled' line, or else the current\n"
    "                 time; the file's modification time is set to that stamp\n"
    "  --plain        write a plain file even when the source asks for a scrambled\n"
    "                 one\n"
    "  --list         list every command: its letter, name and meaning, and its\n"
    "                 fields with their positions, encodings and defaults\n"
    "  --help         show this help\n"
    "  --version      show the version\n";

// Swaps the extension of the source for the one that fits the form. A dot counts only after the
// last slash: "a.b/course" becomes "a.b/course.VRC", while "a.b/course.txt" loses its ".txt".
// Standard input has no name, so COURSE stands in for it.
std::string default_output(const std::string& source, bool scrambled) {
    std::string base = source == "-" ? "COURSE" : source;
    size_t slash = base.find_last_of('/');
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
    return base + (scrambled ? ".VRL" : ".VRC");
}

}  // namespace

// Returns 2 for a wrong command line, 1 when reading, assembling or writing fails, and 0
// otherwise.
int main(int argc, char** argv) {
    std::string source, output;
    // Each of the two options overwrites this, so the last one given wins.
    int form = 0;  // 0 as the source says, 1 plain, 2 scrambled
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (vorlane::help_or_version(a, "vorlane-asm", kUsage)) {
            return 0;
        } else if (a == "--scramble") {
            form = 2;
        } else if (a == "--plain") {
            form = 1;
        } else if (a == "--list") {
            std::cout << vorlane::command_list_text();
            // The flush forces buffered text out, so a failed write shows in the exit status.
            return std::cout.flush() ? 0 : 1;
        } else if (a == "-o" && i + 1 < argc) {
            // Taking the next argument here keeps the file name from being read as a source or an
            // option. An -o at the very end has no name to take and falls through to the refusal
            // below.
            output = argv[++i];
        } else if (a != "-" && !a.empty() && a[0] == '-') {
            std::cerr << "vorlane-asm: " << vorlane::unknown_option(a, kUsage) << "\n" << kUsage;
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
        // Stream buffer iterators skip no white space, so line breaks survive and error lines can
        // be counted.
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::string why;
        if (!vorlane::read_regular_file(source, text, why)) {
            std::cerr << "vorlane-asm: cannot open " << source << ": " << why << "\n";
            return 1;
        }
    }
    vorlane::Assembly assembly;
    vorlane::FormatError error;
    // The output is opened only after this succeeds, so a faulty source leaves an existing course
    // file untouched.
    if (!vorlane::assemble_course(text, assembly, error)) {
        std::cerr << (source == "-" ? "<stdin>" : source) << ":" << error.line << ": "
                  << (error.field.empty() ? "" : "field " + error.field + ": ") << error.message
                  << "\n";
        return 1;
    }
    const std::string shown_source = source == "-" ? "<stdin>" : source;
    for (const vorlane::FormatError& w : assembly.warnings)
        std::cerr << shown_source << ":" << w.line
                  << ": warning: " << (w.field.empty() ? "" : "field " + w.field + ": ")
                  << w.message << "\n";
    // An option beats the source: with --plain, form is 1 and the result is false even if
    // assembly.scrambled is set.
    bool scrambled = form == 2 || (form == 0 && assembly.scrambled);
    // The stamp is taken once because it both keys the scrambling and becomes the file's time. A
    // second look at the clock could give another value, and the file would no longer match its
    // key.
    vorlane::DosStamp stamp = assembly.has_stamp ? assembly.stamp : vorlane::stamp_now();
    if (scrambled) vorlane::scramble_bytes(assembly.bytes, stamp);
    // Has to wait until the form is settled, as the extension depends on it.
    if (output.empty()) output = default_output(source, scrambled);

    vorlane::OutputFile out;
    // Handed to commit(), which is also given the words for its failure. A plain file needs no
    // stamp, so it reports success without touching the time.
    const auto set_stamp = [&](const std::string& file) {
        return !scrambled || vorlane::write_file_stamp(file, stamp);
    };
    // The || chain keeps the order open, write, commit and stops at the first step that fails,
    // whose reason out.error() then gives.
    if (!out.open(output) ||
        !out.write(std::string_view(reinterpret_cast<const char*>(assembly.bytes.data()),
                                    assembly.bytes.size())) ||
        !out.commit(set_stamp, "its time stamp cannot be set")) {
        std::cerr << "vorlane-asm: cannot write " << output << ": " << out.error() << "\n";
        return 1;
    }
    return 0;
}

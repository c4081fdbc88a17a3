// vorlane-check: checks course files without running them.
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "course_checker.h"
#include "frontend/archive_table.h"
#include "frontend/runner.h"
#include "frontend/version.h"

namespace {

// The exit codes promised at the end are worked out in main(); a change to one needs the other.
const char kUsage[] =
    "Usage: vorlane-check [options] COURSE...\n"
    "Checks course files, plain (.VRC) or scrambled (.VRL), without running them:\n"
    "every line against its command's fields, the lines, pages and labels that jumps\n"
    "and calls go to, and the other courses, pictures and fonts that the player would\n"
    "look for beside the course (drive C:) or in its home (drive Z:). Courses older\n"
    "than version 3.01 are checked as the player rewrites them. A COURSE may lie in a\n"
    "zip or a CD image (physik.zip/KURS/A.VRC); an archive named alone has every\n"
    "course in it checked.\n"
    "\n"
    "Options:\n"
    "  --json         one JSON object a course, one a line, instead of text lines\n"
    "  --text         list every text each course can show instead of checking it:\n"
    "                 a line for every screen line of a W text (button actions too),\n"
    "                 input fields in [brackets]\n"
    "  --home DIR     the player's home, drive Z: (default: the installed one)\n"
    "  --mount L=DIR  folder DIR (or a zip, a CD image) as drive L: (C: is always\n"
    "                 the course's folder)\n"
    "  --quiet        print nothing; the exit code alone tells\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Each finding is a line \"COURSE:LINE: page P line N: what is wrong\" (line N\n"
    "of the page, its header being line 0). Exit code: 0 when every course is clean,\n"
    "1 when there are findings, 2 when a course cannot be read (or on a bad option);\n"
    "with --text 0 unless a course cannot be read.\n";

// stat() follows symbolic links, so a link to a folder counts as one; a path that cannot be read
// counts as none.
bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns the exit code, so that main() can report and leave in one statement.
int bad_option(const std::string& message) {
    std::cerr << "vorlane-check: " << message << "\n";
    return 2;
}

}  // namespace

// Options are read first, then archives are expanded into their courses, and then each course is
// checked and printed in turn.
int main(int argc, char** argv) {
    vorlane::check::CheckOptions options;
    std::vector<std::string> courses;
    bool json = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        // Accepts "--home DIR" and "--home=DIR" and leaves the text in `value`. The first form
        // also moves i past the argument it used. With "--home" as the last argument it returns
        // false, and the word ends up as an unknown option.
        auto take = [&](const char* name) {
            std::string n = std::string("--") + name;
            if (a == n && i + 1 < argc) return value = argv[++i], true;
            if (a.rfind(n + "=", 0) == 0) return value = a.substr(n.size() + 1), true;
            return false;
        };
        if (vorlane::help_or_version(a, "vorlane-check", kUsage)) {
            return 0;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--text") {
            options.texts = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (take("home")) {
            if (!is_folder(value)) return bad_option("no folder '" + value + "' for the home");
            options.home = value;
        } else if (take("mount")) {
            // "D=/kurse" gives drive 'D' and the path from the third character on, "/kurse". The
            // minimum of 3 characters rules out an empty path, and the cast keeps isalpha() away
            // from negative values.
            if (value.size() < 3 || value[1] != '=' || !std::isalpha(uint8_t(value[0])))
                return bad_option("--mount takes L=DIR, not '" + value + "'");
            char drive = char(std::toupper(uint8_t(value[0])));
            if (drive == 'C') return bad_option("drive C: is always the course's folder");
            // A path that is no folder is accepted by its archive name alone.
            if (!is_folder(value.substr(2)) && !vorlane::is_archive_name(value.substr(2)))
                return bad_option("no folder '" + value.substr(2) + "' for drive " + drive + ":");
            options.mounts.emplace_back(drive, value.substr(2));
        } else if (a == "--") {
            // After "--" the rest are courses even if they begin with '-'. The inner loop uses up
            // the outer i, so option parsing ends here.
            for (++i; i < argc; ++i) courses.push_back(argv[i]);
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "vorlane-check: " << vorlane::unknown_option(a, kUsage) << "\n" << kUsage;
            return 2;
        } else {
            courses.push_back(a);
        }
    }
    if (courses.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (options.home.empty()) options.home = vorlane::default_home();

    vorlane::check::Checker checker(options);
    int code = 0;
    bool written = true;
    std::vector<std::string> all;
    // All names are expanded before the first check, so the notices come out ahead of any report.
    for (const std::string& course : courses) {
        std::vector<std::string> inside = checker.courses_in(course);
        all.insert(all.end(), inside.begin(), inside.end());
    }
    for (const std::string& n : checker.notices()) std::cerr << "vorlane-check: " << n << "\n";
    for (const std::string& course : all) {
        vorlane::check::CourseReport r = checker.check(course);
        // 2 for an unreadable course, 1 for findings, 0 otherwise; --text turns the 1 into 0. The
        // maximum keeps the worst result: 0, 2, 1 ends as 2.
        code = std::max(code, !r.readable ? 2 : r.findings.empty() || options.texts ? 0 : 1);
        // Skips the output after the code is updated, so --quiet gives the same exit code.
        if (quiet) continue;
        // Each course's lines at once: a reader of a long archive run sees it go.
        std::string out;
        // The JSON functions return a line without its end, so the line feed is added here; the
        // text forms are printed as they come.
        if (options.texts)
            out = json ? vorlane::check::texts_json(r) + "\n" : vorlane::check::texts_text(r);
        else
            out = json ? vorlane::check::report_json(r) + "\n" : vorlane::check::report_text(r);
        // `written` stands last so that later courses are still written after a failure, while one
        // failure keeps it false to the end.
        written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() &&
                  std::fflush(stdout) == 0 && written;
    }
    // Output that could not be written in full gives 2, whatever the checks found.
    return written ? code : 2;
}

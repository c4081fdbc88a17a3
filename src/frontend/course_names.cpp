/*
 * Turns a course argument into the DOS path it stands for, and words the messages for arguments
 * that cannot be opened. course_dos_name reports a name that DOS cannot hold as an empty string.
 * Both messages take their list from course_names_in, which reads the folder anew at each call, so
 * nothing is kept in between.
 */
#include "frontend/course_names.h"

#include <cctype>
#include <vector>

#include "frontend/course_list.h"
#include "platform/dos_names.h"

namespace vorlane {

namespace {

constexpr size_t kNamesShown = 12;

constexpr const char* kDosNames =
    "8.3 names: up to 8 letters or digits, a dot and up to 3 more, no blanks";

}  // namespace

std::string course_dos_name(const std::string& arg) {
    std::string name = dos_upper(arg);
    // The extension is looked for only behind the last backslash, so a dot in a folder's name does
    // not count: A.B\KURS still gets its .VRC.
    const size_t slash = name.find_last_of('\\');
    const size_t part = slash == std::string::npos ? 0 : slash + 1;
    if (name.find('.', part) == std::string::npos) name += ".VRC";
    std::string out;
    size_t at = 0;
    // A drive ("D:") before the path is the player's to judge, not the name's.
    if (name.size() >= 2 && name[1] == ':') {
        out = name.substr(0, 2);
        at = 2;
    }
    while (at <= name.size()) {
        size_t end = name.find('\\', at);
        if (end == std::string::npos) end = name.size();
        const std::string component = name.substr(at, end - at);
        // Empty components, from a leading or doubled backslash, add only their backslash; one
        // component without a DOS form empties the whole result.
        if (!component.empty()) {
            const std::string dos = dos_component(component);
            if (dos.empty()) return std::string();
            out += dos;
        }
        if (end < name.size()) out += '\\';
        at = end + 1;
    }
    return out;
}

std::string course_names_in(const std::string& folder) {
    const std::vector<CourseEntry> courses = folder_courses(folder);
    // folder_named_error compares with this very word, so the two must change together.
    if (courses.empty()) return "none";
    std::string out;
    for (size_t i = 0; i < courses.size() && i < kNamesShown; ++i)
        out += (i ? ", " : "") + dos_upper(courses[i].name);
    // With 15 courses, twelve are named and " and 3 more" follows.
    if (courses.size() > kNamesShown)
        out += " and " + std::to_string(courses.size() - kNamesShown) + " more";
    return out;
}

std::string no_dos_name_error(const std::string& arg, const std::string& folder) {
    // A name to offer: the letters and digits of the given name, as many as DOS keeps.
    const std::string file = arg.substr(arg.find_last_of("/\\") + 1);
    // "my long course.vrl" gives MYLONGCO.VRC. Whether such a file already exists is not looked
    // up.
    std::string base;
    for (char c : file.substr(0, file.find_last_of('.')))
        if (base.size() < 8 && std::isalnum(uint8_t(c))) base += dos_upper(c);
    const std::string offer = (base.empty() ? std::string("KURS") : base) + ".VRC";
    return "vorlane: '" + arg + "' is no DOS name, and the player opens courses by DOS " +
           "names only (" + kDosNames + "): copy or rename the course to one, such as " +
           offer + ". The courses it can open in " + folder + ": " + course_names_in(folder);
}

std::string folder_named_error(const std::string& folder) {
    const std::string names = course_names_in(folder);
    if (names == "none")
        return "vorlane: " + folder + " is a folder without courses (.VRC, .VRL files with " +
               kDosNames + ")";
    return "vorlane: " + folder + " is a folder, not a course: name one of its courses (" + names +
           "); in the window, it offers them to choose";
}

}  // namespace vorlane

#pragma once
// The courses a player may pick when it starts without one: the course files of a
// folder and the ones played lately, each with what its first lines say.
#include <string>
#include <vector>

namespace vorlane {

class HostFiles;

struct CourseEntry {
    std::string path;   // as the player is to be given it: a file name, or a host path
    std::string name;   // the file's name
    std::string mode;   // the video mode its mode line names ("VGA"), empty if none
    std::string title;  // code page 437: the first text it writes, empty if none
    bool recent = false;
};

// Reads mode and title from a course file (a ".VRL" descrambled with its time stamp);
// false when it cannot be read or is no course.
bool read_course_label(const std::string& path, CourseEntry& entry);
// The same through `files` (the host's own above): zips and CD images too.
bool read_course_label(const std::string& path, CourseEntry& entry, HostFiles& files);

// The course files (".VRC", ".VRL" in any case, with names DOS can see) of a folder,
// by name; paths are the file names.
std::vector<CourseEntry> folder_courses(const std::string& folder);
std::vector<CourseEntry> folder_courses(const std::string& folder, HostFiles& files);

// The host file of a folder that a course name given to the player opens, as DOS
// finds it (any case; ".VRC" added to a name without extension, its ".VRL" tried
// when that is missing); empty when there is none.
std::string course_file_in(const std::string& folder, const std::string& course_name);
std::string course_file_in(const std::string& folder, const std::string& course_name,
                           HostFiles& files);

// The list of recent courses: $XDG_STATE_HOME/vorlane/recent, or
// $HOME/.local/state/vorlane/recent; empty when neither is known.
std::string recent_list_path(const std::string& xdg_state_home, const std::string& home);
// Its host paths, newest first (at most kRecentCourses).
std::vector<std::string> read_recent(const std::string& list_file);
// Puts a course's host path first (once), creating the folder; false when the list
// cannot be written. The list is replaced whole, never left half-written.
bool remember_recent(const std::string& list_file, const std::string& course_path);
constexpr size_t kRecentCourses = 10;

// What the chooser offers: the recent courses that still exist (host paths), then
// the folder's that are not among them.
std::vector<CourseEntry> chooser_entries(const std::string& folder,
                                         const std::vector<std::string>& recent);
std::vector<CourseEntry> chooser_entries(const std::string& folder,
                                         const std::vector<std::string>& recent,
                                         HostFiles& files);

}  // namespace vorlane

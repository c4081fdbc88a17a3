#pragma once
// What every host does around a run: drives, the player's arguments, the Machine and
// the Player, and the exit code.
#include <string>
#include <vector>

#include "frontend/options.h"

namespace vorlane {

class HostFiles;
class Machine;
class RunObserver;

struct RunPlan {
    std::vector<Mount> mounts;             // every drive, C: and Z: included
    std::vector<std::string> player_args;  // args[0] is the player's own DOS name
    std::string course;                    // the course as the command line named it
    size_t course_arg = 0;                 // its index in player_args; 0: none
    std::vector<std::string> warnings;     // "vorlane: ..." lines about the arguments
    std::string folder;  // a folder named instead of a course (its courses are offered)
    int error_code = 2;  // the exit code when the plan fails
};

// The exit code of a course that cannot be played, as the player's own "not found".
constexpr int kExitNoCourse = 1;

// The player's program name on drive Z:.
constexpr const char* kProgramName = "Z:\\VORLANE.EXE";

// Drives and arguments from the options: C: is the current folder (or the folder of
// a COURSE given as a host path), Z: the home (--home, else share/vorlane beside the
// program's bin folder). A host folder named where the course belongs becomes C:
// (plan.folder; a course after it is one of that folder's). False with a
// "vorlane: ..." message when a folder is missing, or (plan.error_code 1) when the
// course is no DOS name. Arguments the player passes over (a -MODE that names no
// mode, words after the course) give warnings.
// `files`: where folders are looked for (zips and CD images are folders there);
// the host's own without.
bool plan_run(const HostOptions& options, RunPlan& plan, std::string& error,
              HostFiles* files = nullptr);
// The home folder that belongs to this program file.
std::string default_home();
// Mounts the plan's drives, runs the player to its end and returns its exit code;
// the observer (or none) watches the run. Exceptions of the host (a time limit, a
// closed window) pass through.
int play(Machine& m, const RunPlan& plan, RunObserver* observer = nullptr);

}  // namespace vorlane

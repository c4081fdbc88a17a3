/*
 * Rewrites the mounts and the course in the options to the paths ArchiveFiles gives for them, and
 * turns an archive named as the course into a C: mount. Without libarchive the options stay as
 * they are.
 */
#include "frontend/shelf_paths.h"

namespace vorlane {

#if VORLANE_HAVE_LIBARCHIVE

namespace {

bool opened(ArchiveFiles& files, std::string& path, std::string& error) {
    std::string out;
    // The result goes to out first, so path keeps its old value on failure.
    if (!files.open_path(path, out, error)) {
        error = "vorlane: " + error;
        return false;
    }
    path = out;
    return true;
}

}  // namespace

bool Shelf::open(HostOptions& o, std::string& error) {
    for (Mount& m : o.mounts)
        if (!opened(files, m.folder, error)) return false;
    for (size_t i = 0; i < o.player_args.size(); ++i) {
        std::string& course = o.player_args[i];
        if (course.empty() || course[0] == '-') continue;
        if (!opened(files, course, error)) return false;
        HostStat st;
        // A course file inside an archive fails the folder test and stays an argument.
        if (files.in_archive(course) && files.stat(course, st) && st.is_directory) {
            // An archive, or a folder in one: it is drive C:, and no course is named.
            for (const Mount& m : o.mounts)
                if (m.drive == 'C') {
                    error = "vorlane: " + course + " and --mount C= both name drive C:";
                    return false;
                }
            o.mounts.push_back(Mount{'C', course, {}, false});
            // The reference course ends here; the break below keeps the loop off the shifted list.
            o.player_args.erase(o.player_args.begin() + long(i));
        }
        break;  // the first word that is no option is the course
    }
    return true;
}

std::vector<std::string> Shelf::take_notices() {
    std::vector<std::string> out = files.take_notices();
    for (std::string& n : out) n = "vorlane: " + n;
    return out;
}

#else

bool Shelf::open(HostOptions&, std::string&) {
    return true;
}

std::vector<std::string> Shelf::take_notices() {
    return {};
}

#endif

}  // namespace vorlane

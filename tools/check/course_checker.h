#pragma once
// Checks course files without running them. Each course is loaded, descrambled and
// upgraded by the player's own loader on an emulated PC whose drive C: is the
// course's folder and Z: the player's home, so files are found by the same drive
// rules as when the course is played: names matched in any case, 8.3 names only,
// nothing outside a drive's folder.
#include <memory>
#include <string>
#include <vector>

#include "findings.h"

namespace vorlane::check {

struct CheckOptions {
    std::string home;                                  // the player's home folder (Z:)
    std::vector<std::pair<char, std::string>> mounts;  // further drives
    bool texts = false;  // list the texts each course can show instead of checking it
};

class Checker {
public:
    explicit Checker(const CheckOptions& options);
    ~Checker();
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    // Checks the course file at a host path (which may run through a zip or a CD
    // image: physik.zip/KURS/A.VRC).
    CourseReport check(const std::string& host_file);
    // The courses a path names: those inside when it is an archive or a folder in
    // one, else the path itself.
    std::vector<std::string> courses_in(const std::string& path);
    // What the archives opened so far left out, each line once.
    std::vector<std::string> notices();

private:
    struct Rig;
    std::unique_ptr<Rig> rig_;
    CheckOptions options_;
};

}  // namespace vorlane::check

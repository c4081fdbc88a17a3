#pragma once
// Zips and CD images named on the command line: `vorlane physik.zip` (the archive is
// drive C:, as a folder would be), `vorlane kurs.iso/KURS/A.VRC` (a course inside
// it), `--mount L=physik.zip`. The browser build opens zips in the page instead.
#include <string>
#include <vector>

#include "frontend/options.h"
#include "frontend/posix_files.h"
#if VORLANE_HAVE_LIBARCHIVE
#include "frontend/archive_files.h"
#endif

namespace vorlane {

// The host's files, with archives as folders where the build reads them.
struct Shelf {
    PosixFiles host;
#if VORLANE_HAVE_LIBARCHIVE
    ArchiveFiles files{host};
#else
    HostFiles& files = host;
#endif
    // Opens the archives that the course and the mounts run through, and gives their
    // paths with each archive's canonical path in front; a course that names an
    // archive or a folder inside one becomes drive C:. False with "vorlane: ..." when
    // an archive cannot be read.
    bool open(HostOptions& o, std::string& error);
    // What the archives left out, "vorlane: ..." lines, each once.
    std::vector<std::string> take_notices();
};

}  // namespace vorlane

#include "frontend/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "frontend/posix_files.h"
#include "platform/dos.h"

namespace vorlane {
namespace {

DosStamp from_dos(DosDateTime t) {
    DosStamp s;
    s.date = t.date;
    s.time = t.time;
    return s;
}

}  // namespace

bool read_file_stamp(const std::string& path, DosStamp& stamp) {
    HostStat st;
    if (!PosixFiles().stat(path, st)) return false;
    stamp = from_dos(dos_stamp(st.modified));
    return true;
}

bool write_file_stamp(const std::string& path, DosStamp s) {
    std::tm tm{};
    tm.tm_year = 1980 + (s.date >> 9) - 1900;
    tm.tm_mon = ((s.date >> 5) & 15) - 1;
    tm.tm_mday = s.date & 31;
    tm.tm_hour = s.time >> 11;
    tm.tm_min = (s.time >> 5) & 63;
    tm.tm_sec = (s.time & 31) * 2;
    tm.tm_isdst = -1;
    time_t t = mktime(&tm);
    if (t == time_t(-1)) return false;
    struct timespec times[2];
    times[0].tv_sec = t;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return false;
    DosStamp again;
    return read_file_stamp(path, again) && again.date == s.date && again.time == s.time;
}

DosStamp stamp_now() {
    return from_dos(dos_stamp(PosixFiles().now()));
}

}  // namespace vorlane

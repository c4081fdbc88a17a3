#include "frontend/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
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

namespace {

bool same_local_time(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// The instant whose local time is the stamp's. In the hour that summer time repeats
// (a fold) two instants show it, and either gives the stamp back: the earlier is
// taken. In the hour it skips (a gap) none does: false.
bool instant_of(DosStamp s, time_t& out) {
    std::tm wanted{};
    wanted.tm_year = 1980 + (s.date >> 9) - 1900;
    wanted.tm_mon = ((s.date >> 5) & 15) - 1;
    wanted.tm_mday = s.date & 31;
    wanted.tm_hour = s.time >> 11;
    wanted.tm_min = (s.time >> 5) & 63;
    wanted.tm_sec = (s.time & 31) * 2;
    bool found = false;
    for (int dst : {1, 0}) {
        std::tm tm = wanted;
        tm.tm_isdst = dst;
        const time_t t = mktime(&tm);
        std::tm back{};
        if (t == time_t(-1) || !localtime_r(&t, &back) || !same_local_time(back, wanted)) continue;
        if (!found || t < out) out = t;
        found = true;
    }
    return found;
}

bool set_times(const std::string& path, const struct timespec times[2]) {
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace

bool write_file_stamp(const std::string& path, DosStamp s, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    time_t t = 0;
    if (!instant_of(s, t))
        return fail("that local time does not exist here (the clock skips it for summer time)");
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) return fail(std::strerror(errno));
    struct timespec times[2];
    times[0].tv_sec = t;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (!set_times(path, times)) return fail(std::strerror(errno));
    DosStamp again;
    if (read_file_stamp(path, again) && again.date == s.date && again.time == s.time) return true;
    // Not kept as set (a file system with coarser times): the old times come back.
    const struct timespec old[2] = {before.st_atim, before.st_mtim};
    set_times(path, old);
    return fail("the file system does not keep that time");
}

DosStamp stamp_now() {
    return from_dos(dos_stamp(PosixFiles().now()));
}

}  // namespace vorlane

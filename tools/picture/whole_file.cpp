#include "whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vorlane {

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error) {
    std::string temp;
    int fd = -1;
    for (int n = 0; n < 100 && fd < 0; ++n) {
        temp = path + ".part" + (n ? std::to_string(n) : "");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    int why = errno;
    if (::close(fd) != 0 && ok) ok = false, why = errno;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false, why = errno;
    if (!ok) {
        error = std::strerror(why);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace vorlane

// Finding the stamp of a scrambled course from its bytes (vorlane-stamp). Any input
// ends in bounded time, and every stamp found makes the input read as a course.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/stamp_recovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    const std::vector<uint8_t> bytes(data, data + size);
    (void)reads_as_course(bytes);
    for (DosStamp s : recover_stamps(bytes)) {
        std::vector<uint8_t> plain = bytes;
        scramble_bytes(plain, s);
        if (!valid_stamp(s) || !reads_as_course(plain)) __builtin_trap();
    }
    return 0;
}

#include "cp437.h"

namespace vorlane::fonttool {

uint32_t cp437_substitute(uint32_t code_point) {
    struct Pair {
        uint32_t wanted, instead;
    };
    static const Pair kPairs[] = {
        {0x2219, 0x00B7}, {0x03B5, 0x2208}, {0x00B5, 0x03BC}, {0x03BC, 0x00B5},
        {0x2022, 0x00B7}, {0x00A0, 0x0020}, {0x25AC, 0x2586}, {0x25BA, 0x25B6},
        {0x25C4, 0x25C0}, {0x2302, 0x0394}, {0x03A9, 0x2126}, {0x2126, 0x03A9},
    };
    for (const Pair& p : kPairs)
        if (p.wanted == code_point) return p.instead;
    return 0;
}

}  // namespace vorlane::fonttool

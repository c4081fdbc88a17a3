#include "course/sub_commands.h"

namespace vorlane {
namespace {

struct SubCommands {
    uint8_t command;
    const char* letters;
};
constexpr SubCommands kSubCommands[] = {
    {'I', "BEKOXYCPTSVW"},  // interaction
    {'d', "SPGCEU"},        // variable files, saving, programs
    {'s', "sgp"},           // screen store: save, restore, nothing
};

}  // namespace

const char* known_sub_commands(uint8_t command) {
    for (const SubCommands& s : kSubCommands)
        if (s.command == command) return s.letters;
    return nullptr;
}

}  // namespace vorlane

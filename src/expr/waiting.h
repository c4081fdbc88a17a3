#pragma once
// Every wait for a key, a mouse event or the end of a time span.
#include <cstdint>
#include <optional>

namespace vorlane {

struct Player;

// Event codes: a key code (below 0x200), 0x200 press, 0x300 release, 0x400 move,
// 0x500 poll only, 0x700 time span ended; the low byte holds button bits.
uint16_t wait_event(Player& p, uint16_t flags, std::optional<int32_t> timeout_ms);
void pace(Player& p, int16_t delay_ms);

}  // namespace vorlane

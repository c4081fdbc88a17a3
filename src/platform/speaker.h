#pragma once
// The PC speaker: PIT channel 2 (ports 0x42, 0x43) and port 0x61, recorded as tones
// against player time.
#include <cstdint>

namespace vorlane {

class Machine;

class Speaker {
public:
    explicit Speaker(Machine& m);

private:
    Machine& m_;
};

}  // namespace vorlane

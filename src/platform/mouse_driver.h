#pragma once
// The mouse driver behind interrupt 0x33: functions 0, 1, 2, 3, 7, 8.
#include <cstdint>

namespace vorlane {

class Machine;

class MouseDriver {
public:
    explicit MouseDriver(Machine& m);

private:
    Machine& m_;
};

}  // namespace vorlane

#pragma once
// The expanded-memory manager behind interrupt 0x67: functions 0x40-0x48.
#include <cstdint>

namespace vorlane {

class Machine;

class Ems {
public:
    explicit Ems(Machine& m);

private:
    Machine& m_;
};

}  // namespace vorlane

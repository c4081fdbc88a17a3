#pragma once
// Interrupt vectors, as far as the player looks at them: a service is present when
// its vector is not null and does not point at an IRET byte.
#include <cstdint>

namespace vorlane {

class Machine;

class Vectors {
public:
    explicit Vectors(Machine& m);
    uint32_t get(uint8_t number);           // segment << 16 | offset
    void set(uint8_t number, uint32_t far_address);
    bool installed(uint8_t number);         // vector_installed

private:
    Machine& m_;
};

}  // namespace vorlane

#include "platform/speaker.h"

#include "platform/machine.h"

namespace vorlane {

Speaker::Speaker(Machine& m) : m_(m) {}

void Speaker::port_write(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x43:
            // Only channel 2 reaches the speaker; a control word for it restarts the
            // low-then-high byte sequence of the count.
            if ((value >> 6) == 2) {
                control_ = value;
                high_byte_next_ = false;
            }
            break;
        case 0x42:
            if (((control_ >> 4) & 3) == 3) {  // low byte, then high byte
                if (!high_byte_next_) {
                    latch_ = value;
                    high_byte_next_ = true;
                    return;
                }
                high_byte_next_ = false;
                divisor_ = uint16_t(latch_ | value << 8);
            } else if (((control_ >> 4) & 3) == 2) {
                divisor_ = uint16_t(value << 8);
            } else {
                divisor_ = value;
            }
            record();
            break;
        case 0x61:
            port61_ = value;
            record();
            break;
        default:
            break;
    }
}

uint8_t Speaker::port_read(uint16_t port) const {
    return port == 0x61 ? port61_ : 0xFF;
}

double Speaker::frequency_hz() const {
    return kTimerHz / (divisor_ ? divisor_ : 65536);
}

void Speaker::record() {
    SpeakerChange now{m_.clock.now_us(), divisor_, sounding()};
    if (any_ && last_.divisor == now.divisor && last_.sounding == now.sounding) return;
    any_ = true;
    last_ = now;
    // Changes at one moment fold into one; a taken change stays as it was played.
    if (!changes_.empty() && changes_.back().at_us == now.at_us) {
        changes_.back() = now;
        return;
    }
    changes_.push_back(now);
}

std::vector<SpeakerChange> Speaker::take_changes() {
    std::vector<SpeakerChange> taken;
    taken.swap(changes_);
    return taken;
}

}  // namespace vorlane

/*
 * Serves expanded memory calls from registers, keeping each handle's pages in a host-side store
 * and showing them through a frame in the machine's memory. A program works on the frame directly,
 * so for a mapped page the frame holds the current bytes and the store may lag behind. Mapping and
 * restoring therefore both go through show(), which copies the outgoing page back before the
 * incoming one is laid over it.
 */
#include "platform/ems.h"

#include <algorithm>
#include <cstring>

#include "platform/machine.h"

namespace vorlane {

Ems::Ems(Machine& m) : m_(m) {}

bool Ems::present() const {
    return m_.config.ems == DriverPresence::Installed;
}

uint16_t Ems::total_pages() const {
    return m_.config.ems_pages;
}

uint16_t Ems::free_pages() const {
    // The comparison keeps the unsigned difference from wrapping if more is allocated than the
    // configured total.
    return allocated_ >= total_pages() ? 0 : uint16_t(total_pages() - allocated_);
}

void Ems::interrupt(EmsRegisters& r) {
    // Without the driver the registers come back untouched, so no status is reported.
    if (!present()) return;
    const uint8_t function = uint8_t(r.ax >> 8);
    const uint8_t al = uint8_t(r.ax);
    uint8_t status = ems_code::kOk;
    switch (function) {
        case 0x40:  // status
            break;
        case 0x41:  // page frame segment
            r.bx = kFrameSegment;
            break;
        case 0x42:  // unallocated and total pages
            r.bx = free_pages();
            r.dx = total_pages();
            break;
        case 0x43: {  // allocate BX pages, handle in DX
            uint16_t handle = 0;
            status = allocate(r.bx, handle);
            if (status == ems_code::kOk) r.dx = handle;
            break;
        }
        case 0x44:  // map logical page BX of handle DX into physical page AL
            status = map(r.dx, r.bx, al);
            break;
        case 0x45:  // release handle DX
            status = release(r.dx);
            break;
        case 0x46:  // version, BCD
            r.ax = kVersion;
            // Returns at once: the status line below would put the AL from entry over the version.
            return;
        case 0x47:  // save the frame's mapping under handle DX
            status = save(r.dx);
            break;
        case 0x48:  // bring back the mapping saved under handle DX
            status = restore(r.dx);
            break;
        default:
            status = ems_code::kBadFunction;
            break;
    }
    // The status goes into AH, and AL keeps the value it had on entry.
    r.ax = uint16_t(status << 8 | al);
}

bool Ems::valid(int handle) const {
    return handle > 0 && handle < kHandles && handles_[size_t(handle)].open;
}

uint8_t Ems::allocate(uint16_t count, uint16_t& handle) {
    if (count == 0) return ems_code::kZeroPages;
    // Tested before the free count, so a request that could not fit even with every page free gets
    // its own code.
    if (count > total_pages()) return ems_code::kMoreThanTotal;
    if (count > free_pages()) return ems_code::kMoreThanFree;
    // Handle 0 is not given out, and valid() refuses it.
    for (int h = 1; h < kHandles; ++h) {
        Handle& slot = handles_[size_t(h)];
        if (slot.open) continue;
        slot.open = true;
        slot.pages = count;
        slot.store.assign(size_t(count) * kPageSize, 0);
        slot.saved = false;
        allocated_ += count;
        handle = uint16_t(h);
        return ems_code::kOk;
    }
    return ems_code::kNoHandles;
}

uint8_t Ems::map(int handle, uint16_t logical, uint8_t physical) {
    if (!valid(handle)) return ems_code::kBadHandle;
    if (physical >= kPhysicalPages) return ems_code::kBadPhysicalPage;
    if (logical == kUnmapPage) {
        show(physical, Mapping{});
        return ems_code::kOk;
    }
    // Logical pages count from 0: a handle with 4 pages accepts 0 to 3.
    if (logical >= handles_[size_t(handle)].pages) return ems_code::kBadLogicalPage;
    show(physical, Mapping{handle, logical});
    return ems_code::kOk;
}

uint8_t Ems::release(int handle) {
    if (!valid(handle)) return ems_code::kBadHandle;
    Handle& slot = handles_[size_t(handle)];
    if (slot.saved) return ems_code::kContextHeld;
    // Its pages vanish from the frame; what the frame shows there is left as it was.
    for (Mapping& at : frame_) {
        // A mapping left behind would make show() copy the frame into a store that is gone.
        if (at.handle == handle) at = Mapping{};
    }
    // Mappings saved under other handles are cleaned too, or a later restore would bring back
    // pages of a closed handle, or of a new one under the same number.
    for (Handle& other : handles_) {
        for (Mapping& at : other.context) {
            if (at.handle == handle) at = Mapping{};
        }
    }
    allocated_ -= slot.pages;
    slot = Handle{};
    return ems_code::kOk;
}

uint8_t Ems::save(int handle) {
    if (!valid(handle)) return ems_code::kBadHandle;
    Handle& slot = handles_[size_t(handle)];
    if (slot.saved) return ems_code::kAlreadySaved;
    // Only the mapping is saved, not the bytes; the pages go on changing until the restore.
    slot.context = frame_;
    slot.saved = true;
    return ems_code::kOk;
}

uint8_t Ems::restore(int handle) {
    if (!valid(handle)) return ems_code::kBadHandle;
    Handle& slot = handles_[size_t(handle)];
    if (!slot.saved) return ems_code::kNothingSaved;
    for (int k = 0; k < kPhysicalPages; ++k) show(k, slot.context[size_t(k)]);
    // A saved mapping serves for one restore, after which the handle can save again or be
    // released.
    slot.saved = false;
    return ems_code::kOk;
}

uint8_t* Ems::frame_page(int k) {
    return m_.memory.ram(kFrameAddress + uint32_t(k) * kPageSize, kPageSize);
}

// The mapping must belong to an open handle, with its page below that handle's count; nothing is
// checked here.
uint8_t* Ems::logical_bytes(Mapping at) {
    return handles_[size_t(at.handle)].store.data() + size_t(at.page) * kPageSize;
}

void Ems::show(int k, Mapping to) {
    uint8_t* frame = frame_page(k);
    if (!frame) return;
    Mapping& current = frame_[size_t(k)];
    // Copying here would lay the older stored bytes over what the program has since written to the
    // frame.
    if (current == to) return;
    if (current.handle >= 0) std::memcpy(logical_bytes(current), frame, kPageSize);
    if (to.handle >= 0) {
        // A logical page shown in another frame page too: take its newest bytes.
        for (int j = 0; j < kPhysicalPages; ++j) {
            if (j != k && frame_[size_t(j)] == to) {
                std::memcpy(logical_bytes(to), frame_page(j), kPageSize);
            }
        }
        std::memcpy(frame, logical_bytes(to), kPageSize);
    }
    // Set last, since the steps above still need the old mapping to know where the outgoing bytes
    // belong. After an unmap the frame keeps its bytes, but they are no longer copied back.
    current = to;
}

}  // namespace vorlane

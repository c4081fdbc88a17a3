#include "platform/dos_heap.h"

#include "platform/machine.h"

namespace vorlane {

DosHeap::DosHeap(Machine& m) : m_(m) {}
uint16_t DosHeap::allocate(uint32_t) { return 0; }
bool DosHeap::release(uint16_t) { return false; }
uint32_t DosHeap::largest_free_bytes() const { return 0; }

}  // namespace vorlane

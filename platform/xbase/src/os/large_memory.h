// Large working buffers (the key sorter's records and its order): memory the OS may back with
// large pages, so that filling tens of megabytes costs a few page faults instead of thousands.
#pragma once

#include <cstddef>

namespace xb::os {

// A block of `bytes` (zero-filled or not), or nullptr when the OS has none.
void* AllocateLarge(size_t bytes);
// Gives back a block AllocateLarge answered, with the same size.
void FreeLarge(void* block, size_t bytes);

}  // namespace xb::os

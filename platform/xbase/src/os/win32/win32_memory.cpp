// Large working buffers on Windows: the C++ heap (large pages need a privilege that the
// programs' users do not have).
#include <new>

#include "../large_memory.h"

namespace xb::os {

void* AllocateLarge(size_t bytes) { return ::operator new(bytes, std::nothrow); }

void FreeLarge(void* block, size_t) { ::operator delete(block); }

}  // namespace xb::os

// Large working buffers on POSIX: anonymous mappings the kernel is asked to back with huge pages
// (transparent huge pages; where the kernel has none the request is ignored).
#include <sys/mman.h>

#include "../large_memory.h"

namespace xb::os {

void* AllocateLarge(size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  (void)madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeLarge(void* block, size_t bytes) {
  if (block) (void)munmap(block, bytes);
}

}  // namespace xb::os

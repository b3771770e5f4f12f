// Large working buffers on POSIX: anonymous mappings the kernel is asked to back with huge pages
// (transparent huge pages; where the kernel has none the request is ignored). A block of 2 MB or
// more starts on a 2 MB boundary, so that each whole 2 MB of it can be one huge page.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "../large_memory.h"

namespace xb::os {
namespace {

constexpr size_t kPosixHugePage = size_t{2} << 20;

}  // namespace

void* AllocateLarge(size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t whole = (bytes + page - 1) / page * page;
  const size_t slack = whole >= kPosixHugePage ? kPosixHugePage : 0;
  void* mapped =
      mmap(nullptr, whole + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto* block = static_cast<uint8_t*>(mapped);
  if (slack > 0) {
    // The bytes before the boundary and after the block go back at once.
    const auto at = reinterpret_cast<uintptr_t>(mapped);
    const size_t head = (kPosixHugePage - at % kPosixHugePage) % kPosixHugePage;
    if (head > 0) (void)munmap(block, head);
    if (slack - head > 0) (void)munmap(block + head + whole, slack - head);
    block += head;
  }
#ifdef MADV_HUGEPAGE
  (void)madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeLarge(void* block, size_t bytes) {
  if (block) (void)munmap(block, bytes);
}

}  // namespace xb::os

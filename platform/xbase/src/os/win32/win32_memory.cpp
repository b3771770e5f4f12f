// Large working buffers on Windows: the C++ heap (large pages need a privilege that the
// programs' users do not have). The heap gives a block this large back to the system at once, so
// the next one is fresh memory again, faulted in a page at a time: blocks given back are kept for
// the next request of their size (the key sorter's blocks pass so from one tag build to the next,
// the index page caches' chunks from one open to the next).
#include <new>

#include "../large_memory.h"
#include "os/large_block_keeper.h"

namespace xb::os {
namespace {

// At most this much is kept: the sorter's blocks of a build of up to a million 18-byte keys and
// its working rooms. What is kept stays in the working set while other memory is in use, so the
// limit is what the peak may grow by.
constexpr size_t kKeptLargeBytes = size_t{32} << 20;

LargeBlockKeeper& Keeper() {
  static LargeBlockKeeper* keeper = new LargeBlockKeeper(kKeptLargeBytes);  // never destroyed
  return *keeper;
}

}  // namespace

void* AllocateLarge(size_t bytes) {
  std::vector<std::pair<void*, size_t>> released;
  if (void* block = Keeper().Take(bytes, &released)) return block;
  for (const auto& [block, size] : released) ::operator delete(block);
  return ::operator new(bytes, std::nothrow);
}

void FreeLarge(void* block, size_t bytes) {
  if (!Keeper().Keep(block, bytes)) ::operator delete(block);
}

}  // namespace xb::os

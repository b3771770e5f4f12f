// LargeBlockKeeper: large blocks given back, kept for the next request of the same size instead
// of going back to the OS. Memory the OS gives anew costs a page fault at the first write to each
// page; where the OS has no large pages (Windows without the lock-memory privilege) a series of
// tag builds, each taking and giving back tens of megabytes, pays thousands of faults for every
// build. The keeper holds at most its limit, and a request it cannot answer releases every block
// it holds (they are of other sizes), so that the process's peak never grows by what it keeps.
// It deals in addresses only: the OS layer allocates and frees.
#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace xb {

class LargeBlockKeeper {
 public:
  explicit LargeBlockKeeper(size_t limit) : limit_(limit) {}

  // A kept block of exactly `bytes`, or nullptr; in that case `released` gets every kept block
  // (address and size) for the caller to free before it allocates.
  void* Take(size_t bytes, std::vector<std::pair<void*, size_t>>* released);
  // Keeps the block when it fits under the limit; false when the caller is to free it.
  bool Keep(void* block, size_t bytes);
  size_t kept_bytes() const;

 private:
  size_t limit_;
  mutable std::mutex mutex_;
  std::vector<std::pair<void*, size_t>> kept_;
  size_t kept_bytes_ = 0;
};

}  // namespace xb

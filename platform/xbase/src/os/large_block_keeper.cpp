// LargeBlockKeeper: the blocks kept for reuse, looked up by size.
#include "large_block_keeper.h"

namespace xb {

// Answers a request from the newest kept block of exactly that size, or else empties the keeper
// into the caller's list, to be freed outside the lock.
void* LargeBlockKeeper::Take(size_t bytes, std::vector<std::pair<void*, size_t>>* released) {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    if (it->second != bytes) continue;
    void* block = it->first;
    // A reverse iterator's base lies one element further on, so the next one's base is the block
    // itself.
    kept_.erase(std::next(it).base());
    kept_bytes_ -= bytes;
    return block;
  }
  released->insert(released->end(), kept_.begin(), kept_.end());
  kept_.clear();
  kept_bytes_ = 0;
  return nullptr;
}

bool LargeBlockKeeper::Keep(void* block, size_t bytes) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Subtracting cannot wrap, since kept_bytes_ never exceeds limit_; adding bytes could.
  if (!block || bytes > limit_ - kept_bytes_) return false;
  kept_.emplace_back(block, bytes);
  kept_bytes_ += bytes;
  return true;
}

size_t LargeBlockKeeper::kept_bytes() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return kept_bytes_;
}

}  // namespace xb

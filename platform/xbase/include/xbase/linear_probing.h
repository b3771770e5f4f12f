// What the flat tables that find their entries by linear probing share: a bucket taken out
// without leaving a gap in the middle of a run.
#pragma once

#include <cstddef>
#include <vector>

namespace xb {

// Takes the bucket at `at` out of a table of a power of two buckets (`mask` is their count less
// one), moving the later buckets of its run back so that no search stops short of them.
// `home(bucket)` is where a bucket's search starts; `empty(bucket)` tells a free bucket;
// `clear(bucket)` frees one.
template <typename Bucket, typename Home, typename Empty, typename Clear>
void EraseProbed(std::vector<Bucket>& buckets, size_t mask, size_t at, Home home, Empty empty,
                 Clear clear) {
  for (size_t j = (at + 1) & mask; !empty(buckets[j]); j = (j + 1) & mask) {
    const size_t start = home(buckets[j]);
    const bool stays = at <= j ? (start > at && start <= j) : (start > at || start <= j);
    if (!stays) {
      buckets[at] = buckets[j];
      at = j;
    }
  }
  clear(buckets[at]);
}

}  // namespace xb

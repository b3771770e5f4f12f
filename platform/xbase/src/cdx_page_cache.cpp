// CdxPageCache: the dropping of page ranges (the rest is the least-recently-used sets).
#include "xbase/cdx_page_cache.h"

namespace xb {

// Drops cached pages overlapping a byte range from both sets, rounding the start down so that a
// partly covered first page goes too.
void CdxPageCache::Drop(int64_t offset, int64_t length) {
  if (length <= 0 || pages_.size() == 0) return;
  const int64_t page = static_cast<int64_t>(kCdxPageSize);
  const int64_t first = offset / page * page;
  const int64_t end = offset + length;
  // When the range spans more pages than are cached, testing each entry takes fewer steps than
  // visiting each offset.
  if ((end - first) / page > static_cast<int64_t>(pages_.size())) {
    auto overlaps = [&](uint32_t at) {
      return static_cast<int64_t>(at) < end && static_cast<int64_t>(at) + page > offset;
    };
    pages_.EraseIf(overlaps);
    decoded_.EraseIf(overlaps);
    return;
  }
  for (int64_t at = first; at < end; at += page) {
    // Keys are 32-bit: a larger offset would wrap in the cast and erase another page.
    if (at >= 0 && at <= static_cast<int64_t>(UINT32_MAX)) {
      pages_.Erase(static_cast<uint32_t>(at));
      decoded_.Erase(static_cast<uint32_t>(at));
    }
  }
}

}  // namespace xb

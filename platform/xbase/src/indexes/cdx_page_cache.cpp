// CdxPageCache: the dropping of page ranges (the rest is the least-recently-used sets).
#include "xbase/cdx_page_cache.h"

#include <algorithm>

namespace xb {

void CdxPageCache::NoteInOrder(uint32_t offset, const CdxKeyOrder& order) {
  if (!pages_.Contains(offset)) return;
  size_t id = 0;
  while (id < orders_.size() && !orders_[id].SameAs(order)) ++id;
  if (id == orders_.size()) {
    if (orders_.size() >= 255) return;  // more orders than a note can tell: not noted
    orders_.push_back(order);
  }
  uint32_t& word = WordAt(offset / kCdxPageSize);
  word = (word & kSlotBits) | (static_cast<uint32_t>(id + 1) << kNoteShift);
}

void CdxPageCache::Drop(int64_t offset, int64_t length) {
  if (length <= 0) return;
  const int64_t page = static_cast<int64_t>(kCdxPageSize);
  const int64_t first = offset / page * page;
  const int64_t end = offset + length;
  // Notes of the pages the range overlaps go.
  const int64_t noted_end =
      std::min<int64_t>((end + page - 1) / page, static_cast<int64_t>(words_.size()));
  for (int64_t at = std::max<int64_t>(0, first / page); at < noted_end; ++at) {
    words_[static_cast<size_t>(at)] &= kSlotBits;
  }
  if (pages_.size() == 0) return;
  if ((end - first) / page > static_cast<int64_t>(pages_.size())) {
    auto overlaps = [&](uint32_t at) {
      return static_cast<int64_t>(at)<end&& static_cast<int64_t>(at) + page> offset;
    };
    pages_.EraseIf(overlaps);
    decoded_.EraseIf(overlaps);
    return;
  }
  for (int64_t at = first; at < end; at += page) {
    if (at >= 0 && at <= static_cast<int64_t>(UINT32_MAX)) {
      pages_.Erase(static_cast<uint32_t>(at));
      decoded_.Erase(static_cast<uint32_t>(at));
    }
  }
}

}  // namespace xb

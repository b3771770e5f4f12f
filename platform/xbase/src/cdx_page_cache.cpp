// CdxPageCache: a least-recently-used set of page copies (a slot array chained by age).
#include "xbase/cdx_page_cache.h"

#include <algorithm>

namespace xb {

CdxPageCache::CdxPageCache(size_t capacity)
    : capacity_(std::clamp<size_t>(capacity, 1, kNone - 1)) {}

void CdxPageCache::Unlink(uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.newer != kNone) slots_[s.newer].older = s.older; else newest_ = s.older;
  if (s.older != kNone) slots_[s.older].newer = s.newer; else oldest_ = s.newer;
  s.newer = s.older = kNone;
}

void CdxPageCache::LinkNewest(uint32_t slot) {
  Slot& s = slots_[slot];
  s.newer = kNone;
  s.older = newest_;
  if (newest_ != kNone) slots_[newest_].newer = slot;
  newest_ = slot;
  if (oldest_ == kNone) oldest_ = slot;
}

void CdxPageCache::Release(uint32_t slot) {
  Unlink(slot);
  map_.erase(slots_[slot].offset);
  free_.push_back(slot);
}

const CdxPage* CdxPageCache::Find(uint32_t offset) {
  const auto it = map_.find(offset);
  if (it == map_.end()) {
    ++misses_;
    return nullptr;
  }
  ++hits_;
  if (newest_ != it->second) {
    Unlink(it->second);
    LinkNewest(it->second);
  }
  return &slots_[it->second].page;
}

void CdxPageCache::Put(uint32_t offset, const CdxPage& page) {
  uint32_t slot;
  if (const auto it = map_.find(offset); it != map_.end()) {
    slot = it->second;
    Unlink(slot);
  } else {
    if (map_.size() >= capacity_) Release(oldest_);
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[slot].offset = offset;
    map_.emplace(offset, slot);
  }
  slots_[slot].page = page;
  LinkNewest(slot);
}

void CdxPageCache::Drop(int64_t offset, int64_t length) {
  if (length <= 0 || map_.empty()) return;
  const int64_t page = static_cast<int64_t>(kCdxPageSize);
  const int64_t first = offset / page * page;
  const int64_t end = offset + length;
  if ((end - first) / page > static_cast<int64_t>(map_.size())) {
    std::vector<uint32_t> gone;
    for (const auto& [at, slot] : map_) {
      if (static_cast<int64_t>(at) < end && static_cast<int64_t>(at) + page > offset) {
        gone.push_back(slot);
      }
    }
    for (uint32_t slot : gone) Release(slot);
    return;
  }
  for (int64_t at = first; at < end; at += page) {
    if (at < 0 || at > static_cast<int64_t>(kNone)) continue;
    if (const auto it = map_.find(static_cast<uint32_t>(at)); it != map_.end()) {
      Release(it->second);
    }
  }
}

void CdxPageCache::Clear() {
  map_.clear();
  slots_.clear();
  free_.clear();
  newest_ = oldest_ = kNone;
}

}  // namespace xb

// CdxPageCache: copies of the pages of one index file, at most `capacity` of them; when full, the
// page used longest ago makes room for a new one. It knows nothing of the file: its owner decides
// when a copy may be trusted (CdxIndexFile: always when open exclusively; when shared, while the
// index lock is held and the file's change counter is the one the copies were read under).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "xbase/cdx_format.h"

namespace xb {

class CdxPageCache {
 public:
  // 16,384 pages: 8 MB of page copies per index file.
  static constexpr size_t kDefaultCapacity = 16384;

  explicit CdxPageCache(size_t capacity = kDefaultCapacity);

  // The copy of the page at `offset` (now the most recently used), or nullptr.
  const CdxPage* Find(uint32_t offset);
  // Keeps (or replaces) the copy of a page, evicting the least recently used when full.
  void Put(uint32_t offset, const CdxPage& page);
  // Forgets every page that overlaps [offset, offset + length).
  void Drop(int64_t offset, int64_t length);
  void Clear();

  size_t size() const { return map_.size(); }
  size_t capacity() const { return capacity_; }
  uint64_t hits() const { return hits_; }
  uint64_t misses() const { return misses_; }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Slot {
    uint32_t offset = 0;
    uint32_t newer = kNone;  // towards the most recently used
    uint32_t older = kNone;
    CdxPage page;
  };
  void Unlink(uint32_t slot);
  void LinkNewest(uint32_t slot);
  void Release(uint32_t slot);

  size_t capacity_;
  std::deque<Slot> slots_;  // grows as pages come (a slot never moves); most files need few
  std::vector<uint32_t> free_;  // slots no page uses
  std::unordered_map<uint32_t, uint32_t> map_;  // page offset -> slot
  uint32_t newest_ = kNone;
  uint32_t oldest_ = kNone;
  uint64_t hits_ = 0;
  uint64_t misses_ = 0;
};

}  // namespace xb

// CdxPageCache: copies of the pages of one index file, at most `capacity` of them; when full, the
// page used longest ago makes room for a new one. It knows nothing of the file: its owner decides
// when a copy may be trusted (CdxIndexFile: always when open exclusively; when shared, while the
// index lock is held and the file's change counter is the one the copies were read under).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "xbase/cdx_format.h"
#include "xbase/cdx_tree.h"
#include "xbase/lru_cache.h"

namespace xb {

class CdxPageCache {
 public:
  // 32,768 pages: 16 MB of page copies per index file; beside them the decodings of at most
  // 4,096 of those pages (a few MB: what every descent reads again, the interior pages). Leaves
  // are decoded anew at each read (fast, and no memory beyond the copy: on some machines the
  // first use of fresh memory costs more than the decoding), but the check that a leaf's entries
  // are in order is kept with its copy and made once.
  static constexpr size_t kDefaultCapacity = 32768;
  static constexpr size_t kDecodedCapacity = 4096;

  explicit CdxPageCache(size_t capacity = kDefaultCapacity)
      : pages_(capacity), decoded_(std::min(capacity, kDecodedCapacity)) {}

  // The copy of the page at `offset` (now the most recently used), or nullptr.
  const CdxPage* Find(uint32_t offset) {
    const Copy* copy = pages_.Find(offset);
    return copy ? &copy->page : nullptr;
  }
  // The same, with whether its entries were found in order for a tree of `order` (InOrder) told
  // in the same look-up.
  const CdxPage* Find(uint32_t offset, const CdxKeyOrder& order, bool* in_order) {
    const Copy* copy = pages_.Find(offset);
    if (!copy) return nullptr;
    *in_order = copy->in_order && copy->order.SameAs(order);
    return &copy->page;
  }
  // Keeps (or replaces) the copy of a page, evicting the least recently used when full.
  void Put(uint32_t offset, const CdxPage& page) {
    Copy& copy = pages_.Put(offset);
    copy.page = page;
    copy.in_order = false;
    decoded_.Erase(offset);
  }
  // Whether the page's copy is held and its entries were found in order for a tree of `order`
  // since the copy was made (its age unchanged).
  bool InOrder(uint32_t offset, const CdxKeyOrder& order) const {
    const Copy* copy = pages_.Peek(offset);
    return copy && copy->in_order && copy->order.SameAs(order);
  }
  // Notes that check passed for the copy held (nothing when none is).
  void NoteInOrder(uint32_t offset, const CdxKeyOrder& order) {
    if (Copy* copy = pages_.Peek(offset)) {
      copy->in_order = true;
      copy->order = order;
    }
  }
  // The decoding of a page whose copy is held (nullptr when none is kept).
  const CdxDecodedPage* FindDecoded(uint32_t offset) {
    return pages_.Contains(offset) ? decoded_.Find(offset) : nullptr;
  }
  // Keeps the decoding of a page, only while the page's copy is held: it goes with the copy.
  void PutDecoded(uint32_t offset, CdxDecodedPage decoded) {
    if (pages_.Contains(offset)) decoded_.Put(offset) = std::move(decoded);
  }
  // Forgets every page that overlaps [offset, offset + length).
  void Drop(int64_t offset, int64_t length);
  void Clear() {
    pages_.Clear();
    decoded_.Clear();
  }

  size_t size() const { return pages_.size(); }
  size_t capacity() const { return pages_.capacity(); }
  uint64_t hits() const { return pages_.hits(); }
  uint64_t misses() const { return pages_.misses(); }

 private:
  struct Copy {
    CdxPage page;
    CdxKeyOrder order;  // the order the entries were found in, when in_order
    bool in_order = false;
  };
  LruCache<Copy> pages_;  // page offset -> copy
  LruCache<CdxDecodedPage> decoded_;  // page offset -> decoding, of pages held in pages_
};

}  // namespace xb

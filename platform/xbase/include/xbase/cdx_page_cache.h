// CdxPageCache: copies of the pages of one index file, at most `capacity` of them; when full, the
// page used longest ago makes room for a new one. It knows nothing of the file: its owner decides
// when a copy may be trusted (CdxIndexFile: always when open exclusively; when shared, while the
// index lock is held and the file's change counter is the one the copies were read under).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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
    Copy* copy = pages_.Find(offset);
    if (!copy) return nullptr;
    copy->used = puts_;
    return &copy->page;
  }
  // The copy of the page at `offset` with its age unchanged, or nullptr.
  const CdxPage* Peek(uint32_t offset) const {
    const Copy* copy = pages_.Peek(offset);
    return copy ? &copy->page : nullptr;
  }
  // The same, with whether its entries were found in order for a tree of `order` (InOrder) told
  // in the same look-up. The copy is made the most recently used only when half the cache was
  // filled since it last was: a page used again soon needs no move (the moves in the list of
  // ages cost more than the rest of a seek's look-up), and one used over a long time still
  // stays.
  // The copy is looked for first in the slot the page's word remembers (one memory line, which
  // also holds the note), and only then by the index of keys.
  const CdxPage* Find(uint32_t offset, const CdxKeyOrder& order, bool* in_order) {
    const size_t at = offset / kCdxPageSize;
    uint32_t word = at < words_.size() ? words_[at] : 0;
    Copy* copy = (word & kSlotBits) ? pages_.PeekSlot((word & kSlotBits) - 1, offset) : nullptr;
    if (!copy) {
      const uint32_t slot = pages_.SlotOf(offset);
      if (slot == LruSlotIndex::kAbsent) return nullptr;
      copy = pages_.PeekSlot(slot, offset);
      if (!copy) return nullptr;
      word = RememberSlot(at, slot);
    }
    if (puts_ - copy->used > pages_.capacity() / 2) {
      (void)pages_.Find(offset);
      copy->used = puts_;
    }
    *in_order = Noted(word, order);
    return &copy->page;
  }
  // Asks for the memory lines of the copy of the page at `offset` in the slot its word remembers
  // (nothing when none is remembered; the slot is not checked: a wrong one costs only the lines).
  // Always inlined: a function that only asks for memory looks to the compiler as if it did
  // nothing, and its calls would be dropped.
  [[gnu::always_inline]] void WantCopy(uint32_t offset) const {
    const size_t at = offset / kCdxPageSize;
    const uint32_t word = at < words_.size() ? words_[at] : 0;
    if ((word & kSlotBits) == 0 || (word & kSlotBits) > pages_.slot_count()) return;
    const char* slot = static_cast<const char*>(pages_.SlotAddress((word & kSlotBits) - 1));
    for (size_t line = 0; line < pages_.SlotBytes() + 63; line += 64) {
      __builtin_prefetch(slot + line);
    }
  }
  // Keeps (or replaces) the copy of a page written, evicting the least recently used when full:
  // what was noted of the page goes.
  void Put(uint32_t offset, const CdxPage& page) {
    PutRead(offset, page);
    Forget(offset);
  }
  // Keeps the copy of a page read from the file. A note that its entries are in order outlives
  // its copy: the page read again is the same as long as nothing wrote, dropped or cleared it.
  void PutRead(uint32_t offset, const CdxPage& page) {
    Copy& copy = pages_.Put(offset);
    copy.used = ++puts_;
    copy.page = page;
    decoded_.Erase(offset);
  }
  // Whether the page's copy is held and its entries were found in order for a tree of `order`
  // since the page was last written.
  bool InOrder(uint32_t offset, const CdxKeyOrder& order) const {
    const size_t at = offset / kCdxPageSize;
    return pages_.Contains(offset) && at < words_.size() && Noted(words_[at], order);
  }
  // Notes that check passed for the copy held (nothing when none is).
  void NoteInOrder(uint32_t offset, const CdxKeyOrder& order);
  // The decoding of a page whose copy is held (nullptr when none is kept).
  const CdxDecodedPage* FindDecoded(uint32_t offset) {
    return pages_.Contains(offset) ? decoded_.Find(offset) : nullptr;
  }
  // Keeps the decoding of a page, only while the page's copy is held: it goes with the copy.
  // Each decoding kept gets a stamp of its own.
  void PutDecoded(uint32_t offset, const CdxDecodedPage& decoded) {
    if (!pages_.Contains(offset)) return;
    CdxDecodedPage& slot = decoded_.Put(offset);
    slot = decoded;  // over the slot's room
    slot.stamp = ++stamps_;
  }
  // The slot to write the decoding of a page over (the same rule), stamped, or nullptr.
  CdxDecodedPage* DecodedRoom(uint32_t offset) {
    if (!pages_.Contains(offset)) return nullptr;
    CdxDecodedPage& slot = decoded_.Put(offset);
    slot.stamp = ++stamps_;
    return &slot;
  }
  // Forgets every page that overlaps [offset, offset + length).
  void Drop(int64_t offset, int64_t length);
  void Clear() {
    pages_.Clear();
    decoded_.Clear();
    words_.clear();
  }

  size_t size() const { return pages_.size(); }
  size_t capacity() const { return pages_.capacity(); }
  uint64_t hits() const { return pages_.hits(); }
  uint64_t misses() const { return pages_.misses(); }

 private:
  struct Copy {
    uint64_t used = 0;  // puts_ when it was last made the most recently used
    CdxPage page;
  };
  // A page's word: the slot its copy was last found in, plus one (0: none remembered), in the
  // low 24 bits; its note in the high 8.
  static constexpr uint32_t kSlotBits = 0x00FFFFFFu;
  static constexpr int kNoteShift = 24;
  bool Noted(uint32_t word, const CdxKeyOrder& order) const {
    const uint32_t note = word >> kNoteShift;
    return note != 0 && orders_[note - 1].SameAs(order);
  }
  void Forget(uint32_t offset) {
    const size_t at = offset / kCdxPageSize;
    if (at < words_.size()) words_[at] &= kSlotBits;
  }
  // The word of page number `at`, growing the table to hold it.
  uint32_t& WordAt(size_t at) {
    if (at >= words_.size()) words_.resize(at + 1 + at / 8, 0);
    return words_[at];
  }
  // Remembers that page number `at` has its copy in `slot` (unless the slot needs more bits than
  // a word keeps); answers the page's word.
  uint32_t RememberSlot(size_t at, uint32_t slot) {
    uint32_t& word = WordAt(at);
    if (slot < kSlotBits) word = (word & ~kSlotBits) | (slot + 1);
    return word;
  }
  LruCache<Copy> pages_;              // page offset -> copy
  LruCache<CdxDecodedPage> decoded_;  // page offset -> decoding, of pages held in pages_
  // By page number (offset / 512): the slot of pages_ its copy was last found in (a hint,
  // checked at each use) and the order its entries were found in (1 + its place in orders_; 0
  // when none was noted since the page was last written).
  std::vector<uint32_t> words_;
  std::vector<CdxKeyOrder> orders_;
  uint64_t puts_ = 0;    // copies kept so far
  uint64_t stamps_ = 0;  // decodings kept so far
};

}  // namespace xb

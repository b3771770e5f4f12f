// CdxWaitingPages: the pages of an index file written behind, waiting to go to the file, found by
// offset through a table by page number (one look-up, no tree to walk) and kept in slots that are
// used again once their page is written (a page changed allocates nothing once the slots are
// there). A flush that leaves more slots than kKeptSlots gives the room back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xbase/cdx_format.h"

namespace xb {

class CdxWaitingPages {
 public:
  struct Page {
    CdxPage page;
    uint32_t offset = 0;  // 0: a free slot
    bool fresh = false;   // taken since the last flush: nothing on disk points to it
    bool reused =
        false;  // freed and taken again since the last flush: pages on disk may point to it
  };
  static constexpr size_t kKeptSlots = 1024;

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // The page waiting at `offset`, or nullptr.
  Page* Find(uint32_t offset) {
    const size_t at = offset / kCdxPageSize;
    if (at >= slot_by_page_.size() || slot_by_page_[at] == 0) return nullptr;
    return &slots_[slot_by_page_[at] - 1];
  }
  // The page waiting at `offset`, made waiting (not fresh nor reused) when it was not.
  Page& Take(uint32_t offset) {
    if (Page* waiting = Find(offset)) return *waiting;
    const size_t at = offset / kCdxPageSize;
    if (at >= slot_by_page_.size()) slot_by_page_.resize(at + at / 4 + 64, 0);
    uint32_t slot = 0;
    if (!free_slots_.empty()) {
      slot = free_slots_.back();
      free_slots_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Page& page = slots_[slot];
    page.offset = offset;
    page.fresh = false;
    page.reused = false;
    slot_by_page_[at] = slot + 1;
    ++count_;
    return page;
  }
  void Erase(uint32_t offset) {
    const size_t at = offset / kCdxPageSize;
    if (at >= slot_by_page_.size() || slot_by_page_[at] == 0) return;
    const uint32_t slot = slot_by_page_[at] - 1;
    slot_by_page_[at] = 0;
    slots_[slot].offset = 0;
    free_slots_.push_back(slot);
    if (--count_ == 0) Release();
  }
  // Forgets the pages waiting in [from, to).
  void EraseRange(uint32_t from, uint32_t to) {
    if (count_ == 0) return;
    for (uint64_t at = from; at < to && count_ > 0; at += kCdxPageSize) {
      Erase(static_cast<uint32_t>(at));
    }
  }
  void Clear() {
    slots_.clear();
    free_slots_.clear();
    slot_by_page_.clear();
    count_ = 0;
    Release();
  }
  // Calls `visit(page)` for every page waiting (in no order).
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Page& page : slots_) {
      if (page.offset != 0) visit(page);
    }
  }

 private:
  // Once nothing waits: the slots go back to empty, their room given back when there were many.
  void Release() {
    if (slots_.size() > kKeptSlots) {
      slots_ = {};
      free_slots_ = {};
    } else {
      slots_.clear();
      free_slots_.clear();
    }
  }

  std::vector<Page> slots_;
  std::vector<uint32_t> free_slots_;
  std::vector<uint32_t> slot_by_page_;  // by offset / kCdxPageSize: the slot + 1, 0 when none waits
  size_t count_ = 0;
};

}  // namespace xb

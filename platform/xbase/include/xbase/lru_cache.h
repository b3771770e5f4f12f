// LruCache: at most `capacity` values under 32-bit keys; when full, the value used longest ago
// makes room for a new one. It knows nothing of where the values come from: its owner decides when
// a copy may be trusted and drops what a change makes stale (the index page cache, the record
// blocks of a table).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace xb {

template <typename Value>
class LruCache {
 public:
  explicit LruCache(size_t capacity) : capacity_(std::clamp<size_t>(capacity, 1, kNone - 1)) {}

  // The value under `key` (now the most recently used), or nullptr.
  Value* Find(uint32_t key) {
    const auto it = map_.find(key);
    if (it == map_.end()) {
      ++misses_;
      return nullptr;
    }
    ++hits_;
    if (newest_ != it->second) {
      Unlink(it->second);
      LinkNewest(it->second);
    }
    return &slots_[it->second].value;
  }

  // The value under `key` (most recently used), made when missing: evicting the value used
  // longest ago when full. A value made anew is the one a freed slot held or a default one: the
  // caller overwrites it.
  Value& Put(uint32_t key) {
    uint32_t slot;
    if (const auto it = map_.find(key); it != map_.end()) {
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
      slots_[slot].key = key;
      map_.emplace(key, slot);
    }
    LinkNewest(slot);
    return slots_[slot].value;
  }

  // Whether a value is held under `key` (its age unchanged).
  bool Contains(uint32_t key) const { return map_.count(key) != 0; }

  void Erase(uint32_t key) {
    if (const auto it = map_.find(key); it != map_.end()) Release(it->second);
  }

  // Forgets every value whose key `gone(key)` holds for.
  template <typename Predicate>
  void EraseIf(Predicate gone) {
    std::vector<uint32_t> slots;
    for (const auto& [key, slot] : map_) {
      if (gone(key)) slots.push_back(slot);
    }
    for (uint32_t slot : slots) Release(slot);
  }

  void Clear() {
    map_.clear();
    slots_.clear();
    free_.clear();
    newest_ = oldest_ = kNone;
  }

  size_t size() const { return map_.size(); }
  size_t capacity() const { return capacity_; }
  uint64_t hits() const { return hits_; }
  uint64_t misses() const { return misses_; }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Slot {
    uint32_t key = 0;
    uint32_t newer = kNone;  // towards the most recently used
    uint32_t older = kNone;
    Value value{};
  };

  void Unlink(uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.newer != kNone) slots_[s.newer].older = s.older; else newest_ = s.older;
    if (s.older != kNone) slots_[s.older].newer = s.newer; else oldest_ = s.newer;
    s.newer = s.older = kNone;
  }
  void LinkNewest(uint32_t slot) {
    Slot& s = slots_[slot];
    s.newer = kNone;
    s.older = newest_;
    if (newest_ != kNone) slots_[newest_].newer = slot;
    newest_ = slot;
    if (oldest_ == kNone) oldest_ = slot;
  }
  void Release(uint32_t slot) {
    Unlink(slot);
    map_.erase(slots_[slot].key);
    free_.push_back(slot);
  }

  size_t capacity_;
  std::deque<Slot> slots_;       // grows as values come (a slot never moves)
  std::vector<uint32_t> free_;   // slots no key uses
  std::unordered_map<uint32_t, uint32_t> map_;  // key -> slot
  uint32_t newest_ = kNone;
  uint32_t oldest_ = kNone;
  uint64_t hits_ = 0;
  uint64_t misses_ = 0;
};

}  // namespace xb

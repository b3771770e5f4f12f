// LruCache: at most `capacity` values under 32-bit keys; when full, the value used longest ago
// makes room for a new one. It knows nothing of where the values come from: its owner decides when
// a copy may be trusted and drops what a change makes stale (the index page cache, the record
// blocks of a table).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "xbase/large_block.h"
#include "xbase/linear_probing.h"

namespace xb {

// LruSlotIndex: 32-bit keys to slot numbers in one flat table (open addressing, linear probing,
// at most half full), so that a lookup costs no allocation and seldom more than one memory line.
class LruSlotIndex {
 public:
  static constexpr uint32_t kAbsent = 0xFFFFFFFFu;

  // The slot under `key`, or kAbsent.
  uint32_t Find(uint32_t key) const {
    if (size_ == 0) return kAbsent;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Bucket& b = buckets_[i];
      if (b.slot == kAbsent) return kAbsent;
      if (b.key == key) return b.slot;
    }
  }
  // Adds `key` (not present) under `slot`.
  void Insert(uint32_t key, uint32_t slot) {
    if ((size_ + 1) * 2 > buckets_.size()) Grow();
    size_t i = Home(key);
    while (buckets_[i].slot != kAbsent) i = (i + 1) & mask_;
    buckets_[i] = {key, slot};
    ++size_;
  }
  void Erase(uint32_t key) {
    if (size_ == 0) return;
    size_t i = Home(key);
    while (buckets_[i].slot != kAbsent && buckets_[i].key != key) i = (i + 1) & mask_;
    if (buckets_[i].slot == kAbsent) return;
    EraseProbed(
        buckets_, mask_, i, [this](const Bucket& b) { return Home(b.key); },
        [](const Bucket& b) { return b.slot == kAbsent; }, [](Bucket& b) { b.slot = kAbsent; });
    --size_;
  }
  void Clear() {
    buckets_.clear();
    mask_ = 0;
    size_ = 0;
  }
  size_t size() const { return size_; }
  // Calls `visit(key, slot)` for every key held.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Bucket& b : buckets_) {
      if (b.slot != kAbsent) visit(b.key, b.slot);
    }
  }

 private:
  struct Bucket {
    uint32_t key = 0;
    uint32_t slot = kAbsent;
  };
  size_t Home(uint32_t key) const {
    uint32_t h = key * 0x9E3779B1u;
    h ^= h >> 15;
    return h & mask_;
  }
  void Grow() {
    std::vector<Bucket> old = std::move(buckets_);
    buckets_.assign(std::max<size_t>(16, old.size() * 2), Bucket{});
    mask_ = buckets_.size() - 1;
    size_ = 0;
    for (const Bucket& b : old) {
      if (b.slot != kAbsent) Insert(b.key, b.slot);
    }
  }

  std::vector<Bucket> buckets_;  // a power of two of them
  size_t mask_ = 0;
  size_t size_ = 0;
};

template <typename Value>
class LruCache {
 public:
  explicit LruCache(size_t capacity) : capacity_(std::clamp<size_t>(capacity, 1, kNone - 1)) {}
  // A copy holds copies of the values, with the same ages.
  LruCache(const LruCache& other) { *this = other; }
  LruCache& operator=(const LruCache& other) {
    if (this == &other) return *this;
    capacity_ = other.capacity_;
    chunks_.clear();
    for (size_t c = 0; c < other.chunks_.size(); ++c) {
      chunks_.emplace_back(ChunkSlots(c));
      std::copy_n(other.chunks_[c].slots(), ChunkSlots(c), chunks_.back().slots());
    }
    slot_count_ = other.slot_count_;
    free_ = other.free_;
    map_ = other.map_;
    newest_ = other.newest_;
    oldest_ = other.oldest_;
    hits_ = other.hits_;
    misses_ = other.misses_;
    return *this;
  }
  LruCache(LruCache&&) noexcept = default;
  LruCache& operator=(LruCache&&) noexcept = default;

  // The value under `key` (now the most recently used), or nullptr.
  Value* Find(uint32_t key) {
    const uint32_t slot = map_.Find(key);
    if (slot == kNone) {
      ++misses_;
      return nullptr;
    }
    ++hits_;
    if (newest_ != slot) {
      Unlink(slot);
      LinkNewest(slot);
    }
    return &At(slot).value;
  }

  // The value under `key` with its age unchanged, or nullptr.
  Value* Peek(uint32_t key) {
    const uint32_t slot = map_.Find(key);
    return slot == kNone ? nullptr : &At(slot).value;
  }
  const Value* Peek(uint32_t key) const {
    const uint32_t slot = map_.Find(key);
    return slot == kNone ? nullptr : &At(slot).value;
  }

  // The value under `key` (most recently used), made when missing: evicting the value used
  // longest ago when full. A value made anew is the one a freed slot held or a default one: the
  // caller overwrites it.
  Value& Put(uint32_t key) {
    uint32_t slot = map_.Find(key);
    if (slot != kNone) {
      Unlink(slot);
    } else {
      if (map_.size() >= capacity_) Release(oldest_);
      if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
      } else {
        slot = NewSlot();
      }
      At(slot).key = key;
      At(slot).held = true;
      map_.Insert(key, slot);
    }
    LinkNewest(slot);
    return At(slot).value;
  }

  // The slot that holds the value under `key`, or kAbsent: a hint an owner may keep beside its
  // own index of keys (see PeekSlot), valid until the value goes.
  uint32_t SlotOf(uint32_t key) const { return map_.Find(key); }
  // The value under `key` with its age unchanged when slot `slot` holds it, else nullptr: a slot
  // kept from SlotOf is checked, never trusted (its value may have gone, the slot reused).
  Value* PeekSlot(uint32_t slot, uint32_t key) {
    if (slot >= slot_count_) return nullptr;
    Slot& s = At(slot);
    return s.held && s.key == key ? &s.value : nullptr;
  }

  // Where slot `slot` (one of slot_count()) lies in memory, to ask for its lines ahead of use,
  // and its size.
  const void* SlotAddress(uint32_t slot) const { return &At(slot); }
  static constexpr size_t SlotBytes() { return sizeof(Slot); }
  size_t slot_count() const { return slot_count_; }

  // Whether a value is held under `key` (its age unchanged).
  bool Contains(uint32_t key) const { return map_.Find(key) != kNone; }

  void Erase(uint32_t key) {
    if (const uint32_t slot = map_.Find(key); slot != kNone) Release(slot);
  }

  // Forgets every value whose key `gone(key)` holds for.
  template <typename Predicate>
  void EraseIf(Predicate gone) {
    std::vector<uint32_t> slots;
    map_.ForEach([&](uint32_t key, uint32_t slot) {
      if (gone(key)) slots.push_back(slot);
    });
    for (uint32_t slot : slots) Release(slot);
  }

  void Clear() {
    map_.Clear();
    chunks_.clear();
    slot_count_ = 0;
    free_.clear();
    newest_ = oldest_ = kNone;
  }

  size_t size() const { return map_.size(); }
  size_t capacity() const { return capacity_; }
  uint64_t hits() const { return hits_; }
  uint64_t misses() const { return misses_; }

 private:
  static constexpr uint32_t kNone = LruSlotIndex::kAbsent;
  struct Slot {
    uint32_t key = 0;
    uint32_t newer = kNone;  // towards the most recently used
    uint32_t older = kNone;
    bool held = false;  // a key's value is in it (false while the slot is free)
    Value value{};
  };
  // The slots of one chunk, value-initialised: a full chunk of large values in a large block.
  class Chunk {
   public:
    explicit Chunk(uint32_t count) : count_(count) {
      if (kLargeSlots && count == kFullChunkSlots) {
        block_ = LargeBlock(count * sizeof(Slot));
        slots_ = reinterpret_cast<Slot*>(block_.data());
        std::uninitialized_value_construct_n(slots_, count);
      } else {
        owned_ = std::make_unique<Slot[]>(count);
        slots_ = owned_.get();
      }
    }
    ~Chunk() {
      if (block_.data()) std::destroy_n(slots_, count_);
    }
    Chunk(Chunk&& other) noexcept
        : block_(std::move(other.block_)),
          owned_(std::move(other.owned_)),
          slots_(std::exchange(other.slots_, nullptr)),
          count_(other.count_) {}
    Chunk& operator=(Chunk&&) = delete;
    Slot* slots() const { return slots_; }
    Slot& operator[](size_t place) const { return slots_[place]; }

   private:
    LargeBlock block_;
    std::unique_ptr<Slot[]> owned_;
    Slot* slots_ = nullptr;
    uint32_t count_ = 0;
  };

  // Slots live in chunks made as the cache fills, so that filling a large cache costs a few
  // allocations instead of one per value, and a small cache takes little memory: chunk c < 8
  // holds 8 << c slots (8, 16, ..., 1024), every later chunk 1,024, or for large values (page
  // copies) as many as 2 MB holds, taken as a large block (see LargeBlock: its first use costs
  // a few page faults instead of hundreds). A slot never moves.
  static constexpr uint32_t kFirstChunkSlots = 8;
  static constexpr uint32_t kGrowingChunks = 8;
  static constexpr bool kLargeSlots = sizeof(Slot) >= 256;
  static constexpr uint32_t kFullChunkSlots =
      kLargeSlots ? static_cast<uint32_t>((size_t{2} << 20) / sizeof(Slot))
                  : kFirstChunkSlots << (kGrowingChunks - 1);
  // Slots held by the growing chunks together (8 + 16 + ... + 1024).
  static constexpr uint32_t kGrowingSlots = kFirstChunkSlots * ((1u << kGrowingChunks) - 1);

  // The chunk that holds `slot`, and the slot's place in it.
  static uint32_t ChunkOf(uint32_t slot, uint32_t* place) {
    if (slot >= kGrowingSlots) {
      *place = (slot - kGrowingSlots) % kFullChunkSlots;
      return kGrowingChunks + (slot - kGrowingSlots) / kFullChunkSlots;
    }
    // Chunk c starts at slot 8 * (2^c - 1).
    const uint32_t c = static_cast<uint32_t>(std::bit_width(slot / kFirstChunkSlots + 1)) - 1;
    *place = slot - kFirstChunkSlots * ((1u << c) - 1);
    return c;
  }
  static uint32_t ChunkSlots(size_t chunk) {
    return chunk < kGrowingChunks ? kFirstChunkSlots << chunk : kFullChunkSlots;
  }
  Slot& At(uint32_t slot) {
    uint32_t place = 0;
    const uint32_t chunk = ChunkOf(slot, &place);
    return chunks_[chunk][place];
  }
  const Slot& At(uint32_t slot) const {
    uint32_t place = 0;
    const uint32_t chunk = ChunkOf(slot, &place);
    return chunks_[chunk][place];
  }
  uint32_t NewSlot() {
    const auto slot = static_cast<uint32_t>(slot_count_++);
    uint32_t place = 0;
    if (ChunkOf(slot, &place) == chunks_.size()) {
      chunks_.emplace_back(ChunkSlots(chunks_.size()));
    }
    return slot;
  }

  void Unlink(uint32_t slot) {
    Slot& s = At(slot);
    if (s.newer != kNone)
      At(s.newer).older = s.older;
    else
      newest_ = s.older;
    if (s.older != kNone)
      At(s.older).newer = s.newer;
    else
      oldest_ = s.newer;
    s.newer = s.older = kNone;
  }
  void LinkNewest(uint32_t slot) {
    Slot& s = At(slot);
    s.newer = kNone;
    s.older = newest_;
    if (newest_ != kNone) At(newest_).newer = slot;
    newest_ = slot;
    if (oldest_ == kNone) oldest_ = slot;
  }
  void Release(uint32_t slot) {
    Unlink(slot);
    map_.Erase(At(slot).key);
    At(slot).held = false;
    free_.push_back(slot);
  }

  size_t capacity_ = 1;
  std::vector<Chunk> chunks_;   // the slots, made as values come
  size_t slot_count_ = 0;       // slots made so far
  std::vector<uint32_t> free_;  // slots no key uses
  LruSlotIndex map_;            // key -> slot
  uint32_t newest_ = kNone;
  uint32_t oldest_ = kNone;
  uint64_t hits_ = 0;
  uint64_t misses_ = 0;
};

}  // namespace xb

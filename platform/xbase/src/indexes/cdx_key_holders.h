// The records holding each key of a unique tag (private to the engine's orders).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xb {

// The records holding each key of a unique tag, the tag's own entry included (the tag keeps
// only the lowest): kept current by every write once built, so that a holder losing its key is
// replaced through a look-up instead of a scan of the table.
// Each key has an entry (the key, its lowest record) in one array, found through a table of
// their hashes with open addressing: a write's look-ups touch a line or two of each instead of
// a path through a tree of every key, and nothing is allocated for a record changing its key
// (its entry takes the new key when it is alone under the old one). The other records of a key
// held by several (few, in most tables) are kept apart.
class KeyHolders {
 public:
  // Room for `keys` keys without growing.
  void Reserve(size_t keys);
  // `recno` holds `key` (nothing changes when it is noted already).
  void Add(std::string_view key, uint32_t recno);
  // `recno` no longer holds `key` (nothing changes when it is not noted).
  void Remove(std::string_view key, uint32_t recno);
  // `recno` holds `new_key` instead of `old_key` (the two may be alike).
  void Move(std::string_view old_key, std::string_view new_key, uint32_t recno);
  // The lowest record other than `recno` holding `key`; 0 when none.
  uint32_t LowestOtherThan(std::string_view key, uint32_t recno) const;

  uint32_t counter = 0;  // the bag's change counter it matches (shared bags)

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Bucket {
    uint32_t hash = 0;
    uint32_t entry = kNone;  // kNone: empty
  };
  struct Entry {
    std::string key;
    uint32_t lowest = 0;
    bool others = false;  // other records hold the key too (others_)
  };

  static uint32_t HashOf(std::string_view key);
  size_t Home(uint32_t hash) const { return (hash * 0x9E3779B1u) >> shift_ & mask_; }
  // The bucket holding `key`'s entry, or kNone.
  size_t Find(std::string_view key, uint32_t hash) const;
  // The entry made or found for `key`; `made` tells which.
  uint32_t Take(std::string_view key, bool* made);
  void Index(uint32_t hash, uint32_t entry);
  // Takes the bucket at `at` out of the table, moving later ones of its run back.
  void Unindex(size_t at);
  // Takes `entry` out (its bucket at `at`): its room waits for the next key.
  void Drop(size_t at, uint32_t entry);
  void AddTo(uint32_t entry, uint32_t recno);
  void Grow();

  std::vector<Bucket> buckets_;
  size_t mask_ = 0;
  int shift_ = 0;
  size_t used_ = 0;  // buckets holding an entry
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;  // entries whose key went
  // By entry: the records after the lowest holding its key (ordered: a key may have many).
  std::unordered_map<uint32_t, std::set<uint32_t>> others_;
};

}  // namespace xb

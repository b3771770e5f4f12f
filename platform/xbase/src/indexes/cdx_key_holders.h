// The records holding each key of a unique tag (private to the engine's orders).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace xb {

// The records holding each key of a unique tag, the tag's own entry included (the tag keeps
// only the lowest): kept current by every write once built, so that a holder losing its key is
// replaced through a look-up instead of a scan of the table. The keys are found by hash, so that
// a write touches an entry or two instead of a path through a tree of every key; a record whose
// key changes, alone under both keys, moves its entry to the new key (no memory taken or given
// back).
class KeyHolders {
 public:
  // Room for `keys` keys without growing.
  void Reserve(size_t keys) { entries_.reserve(keys); }
  // `recno` holds `key` (nothing changes when it is noted already).
  void Add(const std::string& key, uint32_t recno);
  // `recno` no longer holds `key` (nothing changes when it is not noted).
  void Remove(const std::string& key, uint32_t recno);
  // `recno` holds `new_key` instead of `old_key` (the two differ).
  void Move(const std::string& old_key, const std::string& new_key, uint32_t recno);
  // The lowest record other than `recno` holding `key`; 0 when none.
  uint32_t LowestOtherThan(const std::string& key, uint32_t recno) const;

  uint32_t counter = 0;  // the bag's change counter it matches (shared bags)

 private:
  // The holders of one key: the lowest, then the others from the lowest up (mostly none).
  struct Records {
    uint32_t lowest = 0;
    std::vector<uint32_t> others;
  };
  static void AddTo(Records& records, uint32_t recno);

  std::unordered_map<std::string, Records> entries_;
};

}  // namespace xb

// KeyHolders: the records of each key of a unique tag.
#include "cdx_key_holders.h"

#include <functional>
#include <utility>

#include "xbase/linear_probing.h"

namespace xb {

// Maps each key to the records holding it: a hash bucket gives an entry number, the entry keeps
// the key and its lowest record, and a separate ordered set exists only while further records
// share the key. Writes go through Find first, then change the entry, the table or the set. Entry
// numbers stay put while their key is held, but a bucket position goes stale once Index or Unindex
// runs, so it must be used before either.
uint32_t KeyHolders::HashOf(std::string_view key) {
  const size_t h = std::hash<std::string_view>()(key);
  return static_cast<uint32_t>(h ^ (static_cast<uint64_t>(h) >> 32));
}

void KeyHolders::Reserve(size_t keys) {
  // Growth doubles from 64 until at most half the buckets would be used: 100 keys give 256.
  entries_.reserve(keys);
  while (keys * 2 > buckets_.size()) Grow();
}

void KeyHolders::Grow() {
  std::vector<Bucket> old = std::move(buckets_);
  const size_t size = old.empty() ? 64 : old.size() * 2;
  buckets_.assign(size, Bucket{});
  mask_ = size - 1;
  shift_ = 32;
  // Leaves 32 minus the size's bit count, so Home takes the product's top bits: 64 buckets give a
  // shift of 26.
  for (size_t n = size; n > 1; n >>= 1) --shift_;
  for (const Bucket& b : old) {
    if (b.entry == kNone) continue;
    size_t i = Home(b.hash);
    while (buckets_[i].entry != kNone) i = (i + 1) & mask_;
    buckets_[i] = b;
  }
}

size_t KeyHolders::Find(std::string_view key, uint32_t hash) const {
  // Also covers a table with no buckets yet, where probing would read out of range.
  if (used_ == 0) return kNone;
  for (size_t i = Home(hash);; i = (i + 1) & mask_) {
    const Bucket& b = buckets_[i];
    if (b.entry == kNone) return kNone;
    if (b.hash == hash && entries_[b.entry].key == key) return i;
  }
}

void KeyHolders::Index(uint32_t hash, uint32_t entry) {
  // At least half the buckets stay empty, which is what ends the probe loops; with 64 buckets, the
  // 33rd key grows the table.
  if ((used_ + 1) * 2 > buckets_.size()) Grow();
  size_t i = Home(hash);
  while (buckets_[i].entry != kNone) i = (i + 1) & mask_;
  buckets_[i] = {hash, entry};
  ++used_;
}

void KeyHolders::Unindex(size_t at) {
  EraseProbed(
      buckets_, mask_, at, [this](const Bucket& b) { return Home(b.hash); },
      [](const Bucket& b) { return b.entry == kNone; }, [](Bucket& b) { b.entry = kNone; });
  --used_;
}

uint32_t KeyHolders::Take(std::string_view key, bool* made) {
  const uint32_t hash = HashOf(key);
  if (const size_t at = Find(key, hash); at != kNone) {
    *made = false;
    return buckets_[at].entry;
  }
  *made = true;
  uint32_t entry;
  if (free_.empty()) {
    entry = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    entry = free_.back();
    free_.pop_back();
  }
  entries_[entry].key.assign(key);
  entries_[entry].others = false;
  Index(hash, entry);
  return entry;
}

void KeyHolders::Drop(size_t at, uint32_t entry) {
  Unindex(at);
  if (entries_[entry].others) others_.erase(entry);
  entries_[entry].others = false;
  free_.push_back(entry);
}

void KeyHolders::AddTo(uint32_t entry, uint32_t recno) {
  Entry& e = entries_[entry];
  if (recno == e.lowest) return;
  // The smaller number stays in the entry: with 7 as lowest, adding 3 makes 3 the lowest and puts
  // 7 in the set.
  if (recno < e.lowest) std::swap(recno, e.lowest);
  others_[entry].insert(recno);
  e.others = true;
}

void KeyHolders::Add(std::string_view key, uint32_t recno) {
  bool made = false;
  const uint32_t entry = Take(key, &made);
  if (made) {
    // A reused entry still has its former key's lowest record, so this must be overwritten rather
    // than compared through AddTo.
    entries_[entry].lowest = recno;
  } else {
    AddTo(entry, recno);
  }
}

void KeyHolders::Remove(std::string_view key, uint32_t recno) {
  const size_t at = Find(key, HashOf(key));
  if (at == kNone) return;
  const uint32_t entry = buckets_[at].entry;
  Entry& e = entries_[entry];
  if (!e.others) {
    if (e.lowest == recno) Drop(at, entry);
    return;
  }
  std::set<uint32_t>& others = others_[entry];
  if (recno == e.lowest) {
    // The set is never empty while the flag is set, so a successor is there to promote.
    e.lowest = *others.begin();
    others.erase(others.begin());
  } else {
    others.erase(recno);
  }
  if (others.empty()) {
    others_.erase(entry);
    e.others = false;
  }
}

void KeyHolders::Move(std::string_view old_key, std::string_view new_key, uint32_t recno) {
  if (old_key == new_key) return Add(new_key, recno);
  const size_t at = Find(old_key, HashOf(old_key));
  const uint32_t entry = at == kNone ? kNone : buckets_[at].entry;
  if (entry == kNone || entries_[entry].lowest != recno || entries_[entry].others) {
    Remove(old_key, recno);
    Add(new_key, recno);
    return;
  }
  // The record alone under its old key: its entry takes the new key, or, when that key has
  // holders already, the record joins them and the entry goes.
  const uint32_t hash = HashOf(new_key);
  if (const size_t held = Find(new_key, hash); held != kNone) {
    // Joining comes before Drop, whose Unindex may shift the bucket at `held`.
    AddTo(buckets_[held].entry, recno);
    Drop(at, entry);
    return;
  }
  Unindex(at);
  entries_[entry].key.assign(new_key);
  Index(hash, entry);
}

uint32_t KeyHolders::LowestOtherThan(std::string_view key, uint32_t recno) const {
  const size_t at = Find(key, HashOf(key));
  if (at == kNone) return 0;
  const Entry& e = entries_[buckets_[at].entry];
  if (e.lowest != recno) return e.lowest;
  if (!e.others) return 0;
  // `recno` is the lowest here, so the set's first record is the next one up.
  return *others_.at(buckets_[at].entry).begin();
}

}  // namespace xb

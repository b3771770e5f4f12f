// KeyHolders: the records of each key of a unique tag.
#include "cdx_key_holders.h"

#include <algorithm>
#include <utility>

namespace xb {

void KeyHolders::Add(const std::string& key, uint32_t recno) {
  const auto [it, added] = entries_.try_emplace(key);
  if (added) {
    it->second.lowest = recno;
  } else {
    AddTo(it->second, recno);
  }
}

void KeyHolders::AddTo(Records& records, uint32_t recno) {
  if (recno == records.lowest) return;
  if (recno < records.lowest) std::swap(recno, records.lowest);
  const auto at = std::lower_bound(records.others.begin(), records.others.end(), recno);
  if (at == records.others.end() || *at != recno) records.others.insert(at, recno);
}

void KeyHolders::Remove(const std::string& key, uint32_t recno) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  Records& records = it->second;
  if (recno == records.lowest) {
    if (records.others.empty()) {
      entries_.erase(it);
      return;
    }
    records.lowest = records.others.front();
    records.others.erase(records.others.begin());
    return;
  }
  const auto at = std::lower_bound(records.others.begin(), records.others.end(), recno);
  if (at != records.others.end() && *at == recno) records.others.erase(at);
}

void KeyHolders::Move(const std::string& old_key, const std::string& new_key, uint32_t recno) {
  const auto it = entries_.find(old_key);
  if (it == entries_.end() || it->second.lowest != recno || !it->second.others.empty()) {
    Remove(old_key, recno);
    Add(new_key, recno);
    return;
  }
  // The record alone under its old key: its entry goes under the new key, or, when that key has
  // holders already, the record joins them and the entry goes.
  auto node = entries_.extract(it);
  node.key() = new_key;
  const auto moved = entries_.insert(std::move(node));
  if (!moved.inserted) AddTo(moved.position->second, recno);
}

uint32_t KeyHolders::LowestOtherThan(const std::string& key, uint32_t recno) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return 0;
  const Records& records = it->second;
  if (records.lowest != recno) return records.lowest;
  return records.others.empty() ? 0 : records.others.front();
}

}  // namespace xb

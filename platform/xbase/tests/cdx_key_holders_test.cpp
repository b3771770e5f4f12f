// The holders of a unique tag's keys: checked against an ordered set of (key, record) pairs
// under long random mixes of records taking, losing and changing keys, over few keys and records
// (keys held by many records, by one, records moving onto a key already held and off it), and
// over many (the table growing, long runs of keys taken out from among others).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "indexes/cdx_key_holders.h"

namespace xb {
namespace {

using Reference = std::set<std::pair<std::string, uint32_t>>;

// The lowest record other than `recno` under `key` in the reference; 0 when none.
uint32_t LowestOtherIn(const Reference& reference, const std::string& key, uint32_t recno) {
  for (auto it = reference.lower_bound({key, 0}); it != reference.end() && it->first == key; ++it) {
    if (it->second != recno) return it->second;
  }
  return 0;
}

TEST(KeyHolders, AgreesWithAnOrderedSetUnderRandomChanges) {
  struct Case {
    uint32_t keys;     // few keys: many records under each
    uint32_t records;  // many records for the keys: records alone under a key
    size_t key_length;
    uint32_t sweep;  // every key checked after this many steps
    bool reserve;    // room made first (else the table grows as keys come)
  };
  for (const Case c : {Case{3, 12, 4, 1, false}, Case{40, 30, 10, 16, false},
                       Case{200, 60, 24, 64, true}, Case{6000, 5000, 10, 8192, false}}) {
    KeyHolders holders;
    if (c.reserve) holders.Reserve(c.keys);
    Reference reference;
    std::set<std::pair<uint32_t, std::string>> by_record;  // the same pairs by record
    std::mt19937 rng(c.keys * 1000 + c.records);
    auto key_of = [&](uint32_t k) {
      std::string key = "K" + std::to_string(k);
      key.resize(c.key_length, ' ');
      return key;
    };
    for (uint32_t step = 0; step < 40000; ++step) {
      const uint32_t recno = 1 + rng() % c.records;
      const std::string key = key_of(rng() % c.keys);
      std::string old_key;
      const unsigned op = rng() % 4;
      if (op == 0) {
        holders.Add(key, recno);
        reference.emplace(key, recno);
        by_record.emplace(recno, key);
      } else if (op == 1) {
        holders.Remove(key, recno);
        reference.erase({key, recno});
        by_record.erase({recno, key});
      } else {
        // A record's key changed: mostly from a key it holds (found in the reference, as a write
        // knows its old key), now and then from one it does not, or to the same key.
        old_key = key_of(rng() % c.keys);
        const auto held = by_record.lower_bound({recno, ""});
        if (held != by_record.end() && held->first == recno && rng() % 8 != 0) {
          old_key = held->second;
        }
        holders.Move(old_key, key, recno);
        reference.erase({old_key, recno});
        reference.emplace(key, recno);
        by_record.erase({recno, old_key});
        by_record.emplace(recno, key);
      }
      // The keys the step touched, and every key now and then.
      std::vector<std::string> probes = {key, old_key.empty() ? key : old_key};
      if (step % c.sweep == 0) {
        for (uint32_t k = 0; k < c.keys; ++k) probes.push_back(key_of(k));
      }
      for (const std::string& probe : probes) {
        for (const uint32_t r : {0u, recno, 1 + static_cast<uint32_t>(rng() % c.records)}) {
          ASSERT_EQ(holders.LowestOtherThan(probe, r), LowestOtherIn(reference, probe, r))
              << "step " << step << " key " << probe << " record " << r;
        }
      }
    }
  }
}

}  // namespace
}  // namespace xb

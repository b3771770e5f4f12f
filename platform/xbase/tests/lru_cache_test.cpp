// The least-recently-used set's key index: a flat table with linear probing whose removals move
// later keys back; checked against a reference map under long random mixes of inserts and
// removals over keys that collide, and the set over it keeps the least recently used order.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "xbase/lru_cache.h"

namespace xb {
namespace {

TEST(LruSlotIndex, AgreesWithAReferenceMapUnderRandomChanges) {
  struct Case {
    uint32_t key_range;  // few keys: long probe runs and many removals inside them
    uint32_t stride;     // keys a multiple apart (page offsets) collide more
  };
  for (const Case c : {Case{40, 1}, Case{5000, 1}, Case{3000, 512}, Case{200, 0x10000}}) {
    LruSlotIndex index;
    std::map<uint32_t, uint32_t> reference;
    std::mt19937 rng(c.key_range);
    for (uint32_t step = 0; step < 60000; ++step) {
      const uint32_t key = (rng() % c.key_range) * c.stride;
      if (rng() % 3 != 0) {
        if (reference.count(key) == 0) {
          index.Insert(key, step);
          reference[key] = step;
        }
      } else {
        index.Erase(key);
        reference.erase(key);
      }
      ASSERT_EQ(index.size(), reference.size());
      if (step % 997 == 0) {
        for (uint32_t k = 0; k < c.key_range; ++k) {
          const auto it = reference.find(k * c.stride);
          ASSERT_EQ(index.Find(k * c.stride),
                    it == reference.end() ? LruSlotIndex::kAbsent : it->second)
              << "key " << k * c.stride << " at step " << step;
        }
      }
    }
    std::map<uint32_t, uint32_t> visited;
    index.ForEach([&](uint32_t key, uint32_t slot) { visited[key] = slot; });
    EXPECT_EQ(visited, reference);
    index.Clear();
    EXPECT_EQ(index.Find(c.stride), LruSlotIndex::kAbsent);
  }
}

TEST(LruCache, EvictsTheLeastRecentlyUsedAndForgetsErasedKeys) {
  LruCache<int> cache(3);
  for (uint32_t k = 1; k <= 3; ++k) cache.Put(k * 512) = static_cast<int>(k);
  ASSERT_NE(cache.Find(512), nullptr);  // 512 now the most recent: 1024 is the oldest
  cache.Put(4 * 512) = 4;
  EXPECT_EQ(cache.Find(1024), nullptr);
  EXPECT_EQ(*cache.Find(512), 1);
  EXPECT_EQ(*cache.Find(1536), 3);
  cache.Erase(512);
  EXPECT_FALSE(cache.Contains(512));
  EXPECT_EQ(cache.size(), 2u);
  cache.EraseIf([](uint32_t key) { return key > 1536; });
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.Find(1536), 3);
}

}  // namespace
}  // namespace xb

// The least-recently-used set's key index: a flat table with linear probing whose removals move
// later keys back; checked against a reference map under long random mixes of inserts and
// removals over keys that collide, and the set over it keeps the least recently used order.
#include <gtest/gtest.h>

#include <algorithm>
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

// A cache large enough for its values to span many chunks of slots (small growing ones, then
// full ones), under random puts, finds and erasures: every value is found under its key and the
// oldest leaves first, as in a reference list; a copy and a cleared cache go on alike.
TEST(LruCache, ValuesOverManyChunksKeepTheirKeysAndAges) {
  for (const size_t capacity : {size_t{1}, size_t{9}, size_t{2041}, size_t{5000}}) {
    SCOPED_TRACE(capacity);
    LruCache<uint64_t> cache(capacity);
    std::vector<uint32_t> ages;  // keys held, the oldest first
    std::mt19937 rng(static_cast<uint32_t>(capacity));
    auto touch = [&](uint32_t key) {
      std::erase(ages, key);
      ages.push_back(key);
    };
    for (uint32_t step = 0; step < 30000; ++step) {
      const uint32_t key = static_cast<uint32_t>(rng() % (capacity * 2 + 3)) * 512;
      const uint32_t what = rng() % 8;
      if (what < 5) {
        cache.Put(key) = uint64_t{key} * 3 + 1;
        touch(key);
        if (ages.size() > capacity) ages.erase(ages.begin());
      } else if (what < 7) {
        const uint64_t* value = cache.Find(key);
        const bool held = std::find(ages.begin(), ages.end(), key) != ages.end();
        ASSERT_EQ(value != nullptr, held) << key;
        if (value) {
          ASSERT_EQ(*value, uint64_t{key} * 3 + 1);
          touch(key);
        }
      } else {
        cache.Erase(key);
        std::erase(ages, key);
      }
      ASSERT_EQ(cache.size(), ages.size());
    }
    LruCache<uint64_t> copy = cache;
    for (uint32_t key : ages) {
      ASSERT_NE(copy.Peek(key), nullptr);
      EXPECT_EQ(*copy.Peek(key), uint64_t{key} * 3 + 1);
    }
    // In the copy too, a new key evicts the oldest one.
    if (ages.size() == capacity) {
      copy.Put(0xFFFF0000u) = 7;
      EXPECT_FALSE(copy.Contains(ages.front()));
      EXPECT_TRUE(cache.Contains(ages.front()));
    }
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    for (uint32_t k = 0; k < capacity; ++k) cache.Put(k * 512) = k;
    for (uint32_t k = 0; k < capacity; ++k) ASSERT_EQ(*cache.Peek(k * 512), k);
  }
}

}  // namespace
}  // namespace xb

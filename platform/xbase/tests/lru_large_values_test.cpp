// A least-recently-used set of large values (page copies) keeps its full chunks of slots in
// large blocks: values that own memory of their own are made, copied and destroyed as in any
// other chunk (the sanitizers see a leak or a double free), and every value stays under its key
// across many such chunks, in a copy and after a clear.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "xbase/lru_cache.h"

namespace xb {
namespace {

struct LargeValue {
  std::array<uint8_t, 600> bytes{};
  std::string owner;  // memory of its own, past the small-string room
};

LargeValue LargeValueFor(uint32_t key) {
  LargeValue v;
  v.bytes.fill(static_cast<uint8_t>(key * 7));
  v.owner = "value of key " + std::to_string(key) + std::string(40, '#');
  return v;
}

void ExpectLargeValue(const LargeValue* v, uint32_t key) {
  ASSERT_NE(v, nullptr) << key;
  EXPECT_EQ(v->bytes[0], static_cast<uint8_t>(key * 7)) << key;
  EXPECT_EQ(v->bytes[599], static_cast<uint8_t>(key * 7)) << key;
  EXPECT_EQ(v->owner, LargeValueFor(key).owner);
}

TEST(LruCacheLargeValues, ValuesOverSeveralLargeChunksKeepTheirKeys) {
  // 2,040 slots in the growing chunks, then chunks of about 3,000 of these values each.
  const size_t capacity = 9000;
  LruCache<LargeValue> cache(capacity);
  std::map<uint32_t, bool> held;
  std::mt19937 rng(3);
  for (uint32_t step = 0; step < 40000; ++step) {
    const uint32_t key = rng() % 12000;
    if (rng() % 4 != 0) {
      cache.Put(key) = LargeValueFor(key);
    } else {
      cache.Erase(key);
    }
  }
  EXPECT_GT(cache.size(), size_t{8000});  // slots in use in every chunk
  size_t seen = 0;
  for (uint32_t key = 0; key < 12000; ++key) {
    if (const LargeValue* v = cache.Peek(key)) {
      ExpectLargeValue(v, key);
      held[key] = true;
      ++seen;
    }
  }
  EXPECT_EQ(seen, cache.size());
  const LruCache<LargeValue> copy = cache;
  for (const auto& [key, in] : held) ExpectLargeValue(copy.Peek(key), key);
  cache.Clear();
  EXPECT_EQ(cache.size(), 0u);
  for (uint32_t key = 0; key < capacity; ++key) cache.Put(key) = LargeValueFor(key);
  for (uint32_t key = 0; key < capacity; key += 97) ExpectLargeValue(cache.Peek(key), key);
  for (const auto& [key, in] : held) ExpectLargeValue(copy.Peek(key), key);
}

}  // namespace
}  // namespace xb

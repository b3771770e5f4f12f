// The key sorter against std::sort under the tree's comparison, for random keys, keys all alike
// (the record numbers decide), keys alike but for a byte at their end (every byte of the width
// shared or passed over), bytes of equal weight, at several key widths, in memory and through
// runs spilled to files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "xbase/cdx_file.h"
#include "indexes/cdx_sort.h"
#include "xbase/cdx_tree.h"

namespace xb {
namespace {

using SortPair = std::pair<std::string, uint32_t>;

enum class KeyKind {
  kRandom,      // any byte anywhere
  kAllAlike,    // one key for every record: the record numbers decide
  kLongTies,    // alike but for one byte near the end, the rest of the width shared
  kEqualWeight  // letters whose weights are alike ('a' and 'A'), accents
};

std::vector<SortPair> KindCases(KeyKind kind, size_t length, size_t count, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<SortPair> pairs;
  // Distinct record numbers, shuffled, some differing only in a high byte.
  std::vector<uint32_t> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 1u);
  for (size_t i = 0; i < count; i += 5) numbers[i] = static_cast<uint32_t>(i + 1) << 20 | 3u;
  std::shuffle(numbers.begin(), numbers.end(), rng);
  const std::string shared(length, 'x');
  for (size_t i = 0; i < count; ++i) {
    std::string key;
    switch (kind) {
      case KeyKind::kRandom:
        for (size_t b = 0; b < length; ++b) key.push_back(static_cast<char>(rng() % 256));
        break;
      case KeyKind::kAllAlike:
        key = shared;
        break;
      case KeyKind::kLongTies:
        key = shared;
        key[length - 1 - rng() % std::min<size_t>(length, 2)] = "0123"[rng() % 4];
        break;
      case KeyKind::kEqualWeight:
        for (size_t b = 0; b < length; ++b) key.push_back("aAbB\xE1\xC1 "[rng() % 7]);
        break;
    }
    pairs.emplace_back(std::move(key), numbers[i]);
  }
  return pairs;
}

TEST(CdxKeySorterKinds, AgreeWithAComparisonSortOfEveryKind) {
  struct Case {
    KeyKind kind;
    size_t length;
    size_t count;
    size_t limit;  // bytes of memory: a small one spills runs
  };
  constexpr size_t kPlenty = size_t{64} << 20;
  const Case cases[] = {
      {KeyKind::kRandom, 1, 3000, kPlenty},
      {KeyKind::kRandom, 8, 3000, kPlenty},
      // Many records: ranges distributed two bytes at a time, or passed over when alike there.
      {KeyKind::kRandom, 10, 70000, kPlenty},
      {KeyKind::kAllAlike, 4, 70000, kPlenty},
      {KeyKind::kLongTies, 13, 70000, kPlenty},
      {KeyKind::kRandom, 40, 3000, kPlenty},
      {KeyKind::kAllAlike, 1, 3000, kPlenty},
      {KeyKind::kAllAlike, 12, 3000, kPlenty},
      {KeyKind::kAllAlike, 40, 3000, kPlenty},
      {KeyKind::kLongTies, 8, 3000, kPlenty},
      {KeyKind::kLongTies, 13, 3000, kPlenty},
      {KeyKind::kLongTies, 24, 3000, kPlenty},
      {KeyKind::kLongTies, 25, 3000, kPlenty},
      {KeyKind::kLongTies, 240, 2000, kPlenty},
      {KeyKind::kEqualWeight, 3, 3000, kPlenty},
      {KeyKind::kEqualWeight, 20, 3000, kPlenty},
      {KeyKind::kLongTies, 40, 20000, 256 << 10},
      {KeyKind::kEqualWeight, 12, 20000, 128 << 10},
  };
  CdxMemoryPages pages;
  for (const Case& c : cases) {
    for (const bool collate : {true, false}) {
      SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " length " +
                   std::to_string(c.length) + (collate ? " collated" : " bytes"));
      const CdxKeyOrder order{{c.length, ' '}, collate};
      const CdxTree tree(pages, 0, order);
      const std::vector<SortPair> given =
          KindCases(c.kind, c.length, c.count, static_cast<uint32_t>(c.length * 31 + c.count));
      std::vector<SortPair> expected = given;
      std::sort(expected.begin(), expected.end(), [&](const SortPair& a, const SortPair& b) {
        const int k = tree.Compare(a.first, b.first);
        return k != 0 ? k < 0 : a.second < b.second;
      });
      CdxKeySorter sorter(order, c.limit);
      for (const SortPair& p : given) ASSERT_TRUE(sorter.Add(p.first, p.second));
      ASSERT_TRUE(sorter.Finish());
      EXPECT_EQ(sorter.runs() > 1, c.limit != kPlenty);
      SortPair p;
      size_t i = 0;
      while (sorter.Next(&p.first, &p.second)) {
        ASSERT_LT(i, expected.size());
        ASSERT_EQ(p, expected[i]) << "at " << i;
        ++i;
      }
      EXPECT_FALSE(sorter.failed());
      EXPECT_EQ(i, expected.size());
    }
  }
}

// Keys shorter than the key length are padded with the fill and longer ones cut, before they
// are ordered.
TEST(CdxKeySorterKinds, ShortKeysArePaddedAndLongOnesCutBeforeOrdering) {
  const CdxKeyOrder order{{6, ' '}, true};
  CdxKeySorter sorter(order);
  ASSERT_TRUE(sorter.Add("B", 1));
  ASSERT_TRUE(sorter.Add("A", 2));
  ASSERT_TRUE(sorter.Add("AAAAAAZZZ", 3));
  ASSERT_TRUE(sorter.Add("AAAAAAA", 4));
  ASSERT_TRUE(sorter.Finish());
  std::vector<SortPair> got;
  SortPair p;
  while (sorter.Next(&p.first, &p.second)) got.push_back(p);
  const std::vector<SortPair> expected = {
      {"A     ", 2}, {"AAAAAA", 3}, {"AAAAAA", 4}, {"B     ", 1}};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace xb

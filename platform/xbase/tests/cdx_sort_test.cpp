// The key sorter of tag builds gives exactly the order of the tree's comparison (keys by "ESWIN"
// weights or by bytes, then record numbers), in memory and through runs spilled to files, for
// keys that differ at awkward places: accents and case, blanks and control bytes, bytes 0 and 255,
// a difference at the last byte of an eight-byte chunk or just after, equal keys of records whose
// numbers differ only in a high byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "xbase/cdx_file.h"
#include "indexes/cdx_sort.h"
#include "xbase/cdx_tree.h"

namespace xb {
namespace {

using Pair = std::pair<std::string, uint32_t>;

const std::string kTricky[] = {
    "a",
    "A",
    "\xE1",
    "\xC1",
    "b",
    "B",
    "n",
    "N",
    "\xF1",
    "\xD1",
    "o",
    "\xF3",
    "\xD3",
    "z",
    "Z",
    " ",
    "",
    "0",
    "9",
    std::string(1, '\0'),
    "\x01",
    "\x7F",
    "\xFF",
    "\x80",
    "\xA0",
    "\xE6",
    "\xC6",
    "\xDF",
    "\xFE",
    "\xDE",
    "ab",
    "a b",
    "a\xE1",
    "\xE1"
    "a",
    "1234567a",
    "1234567b",
    "1234567\xE1",
    "12345678a",
    "12345678A",
    "12345678\xC1",
    "1234567812345678",
    "123456781234567\xE1",
    "1234567812345678z",
};

// Keys padded to `length` with the shape's fill.
std::vector<Pair> Cases(size_t length, size_t repeat, uint32_t seed) {
  std::mt19937 rng(seed);
  const size_t n = std::size(kTricky);
  std::vector<Pair> pairs;
  uint32_t recno = 1;
  for (size_t r = 0; r < repeat; ++r) {
    for (size_t i = 0; i < n; ++i) {
      std::string key = kTricky[i] + kTricky[rng() % n] + kTricky[rng() % n];
      key.resize(length, ' ');
      // Record numbers out of order, some differing only in their high byte.
      const uint32_t number = (r % 3 == 0) ? (recno << 24) | 7u : recno * 2654435761u;
      pairs.emplace_back(std::move(key), number == 0 ? 1 : number);
      ++recno;
    }
  }
  return pairs;
}

// `expected`: the pairs the sorter is told to expect (0: not told; fewer than come: more blocks).
std::vector<Pair> SortedBy(const std::vector<Pair>& pairs, CdxKeyOrder order, size_t limit,
                           size_t* runs, size_t expected = 0) {
  CdxKeySorter sorter(order, limit, nullptr, expected);
  for (const Pair& p : pairs) EXPECT_TRUE(sorter.Add(p.first, p.second));
  EXPECT_TRUE(sorter.Finish());
  *runs = sorter.runs();
  std::vector<Pair> out;
  Pair p;
  while (sorter.Next(&p.first, &p.second)) out.push_back(p);
  EXPECT_FALSE(sorter.failed());
  return out;
}

TEST(CdxKeySorter, OrdersAsTheTreeCompares) {
  struct Case {
    size_t length;
    bool collate;
    size_t repeat;
    size_t limit;  // bytes of memory: a small one spills runs
    bool spills;
  };
  const Case cases[] = {
      {20, true, 3, size_t{1} << 20, false},
      {20, false, 3, size_t{1} << 20, false},
      {7, true, 2, size_t{1} << 20, false},
      {16, true, 2, size_t{1} << 20, false},
      {17, true, 2, size_t{1} << 20, false},
      {240, true, 2, size_t{1} << 20, false},
      {24, true, 120, 4096, true},
      {24, false, 120, 4096, true},
      {30, true, 300, size_t{4} << 20, false},  // large enough for the radix pass
      {60, true, 300, size_t{4} << 20, false},  // long runs of shared (and blank) bytes
      {240, true, 60, size_t{256} << 10, true},
  };
  CdxMemoryPages pages;
  for (const Case& c : cases) {
    const CdxKeyOrder order{{c.length, ' '}, c.collate};
    const CdxTree tree(pages, 0, order);
    std::vector<Pair> expected = Cases(c.length, c.repeat, static_cast<uint32_t>(c.length));
    std::sort(expected.begin(), expected.end(), [&](const Pair& a, const Pair& b) {
      const int k = tree.Compare(a.first, b.first);
      return k != 0 ? k < 0 : a.second < b.second;
    });
    // Blocks of the whole size, and blocks sized for one pair (a page each): the records then lie
    // across many blocks.
    for (const size_t told : {size_t{0}, size_t{1}}) {
      size_t runs = 0;
      const std::vector<Pair> got = SortedBy(expected, order, c.limit, &runs, told);
      EXPECT_EQ(runs > 1, c.spills) << c.length;
      ASSERT_EQ(got.size(), expected.size()) << c.length;
      for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i], expected[i]) << "length " << c.length << " collate " << c.collate
                                       << " expected " << told << " at " << i;
      }
    }
  }
}

// Sorts `pairs` (in the order given) in memory and checks the answer against the tree's
// comparison. Pairs alike under the order may come in either order: each answer is compared by
// what the order sees.
void ExpectTheTreesOrder(const std::vector<Pair>& pairs, CdxKeyOrder order) {
  CdxMemoryPages pages;
  const CdxTree tree(pages, 0, order);
  std::vector<Pair> expected = pairs;
  std::stable_sort(expected.begin(), expected.end(), [&](const Pair& a, const Pair& b) {
    const int k = tree.Compare(a.first, b.first);
    return k != 0 ? k < 0 : a.second < b.second;
  });
  size_t runs = 0;
  const std::vector<Pair> got = SortedBy(pairs, order, size_t{4} << 20, &runs);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(tree.Compare(got[i].first, expected[i].first), 0) << i;
    ASSERT_EQ(got[i].second, expected[i].second) << i;
    ASSERT_EQ(got[i].first.size(), order.shape.length) << i;
  }
}

// Input in no order, at every record width the sorter moves in a different way (records of five
// to seven bytes byte by byte, eight bytes exactly, and wider ones by words whose last one
// overlaps the word before it): the sorter's order is the tree's.
TEST(CdxKeySorter, OrdersShuffledInputAtEveryRecordWidth) {
  for (const size_t length : {1, 2, 3, 4, 5, 9, 10, 12, 13, 20, 44}) {
    for (const bool collate : {true, false}) {
      SCOPED_TRACE(std::to_string(length) + (collate ? " collated" : " bytes"));
      std::vector<Pair> pairs = Cases(length, 40, static_cast<uint32_t>(length));
      std::shuffle(pairs.begin(), pairs.end(), std::mt19937(static_cast<uint32_t>(length)));
      ExpectTheTreesOrder(pairs, {{length, ' '}, collate});
    }
  }
}

// Keys that share long prefixes, differing in bytes of equal weight ('a' and 'A' weigh alike),
// each range of them large enough to be distributed: the byte-at-a-time sort passes over the
// shared bytes without taking a byte for its weight.
TEST(CdxKeySorter, LongSharedPrefixesAndBytesOfEqualWeight) {
  std::mt19937 rng(11);
  std::vector<Pair> pairs;
  for (uint32_t r = 1; r <= 6000; ++r) {
    std::string key = "FACTURA " + std::string(20, 'x');
    for (int i = 0; i < 3; ++i) key[8 + rng() % 20] = "aAbB\xE1\xC1"[rng() % 6];
    key.resize(48, ' ');
    pairs.emplace_back(key, 1 + rng() % 3000);  // some pairs alike in key and record
  }
  ExpectTheTreesOrder(pairs, {{48, ' '}, true});
}

// Sorters one after another over one pool: the second takes the blocks the first gave back (no
// new memory), and nothing of the first's records shows in its answer.
TEST(CdxKeySorter, APoolLendsBlocksFromOneSortToTheNext) {
  CdxSortBufferPool pool;
  const CdxKeyOrder order{{12, ' '}, true};
  CdxMemoryPages pages;
  const CdxTree tree(pages, 0, order);
  // Sixteen-byte records: 100,000 of them fill one block of the 4 MB blocks.
  for (const size_t count : {size_t{100000}, size_t{1000}, size_t{0}, size_t{3}}) {
    SCOPED_TRACE(count);
    std::vector<Pair> pairs;
    for (size_t i = 0; i < count; ++i) {
      pairs.emplace_back("K" + std::to_string(i * 7919 % 100003) + "           ", 0);
      pairs.back().first.resize(12);
      pairs.back().second = static_cast<uint32_t>(i + 1);
    }
    {
      CdxKeySorter sorter(order, size_t{64} << 20, &pool);
      for (const Pair& p : pairs) ASSERT_TRUE(sorter.Add(p.first, p.second));
      ASSERT_TRUE(sorter.Finish());
      // The block in use is the pool's one (none taken for no records).
      EXPECT_EQ(pool.kept(), count == 0 ? 1u : 0u);
      std::sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
        const int k = tree.Compare(a.first, b.first);
        return k != 0 ? k < 0 : a.second < b.second;
      });
      Pair p;
      size_t i = 0;
      while (sorter.Next(&p.first, &p.second)) {
        ASSERT_LT(i, pairs.size());
        ASSERT_EQ(p, pairs[i]) << i;
        ++i;
      }
      EXPECT_EQ(i, pairs.size());
    }
    EXPECT_EQ(pool.kept(), 1u) << "the one block, given back and taken again";
  }
  pool.Clear();
  EXPECT_EQ(pool.kept(), 0u);
}

}  // namespace
}  // namespace xb

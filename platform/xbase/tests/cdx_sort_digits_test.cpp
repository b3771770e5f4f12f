// The key sorter against std::sort under the tree's comparison for keys whose bytes differ only
// in their low halves (codes of digits, letters from 'A' to 'O'), with a shared lead, repeated
// keys (the record numbers decide, small ones and ones differing in every byte) and ranges of
// every size the sorter orders in its own ways, in memory and with a pool lending its rooms.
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

using DigitPair = std::pair<std::string, uint32_t>;

// `count` keys of `length` bytes: `lead`, then bytes from `alphabet`, one key in `repeat` a copy
// of an earlier one.
std::vector<DigitPair> DigitKeys(const std::string& lead, const std::string& alphabet,
                                 size_t length, size_t count, size_t repeat, bool big_numbers,
                                 uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<DigitPair> pairs;
  for (size_t i = 0; i < count; ++i) {
    std::string key = lead;
    while (key.size() < length) key.push_back(alphabet[rng() % alphabet.size()]);
    key.resize(length);
    if (repeat > 0 && i > 0 && i % repeat == 0) key = pairs[rng() % pairs.size()].first;
    const uint32_t number = big_numbers ? static_cast<uint32_t>(i + 1) * 2654435761u | 1u
                                        : static_cast<uint32_t>(count - i);
    pairs.emplace_back(std::move(key), number);
  }
  return pairs;
}

TEST(CdxKeySorterDigits, KeysDifferingInLowHalvesAgreeWithAComparisonSort) {
  struct Case {
    const char* lead;
    const char* alphabet;
    size_t length;
    size_t count;
    size_t repeat;  // every repeat-th key a copy (0: none)
    bool big_numbers;
  };
  const Case cases[] = {
      {"0", "0123456789", 10, 3000, 0, false},
      {"0", "0123456789", 10, 70000, 7, false},
      {"0", "0123456789", 10, 70000, 0, true},
      {"", "0123456789", 3, 5000, 0, false},
      {"2024", "0123456789", 18, 20000, 3, true},
      {"", "ABCDEFGHIJKLMNO", 12, 16000, 11, false},
      {"", "01", 20, 4000, 0, true},
      {"", "0123456789", 7, 300, 2, false},
  };
  CdxMemoryPages pages;
  CdxSortBufferPool pool;
  for (const Case& c : cases) {
    for (const bool collate : {true, false}) {
      SCOPED_TRACE(std::string(c.lead) + "/" + c.alphabet + " length " + std::to_string(c.length) +
                   " count " + std::to_string(c.count) + (collate ? " collated" : " bytes"));
      const CdxKeyOrder order{{c.length, ' '}, collate};
      const CdxTree tree(pages, 0, order);
      const std::vector<DigitPair> given =
          DigitKeys(c.lead, c.alphabet, c.length, c.count, c.repeat, c.big_numbers,
                    static_cast<uint32_t>(c.count + c.length));
      std::vector<DigitPair> expected = given;
      std::sort(expected.begin(), expected.end(), [&](const DigitPair& a, const DigitPair& b) {
        const int k = tree.Compare(a.first, b.first);
        return k != 0 ? k < 0 : a.second < b.second;
      });
      CdxKeySorter sorter(order, size_t{64} << 20, &pool);
      for (const DigitPair& p : given) ASSERT_TRUE(sorter.Add(p.first, p.second));
      ASSERT_TRUE(sorter.Finish());
      std::vector<DigitPair> got;
      for (DigitPair p; sorter.Next(&p.first, &p.second);) got.push_back(p);
      EXPECT_FALSE(sorter.failed());
      ASSERT_EQ(got.size(), expected.size());
      const auto differ = std::mismatch(got.begin(), got.end(), expected.begin());
      EXPECT_TRUE(differ.first == got.end())
          << "first out of order at " << differ.first - got.begin();
    }
  }
}

}  // namespace
}  // namespace xb

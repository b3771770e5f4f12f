// A leaf searched for a key without building the keys it passes (CdxLeafReader::Search) against a
// sorted model: the entry it stops at, the keys it passed read afterwards and the rest read after
// them, at key lengths 1 to 240, by "ESWIN" weights and by bytes; the search's own test called
// only for keys equal to the sought one over its length; damaged pages refused as the whole
// decoding refuses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cdx_test_pages.h"
#include "xbase/cdx_format.h"
#include "xbase/collation.h"

namespace xb {
namespace {

struct LeafSearchCase {
  CdxKeyShape shape;
  Collation weights;
};

// A leaf page filled as far as it goes with keys sorted by `weights` (every fourth one repeats
// the key before it under the next record); its entries in `entries`.
CdxPage LeafSearchPage(const LeafSearchCase& c, std::mt19937& rng, std::vector<CdxEntry>* entries) {
  const CollationTable& table = CollationTable::Of(c.weights);
  std::vector<CdxEntry> all;
  for (uint32_t r = 1; r <= 300; ++r) {
    const std::string key =
        r % 4 == 0 ? all.back().key : cdx_test::RunKey(rng, c.shape.length, c.shape.fill);
    all.push_back({key, r, 0});
  }
  std::sort(all.begin(), all.end(), [&](const CdxEntry& a, const CdxEntry& b) {
    const int cmp = table.Compare(a.key, b.key);
    return cmp != 0 ? cmp < 0 : a.recno < b.recno;
  });
  CdxNode leaf;
  leaf.attributes = kCdxLeafNode;
  CdxPage page{};
  for (const CdxEntry& e : all) {
    leaf.entries.push_back(e);
    if (!EncodeCdxNode(leaf, c.shape, page)) {
      leaf.entries.pop_back();
      break;
    }
  }
  EXPECT_TRUE(EncodeCdxNode(leaf, c.shape, page));
  *entries = leaf.entries;
  return page;
}

TEST(CdxLeafSearch, StopsWhereTheModelDoesAndReadsThePassedKeysLater) {
  std::mt19937 rng(23);
  const LeafSearchCase cases[] = {{{1, ' '}, Collation::Eswin},
                                  {{10, ' '}, Collation::Eswin},
                                  {{10, ' '}, Collation::Bytes},
                                  {{40, '\0'}, Collation::Bytes},
                                  {{240, ' '}, Collation::Eswin}};
  for (const LeafSearchCase& c : cases) {
    const size_t kl = c.shape.length;
    SCOPED_TRACE("key length " + std::to_string(kl) +
                 (c.weights == Collation::Eswin ? " by weights" : " by bytes"));
    const CollationTable& table = CollationTable::Of(c.weights);
    std::vector<CdxEntry> entries;
    const CdxPage page = LeafSearchPage(c, rng, &entries);
    ASSERT_GT(entries.size(), 2u);
    // Sought: every key, its prefixes, keys between, before and after them all, and "".
    std::vector<std::string> sought{"", std::string(kl, '\x01'), std::string(kl, '\xFF')};
    for (const CdxEntry& e : entries) {
      sought.push_back(e.key);
      sought.push_back(e.key.substr(0, 1 + e.recno % kl));
      std::string between = e.key;
      between.back() = '~';
      sought.push_back(between);
    }
    for (const std::string& s : sought) {
      // At or after s, after s (over its length), and at or after (s, record 150).
      for (int kind = 0; kind < 3; ++kind) {
        auto stop = [&](std::string_view key, uint32_t recno) {
          const int cmp = table.ComparePrefix(key, s);
          if (kind == 2) return cmp != 0 ? cmp > 0 : recno >= 150;
          return kind == 1 ? cmp > 0 : cmp >= 0;
        };
        const auto model = std::find_if(entries.begin(), entries.end(),
                                        [&](const CdxEntry& e) { return stop(e.key, e.recno); });
        const auto want = static_cast<size_t>(model - entries.begin());
        const std::string what = "'" + s + "' kind " + std::to_string(kind);
        size_t calls = 0;
        size_t equal_keys = 0;  // keys up to the one found that equal s over its length
        for (size_t i = 0; i < std::min(want + 1, entries.size()); ++i) {
          if (table.ComparePrefix(entries[i].key, s) == 0) ++equal_keys;
        }
        auto counted = [&](std::string_view key, uint32_t recno) {
          ++calls;
          return stop(key, recno);
        };
        CdxLeafReader reader;
        CdxFlatLeaf flat;
        std::string fault;
        ASSERT_TRUE(reader.Start(page, entries.size(), c.shape, &flat, &fault)) << fault;
        size_t found = 0;
        ASSERT_TRUE(reader.Search(page, &flat, s, table, CdxKeyTest(counted), &found, &fault))
            << what << ": " << fault;
        ASSERT_EQ(found, want) << what;
        EXPECT_LE(calls, equal_keys) << what << ": only keys equal over the sought length";
        EXPECT_EQ(reader.passed(), want) << what;
        if (want < entries.size()) {
          EXPECT_EQ(flat.Key(want, kl), entries[want].key) << what;
          EXPECT_EQ(flat.recnos[want], entries[want].recno) << what;
        }
        // The keys passed, then the rest: every entry as the page holds it.
        ASSERT_TRUE(reader.ReadPassed(page, &flat, &fault)) << what << ": " << fault;
        EXPECT_EQ(reader.passed(), 0u);
        ASSERT_TRUE(reader.ReadTo(page, &flat, entries.size(), &fault)) << what << ": " << fault;
        ASSERT_TRUE(reader.done());
        for (size_t i = 0; i < entries.size(); ++i) {
          ASSERT_EQ(flat.Key(i, kl), entries[i].key) << what << " entry " << i;
          ASSERT_EQ(flat.recnos[i], entries[i].recno) << what << " entry " << i;
        }
      }
    }
  }
}

TEST(CdxLeafSearch, ADamagedPageIsRefusedAsTheWholeDecodingRefusesIt) {
  std::mt19937 rng(29);
  for (const CdxKeyShape shape :
       {CdxKeyShape{1, ' '}, CdxKeyShape{10, ' '}, CdxKeyShape{240, ' '}}) {
    SCOPED_TRACE("key length " + std::to_string(shape.length));
    std::vector<CdxEntry> entries;
    const CdxPage page = LeafSearchPage({shape, Collation::Bytes}, rng, &entries);
    const CollationTable& table = CollationTable::Of(Collation::Bytes);
    size_t refused = 0;
    // A search that never stops goes through every entry.
    auto never = [](std::string_view, uint32_t) { return false; };
    cdx_test::ForEachDamagedLeaf(
        page, shape, 3, 0x5A, [&](const CdxPage& bad, bool whole, size_t at) {
          CdxLeafReader reader;
          CdxFlatLeaf flat;
          std::string fault;
          size_t found = 0;
          const bool searched =
              reader.Start(bad, entries.size(), shape, &flat, &fault) &&
              reader.Search(bad, &flat, "", table, CdxKeyTest(never), &found, &fault);
          EXPECT_EQ(searched, whole) << at;
          if (!searched) {
            ++refused;
            EXPECT_FALSE(fault.empty()) << at;
            EXPECT_EQ(reader.read(), 0u) << at << ": nothing is read from a damaged page";
          } else {
            EXPECT_EQ(found, entries.size()) << at;
          }
        });
    EXPECT_GT(refused, 0u) << "some damage must be found";
  }
}

}  // namespace
}  // namespace xb

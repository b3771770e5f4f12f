// One B-tree of a compound index at the longest keys the format allows: many inserts keep the
// tree shallow, ordered and complete, and a cursor walks each entry once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cdx_test_pages.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_tree.h"

namespace xb {
namespace {

// A key of `length` bytes whose leading bytes differ (little prefix compression) and whose tail
// is not blank (no trailing compression): the worst case for page capacity.
std::string LongKey(std::mt19937& rng, size_t length) {
  std::uniform_int_distribution<int> letter('A', 'Z');
  std::string key(length, 'x');
  for (char& c : key) c = static_cast<char>(letter(rng));
  return key;
}

// The levels of the deepest leaf, found by a walk of every page (guarded against cycles by the
// tree's own depth limit).
size_t DeepestLevel(CdxPages& pages, uint32_t page, CdxKeyShape shape, size_t level = 1) {
  CdxPage bytes;
  CdxNode node;
  if (level > kCdxMaxDepth || !pages.ReadPage(page, bytes) ||
      !DecodeCdxNode(bytes, shape, &node, nullptr)) {
    return kCdxMaxDepth + 1;
  }
  if (node.leaf()) return level;
  size_t deepest = level;
  for (const CdxEntry& e : node.entries) {
    deepest = std::max(deepest, DeepestLevel(pages, e.child, shape, level + 1));
  }
  return deepest;
}

TEST(CdxTreeScale, LongKeyInsertsKeepTheTreeShallow) {
  struct Case {
    size_t key_length;
    bool ascending;  // keys inserted in order (every split at the right edge) or shuffled
  };
  const Case cases[] = {{240, false}, {240, true}, {159, false}, {200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("key length " + std::to_string(c.key_length) +
                 (c.ascending ? " in order" : " shuffled"));
    const size_t count = c.key_length == 240 && !c.ascending ? 20000 : 6000;
    std::mt19937 rng(static_cast<uint32_t>(c.key_length));
    std::vector<std::pair<std::string, uint32_t>> entries;
    for (uint32_t r = 1; r <= count; ++r) entries.emplace_back(LongKey(rng, c.key_length), r);
    std::vector<std::pair<std::string, uint32_t>> sorted = entries;
    std::sort(sorted.begin(), sorted.end());
    if (c.ascending) entries = sorted;

    const CdxKeyOrder order{{c.key_length, ' '}, false};
    CdxMemoryPages pages;
    std::string fault;
    const uint32_t root = cdx_test::TreeFrom(
        pages, order, 1, [](CdxEntry&) { return false; }, &fault);
    ASSERT_NE(root, 0u) << fault;
    CdxTree tree(pages, root, order);
    for (const auto& [key, recno] : entries) {
      ASSERT_TRUE(tree.Insert(key, recno)) << tree.fault();
    }
    // A balanced tree of pages at least half full: leaves hold two such keys, interior pages
    // two, so the depth stays near log2 of the key count.
    const size_t deepest = DeepestLevel(pages, root, order.shape);
    EXPECT_LE(deepest, 17u);
    ASSERT_TRUE(tree.First()) << tree.fault();
    EXPECT_EQ(tree.depth(), deepest);  // every leaf at one depth
    size_t seen = 0;
    do {
      ASSERT_LT(seen, sorted.size());
      ASSERT_EQ(tree.Current().key, sorted[seen].first);
      ASSERT_EQ(tree.Current().recno, sorted[seen].second);
      ++seen;
    } while (tree.Next());
    EXPECT_TRUE(tree.fault().empty()) << tree.fault();
    EXPECT_EQ(seen, sorted.size());
    // Seeks find keys through every level.
    for (size_t i = 0; i < sorted.size(); i += 997) {
      ASSERT_TRUE(tree.Locate(sorted[i].first, sorted[i].second)) << i;
    }
  }
}

}  // namespace
}  // namespace xb

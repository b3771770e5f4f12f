// The tree's debug checks: a page whose note says its entries are in order while they are not (a
// page changed behind the note, as a page source that failed to drop it would leave it) stops a
// debug build at once, whether a walk or a seek reads it, a leaf or an interior page; the same
// page changed as a write changes it is read as damage, a fault and no stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "checks.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_tree.h"

namespace xb {
namespace {

// Pages in memory with notes of the pages found in order and a copy of each page looked at, as
// the index file's page cache keeps them: a write drops the page's note.
class NotingPages final : public CdxMemoryPages {
 public:
  bool WritePage(uint32_t offset, const CdxPage& page) override {
    noted_.erase(offset);
    return CdxMemoryPages::WritePage(offset, page);
  }
  bool InOrder(uint32_t offset, const CdxKeyOrder&) override { return noted_.contains(offset); }
  void NoteInOrder(uint32_t offset, const CdxKeyOrder&) override { noted_.insert(offset); }
  const CdxPage* ViewCopy(uint32_t offset, const CdxKeyOrder& order, bool* in_order) override {
    if (!ReadPage(offset, copy_)) return nullptr;
    *in_order = InOrder(offset, order);
    return &copy_;
  }
  // Puts the page's bytes in place and keeps its note.
  void ChangeBehindTheNote(uint32_t offset, const CdxPage& page) {
    const bool noted = noted_.contains(offset);
    CdxMemoryPages::WritePage(offset, page);
    if (noted) noted_.insert(offset);
  }

 private:
  std::set<uint32_t> noted_;
  CdxPage copy_;
};

constexpr CdxKeyOrder kOrder{{4, ' '}, false};
constexpr uint32_t kEntries = 2000;

std::string KeyOf(uint32_t n) {
  char key[8];
  std::snprintf(key, sizeof key, "%04u", static_cast<unsigned>(n));
  return key;
}

// A built tree (its pages noted in order by the build) and one of its pages with its first two
// entries' keys swapped.
struct SwappedPage {
  NotingPages pages;
  uint32_t root = 0;
  uint32_t offset = 0;
  CdxPage bytes;
};

void BuildAndSwap(SwappedPage& t, bool leaf) {
  CdxTreeBuilder builder(t.pages, kOrder, kEntries);
  for (uint32_t n = 1; n <= kEntries; ++n) ASSERT_TRUE(builder.Add(KeyOf(n), n));
  t.root = builder.Finish();
  ASSERT_NE(t.root, 0u) << builder.fault();
  CdxNode node;
  CdxPage page;
  std::string fault;
  ASSERT_TRUE(t.pages.ReadPage(t.root, page));
  ASSERT_TRUE(DecodeCdxNode(page, kOrder.shape, &node, &fault)) << fault;
  ASSERT_FALSE(node.leaf());  // a root over leaves
  // The interior page is the root; the leaf is the first one, which every walk reads first.
  t.offset = leaf ? node.entries.front().child : t.root;
  ASSERT_TRUE(t.pages.ReadPage(t.offset, page));
  ASSERT_TRUE(DecodeCdxNode(page, kOrder.shape, &node, &fault)) << fault;
  ASSERT_EQ(node.leaf(), leaf);
  ASSERT_GT(node.entries.size(), 2u);
  std::swap(node.entries[0].key, node.entries[1].key);
  ASSERT_TRUE(EncodeCdxNode(node, kOrder.shape, t.bytes));
}

struct Reading {
  const char* what;
  bool (*read)(CdxTree&);
};
const Reading kReadings[] = {
    {"a walk from the first entry",
     [](CdxTree& tree) {
       bool ok = tree.First();
       while (ok) ok = tree.Next();
       return tree.fault().empty();
     }},
    {"a seek", [](CdxTree& tree) { return tree.SeekFirst("0002") && tree.fault().empty(); }},
    {"a seek and a step back from the next leaf",
     [](CdxTree& tree) {
       bool ok = tree.SeekFirst(KeyOf(kEntries));
       while (ok) ok = tree.Previous();
       return tree.fault().empty();
     }},
};

TEST(CdxTreeInvariantsDeathTest, APageOutOfOrderBehindItsNoteStopsADebugBuild) {
  if (!kInvariantChecks) GTEST_SKIP() << "a release build: the checks are compiled out";
  for (const bool leaf : {true, false}) {
    for (const Reading& reading : kReadings) {
      SCOPED_TRACE(std::string(leaf ? "leaf, " : "interior page, ") + reading.what);
      SwappedPage t;
      BuildAndSwap(t, leaf);
      if (HasFatalFailure()) return;
      // Read as it was built: whole and in order, no stop.
      {
        CdxTree tree(t.pages, t.root, kOrder);
        EXPECT_TRUE(reading.read(tree)) << tree.fault();
      }
      t.pages.ChangeBehindTheNote(t.offset, t.bytes);
      EXPECT_DEATH(
          {
            CdxTree tree(t.pages, t.root, kOrder);
            reading.read(tree);
          },
          "CdxTree invariant broken: .*in order");
      // The same bytes written as a change writes them: damage, which a leaf's reader finds
      // (an interior page out of order is searched entry by entry).
      t.pages.WritePage(t.offset, t.bytes);
      CdxTree tree(t.pages, t.root, kOrder);
      EXPECT_NE(reading.read(tree), leaf) << tree.fault();
    }
  }
}

}  // namespace
}  // namespace xb

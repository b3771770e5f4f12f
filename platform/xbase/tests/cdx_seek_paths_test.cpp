// The short ways of a seek through an index file: a leaf read in steps (only up to the entry a
// search stops at) against the whole decoding, seeks and the moves after them against a sorted
// model while the pages are noted in order and while they are not, the note that a page is in
// order outliving its copy until the page changes, and a build noting its pages only when its
// keys came in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cdx_test_pages.h"
#include "file_test_folder.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_format.h"
#include "xbase/cdx_page_cache.h"
#include "xbase/cdx_tree.h"

namespace xb {
namespace {

using SeekEntries = std::vector<std::pair<std::string, uint32_t>>;

// The offset of page n after the header, and a page of one byte value.
uint32_t SeekPathPage(int n) { return static_cast<uint32_t>(kCdxHeaderSize + n * kCdxPageSize); }
CdxPage SeekPathBytes(uint8_t fill) {
  CdxPage page;
  page.fill(fill);
  return page;
}

TEST(CdxLeafReader, ReadingInStepsAgreesWithTheWholeDecoding) {
  std::mt19937 rng(7);
  for (const CdxKeyShape shape :
       {CdxKeyShape{1, ' '}, CdxKeyShape{10, ' '}, CdxKeyShape{40, '\0'}, CdxKeyShape{240, ' '}}) {
    SCOPED_TRACE("key length " + std::to_string(shape.length));
    // A leaf filled as far as it goes with sorted keys.
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back(cdx_test::RunKey(rng, shape.length, shape.fill));
    std::sort(keys.begin(), keys.end());
    CdxNode leaf;
    leaf.attributes = kCdxLeafNode;
    CdxPage page;
    for (const std::string& key : keys) {
      leaf.entries.push_back({key, 1 + static_cast<uint32_t>(rng() % 70000), 0});
      if (!EncodeCdxNode(leaf, shape, page)) {
        leaf.entries.pop_back();
        break;
      }
    }
    ASSERT_TRUE(EncodeCdxNode(leaf, shape, page));
    ASSERT_GT(leaf.entries.size(), 0u);
    for (const size_t step : {size_t{1}, size_t{3}, size_t{8}, size_t{1000}}) {
      SCOPED_TRACE("step " + std::to_string(step));
      CdxLeafReader reader;
      CdxFlatLeaf flat;
      std::string fault;
      ASSERT_TRUE(reader.Start(page, leaf.entries.size(), shape, &flat, &fault)) << fault;
      ASSERT_EQ(flat.size(), leaf.entries.size());
      while (!reader.done()) {
        const size_t before = reader.read();
        ASSERT_TRUE(reader.ReadTo(page, &flat, before + step, &fault)) << fault;
        EXPECT_EQ(reader.read(), std::min(before + step, leaf.entries.size()));
      }
      for (size_t i = 0; i < flat.size(); ++i) {
        EXPECT_EQ(flat.Key(i, shape.length), leaf.entries[i].key) << i;
        EXPECT_EQ(flat.recnos[i], leaf.entries[i].recno) << i;
      }
    }
    // Damaged bytes in the packed entries or the keys: read in steps, the page is refused
    // exactly when the whole decoding refuses it.
    cdx_test::ForEachDamagedLeaf(
        page, shape, 7, 0xA5, [&](const CdxPage& bad, bool whole, size_t at) {
          CdxLeafReader reader;
          CdxFlatLeaf flat;
          std::string fault;
          bool stepped = reader.Start(bad, leaf.entries.size(), shape, &flat, &fault);
          while (stepped && !reader.done())
            stepped = reader.ReadTo(bad, &flat, reader.read() + 5, &fault);
          EXPECT_EQ(stepped, whole) << at;
        });
  }
}

// A tree built into an index file beside the sorted entries it holds.
class CdxSeekPaths : public ::testing::Test {
 protected:
  static constexpr CdxKeyOrder kOrder{{6, ' '}, true};

  void SetUp() override {
    std::mt19937 rng(11);
    CdxTree comparer(pages_, 0, kOrder);
    for (uint32_t r = 1; r <= 4000; ++r) {
      // Every fifth record repeats the key of the one before.
      const std::string key =
          r % 5 == 0 ? entries_.back().first : cdx_test::RunKey(rng, kOrder.shape.length, ' ');
      entries_.push_back({key, r});
    }
    std::sort(entries_.begin(), entries_.end(), [&](const auto& a, const auto& b) {
      const int c = comparer.Compare(a.first, b.first);
      return c != 0 ? c < 0 : a.second < b.second;
    });
    std::string fault;
    file_ = CdxIndexFile::Create(path(), false, &fault, nullptr);
    ASSERT_TRUE(file_) << fault;
    size_t next = 0;
    root_ = cdx_test::TreeFrom(
        *file_, kOrder, 4000,
        [&](CdxEntry& e) {
          if (next == entries_.size()) return false;
          e.key = entries_[next].first;
          e.recno = entries_[next++].second;
          return true;
        },
        &fault);
    ASSERT_NE(root_, 0u) << fault;
  }

  std::string path() const { return dir_ / "SEEK.CDX"; }
  void Reopen() {
    ASSERT_TRUE(file_->Close());
    std::string fault;
    file_ = CdxIndexFile::Open(path(), false, false, &fault, nullptr);
    ASSERT_TRUE(file_) << fault;
  }

  // Where the model puts each seek: the first entry at or after (over the sought length) or
  // after, and the last at or before; entries_.size() for none.
  size_t ModelFirst(CdxTree& tree, const std::string& sought, bool greater) const {
    const auto at = std::partition_point(entries_.begin(), entries_.end(), [&](const auto& e) {
      const int c = tree.ComparePrefix(e.first, sought);
      return greater ? c <= 0 : c < 0;
    });
    return static_cast<size_t>(at - entries_.begin());
  }
  size_t ModelLast(CdxTree& tree, const std::string& sought) const {
    const size_t after = ModelFirst(tree, sought, true);
    return after == 0 ? entries_.size() : after - 1;
  }

  // Seeks every key held (the first and last of every leaf among them), shorter prefixes of
  // them, keys between them and beyond both ends; after each, two steps forward and back.
  void ExpectSeeksAgreeWithTheModel() {
    std::vector<std::string> sought;
    for (size_t i = 0; i < entries_.size(); i += 3) {
      sought.push_back(entries_[i].first);
      sought.push_back(entries_[i].first.substr(0, 1 + i % 5));
      std::string between = entries_[i].first;
      between.back() = '~';
      sought.push_back(between);
    }
    sought.push_back(std::string(kOrder.shape.length, ' '));
    sought.push_back("\xFF\xFF");
    sought.push_back("");
    CdxTree tree(*file_, root_, kOrder);
    auto expect_at = [&](bool ok, size_t want, const std::string& what) {
      ASSERT_EQ(tree.fault(), "") << what;
      ASSERT_EQ(ok, want < entries_.size()) << what;
      if (!ok) return;
      EXPECT_EQ(tree.CurrentKey(), entries_[want].first) << what;
      EXPECT_EQ(tree.CurrentRecno(), entries_[want].second) << what;
    };
    for (const std::string& s : sought) {
      for (const bool greater : {false, true}) {
        const std::string what = "'" + s + (greater ? "' greater" : "'");
        const size_t want = ModelFirst(tree, s, greater);
        expect_at(tree.SeekFirst(s, greater), want, what);
        if (want == entries_.size()) continue;
        // Steps away from the entry found and back: the rest of its leaf, and the leaves beside.
        for (size_t k = 1; k <= 2; ++k) {
          expect_at(tree.Next(), want + k, what + " next " + std::to_string(k));
          if (want + k >= entries_.size()) break;
        }
        if (tree.Positioned()) {
          const size_t back = std::min(want + 2, entries_.size() - 1);
          expect_at(tree.Previous(), back - 1, what + " back");
        }
      }
      const size_t want_last = ModelLast(tree, s);
      expect_at(tree.SeekLast(s), want_last, "'" + s + "' last");
      if (want_last < entries_.size() && want_last > 0) {
        expect_at(tree.Previous(), want_last - 1, "'" + s + "' last, back");
      }
    }
    // Every tenth entry found exactly by key and record.
    for (size_t i = 0; i < entries_.size(); i += 10) {
      EXPECT_TRUE(tree.Locate(entries_[i].first, entries_[i].second)) << i;
    }
  }

  file_test::ScratchFolder dir_;
  CdxMemoryPages pages_;
  std::unique_ptr<CdxIndexFile> file_;
  uint32_t root_ = 0;
  SeekEntries entries_;
};

TEST_F(CdxSeekPaths, SeeksAgreeWithTheModelWhetherThePagesWereCheckedOrNot) {
  // Just built: the build noted its pages in order, so leaves are read only in part.
  EXPECT_TRUE(file_->cache().InOrder(root_, kOrder));
  ExpectSeeksAgreeWithTheModel();
  // Read afresh: every page is checked whole at its first read, then read in part.
  Reopen();
  EXPECT_FALSE(file_->cache().InOrder(root_, kOrder));
  ExpectSeeksAgreeWithTheModel();
  EXPECT_TRUE(file_->cache().InOrder(root_, kOrder));
  ExpectSeeksAgreeWithTheModel();
}

TEST_F(CdxSeekPaths, AnInsertAfterAPartlyReadLeafIsSeenByTheNextSeek) {
  CdxTree tree(*file_, root_, kOrder);
  const std::pair<std::string, uint32_t> last = entries_.back();
  ASSERT_TRUE(tree.SeekFirst(entries_.front().first));
  // A change to the leaf the seek read in part: the page is written anew (its note goes), and
  // the seeks after it read it whole again.
  ASSERT_TRUE(tree.Insert(entries_.front().first, 9999));
  ASSERT_TRUE(tree.SeekEntry(entries_.front().first, 9999));
  EXPECT_EQ(tree.CurrentRecno(), 9999u);
  ASSERT_TRUE(tree.Erase(last.first, last.second));
  EXPECT_FALSE(tree.Locate(last.first, last.second));
  EXPECT_EQ(tree.fault(), "");
}

TEST(CdxPageCacheNotes, TheInOrderNoteOutlivesTheCopyUntilThePageChanges) {
  const CdxKeyOrder order{{10, ' '}, true};
  const CdxPage page = SeekPathBytes(7);
  const auto at = SeekPathPage;
  struct Case {
    const char* what;
    std::function<void(CdxPageCache&)> meanwhile;  // after the copy was evicted
    bool noted;
  };
  const Case cases[] = {
      {"nothing else", [](CdxPageCache&) {}, true},
      {"the page written", [&](CdxPageCache& c) { c.Put(at(1), page); }, false},
      {"its range dropped", [](CdxPageCache& c) { c.Drop(kCdxHeaderSize + kCdxPageSize + 3, 1); },
       false},
      {"a long range dropped", [](CdxPageCache& c) { c.Drop(0, int64_t{1} << 31); }, false},
      {"another page dropped", [&](CdxPageCache& c) { c.Drop(at(2), kCdxPageSize); }, true},
      {"cleared", [](CdxPageCache& c) { c.Clear(); }, false},
  };
  for (const Case& c : cases) {
    CdxPageCache cache(4);
    cache.PutRead(at(1), page);
    cache.NoteInOrder(at(1), order);
    for (int i = 2; i < 6; ++i) cache.PutRead(at(i), page);  // the copy evicted
    EXPECT_FALSE(cache.InOrder(at(1), order)) << c.what;
    c.meanwhile(cache);
    cache.PutRead(at(1), page);  // read from the file again
    EXPECT_EQ(cache.InOrder(at(1), order), c.noted) << c.what;
    bool in_order = !c.noted;
    EXPECT_NE(cache.Find(at(1), order, &in_order), nullptr) << c.what;
    EXPECT_EQ(in_order, c.noted) << c.what;
    EXPECT_FALSE(cache.InOrder(at(1), {{10, ' '}, false})) << c.what;
  }
}

// A seek's look-up leaves a copy where it is among the ages until more than half the cache was
// filled since it last moved; then it moves to the newest end like any other use.
TEST(CdxPageCacheNotes, ASeekMovesACopyOnlyWhenItGrewOld) {
  const CdxKeyOrder order{{10, ' '}, true};
  const CdxPage page = SeekPathBytes(1);
  const auto at = SeekPathPage;
  struct Case {
    const char* what;
    int sought;   // the page a seek looks at after pages 0-7 were put
    int puts;     // pages put after it
    int evicted;  // the page gone then, and one still held
    int held;
  };
  const Case cases[] = {
      {"a young page stays where it was", 5, 6, 5, 6},
      {"an old page moves to the newest end", 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    CdxPageCache cache(8);
    for (int i = 0; i < 8; ++i) cache.PutRead(at(i), page);
    bool in_order = true;
    ASSERT_NE(cache.Find(at(c.sought), order, &in_order), nullptr) << c.what;
    EXPECT_FALSE(in_order) << c.what;
    for (int i = 0; i < c.puts; ++i) cache.PutRead(at(8 + i), page);
    EXPECT_EQ(cache.Find(at(c.evicted)), nullptr) << c.what;
    EXPECT_NE(cache.Find(at(c.held)), nullptr) << c.what;
  }
}

TEST(CdxTreeBuildNotes, ABuildNotesItsPagesOnlyWhenItsKeysCameInOrder) {
  const CdxKeyOrder order{{4, ' '}, false};
  for (const bool sorted : {true, false}) {
    SCOPED_TRACE(sorted ? "in order" : "one key out of order");
    file_test::ScratchFolder dir;
    std::string fault;
    auto f = CdxIndexFile::Create(dir / "B.CDX", false, &fault, nullptr);
    ASSERT_TRUE(f) << fault;
    uint32_t n = 0;
    const uint32_t root = cdx_test::TreeFrom(
        *f, order, 3000,
        [&](CdxEntry& e) {
          if (n == 3000) return false;
          ++n;
          char key[8];
          // Out of order: record 2000 keys before record 1999.
          std::snprintf(key, sizeof key, "%04u", (!sorted && n == 2000) ? 1 : n);
          e.key = key;
          e.recno = n;
          return true;
        },
        &fault);
    ASSERT_NE(root, 0u) << fault;
    EXPECT_EQ(f->cache().InOrder(root, order), sorted);
    CdxTree tree(*f, root, order);
    uint32_t walked = 0;
    for (bool ok = tree.First(); ok; ok = tree.Next()) ++walked;
    if (sorted) {
      EXPECT_EQ(tree.fault(), "");
      EXPECT_EQ(walked, 3000u);
    } else {
      EXPECT_NE(tree.fault(), "");
      EXPECT_LT(walked, 3000u);
    }
  }
}

}  // namespace
}  // namespace xb

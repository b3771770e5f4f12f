// The page cache of index files: the least-recently-used set itself (hits, eviction, dropped
// ranges), and CdxIndexFile over it: exclusive files take no OS lock and keep their copies,
// shared files trust a copy only under the lock and drop them all when another handle changed the
// file's change counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cdx_test_pages.h"
#include "file_test_folder.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_page_cache.h"

namespace xb {
namespace {

CdxPage PageOf(uint8_t fill) {
  CdxPage page;
  page.fill(fill);
  return page;
}

uint32_t At(int n) { return static_cast<uint32_t>(kCdxHeaderSize + n * kCdxPageSize); }

// The pages 0..n-1 that the cache still holds (without counting them as used).
std::vector<int> Held(const CdxPageCache& cache, int n) {
  CdxPageCache copy = cache;
  std::vector<int> held;
  for (int i = 0; i < n; ++i) {
    if (copy.Find(At(i))) held.push_back(i);
  }
  return held;
}

TEST(CdxPageCache, KeepsCopiesAndCountsHits) {
  CdxPageCache cache(4);
  EXPECT_EQ(cache.Find(At(0)), nullptr);
  cache.Put(At(0), PageOf(7));
  const CdxPage* copy = cache.Find(At(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ((*copy)[0], 7);
  EXPECT_EQ((*copy)[kCdxPageSize - 1], 7);
  cache.Put(At(0), PageOf(9));  // a rewritten page replaces its copy
  EXPECT_EQ((*cache.Find(At(0)))[100], 9);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.hits(), 2u);
  EXPECT_EQ(cache.misses(), 1u);
}

TEST(CdxPageCache, EvictsThePageUsedLongestAgo) {
  struct Case {
    const char* what;
    std::vector<int> puts_and_finds;  // >= 0 put page n; < 0 find page -n-1
    std::vector<int> held;
  };
  const Case cases[] = {
      {"in order of arrival", {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {"a find makes a page young", {0, 1, 2, 3, -1, 4}, {0, 2, 3, 4}},
      {"a rewrite makes a page young", {0, 1, 2, 3, 0, 4, 5}, {0, 3, 4, 5}},
      {"a long run keeps the last four", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    CdxPageCache cache(4);
    for (int step : c.puts_and_finds) {
      if (step >= 0) {
        cache.Put(At(step), PageOf(static_cast<uint8_t>(step)));
      } else {
        EXPECT_NE(cache.Find(At(-step - 1)), nullptr) << c.what;
      }
    }
    EXPECT_EQ(cache.size(), 4u) << c.what;
    EXPECT_EQ(Held(cache, 10), c.held) << c.what;
    for (int page : c.held) EXPECT_EQ((*cache.Find(At(page)))[3], page) << c.what;
  }
}

TEST(CdxPageCache, DropsEveryPageARangeTouches) {
  struct Case {
    int64_t offset;
    int64_t length;
    std::vector<int> held;
  };
  const Case cases[] = {
      {At(2), static_cast<int64_t>(kCdxPageSize), {0, 1, 3, 4, 5}},
      {At(1) + 511, 2, {0, 3, 4, 5}},  // the last byte of 1 and the first of 2
      {0, static_cast<int64_t>(kCdxHeaderSize), {0, 1, 2, 3, 4, 5}},  // header bytes only
      {At(4), 1 << 30, {0, 1, 2, 3}},  // a long range: all from page 4 on
      {At(3), 0, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    CdxPageCache cache(8);
    for (int i = 0; i < 6; ++i) cache.Put(At(i), PageOf(static_cast<uint8_t>(i)));
    cache.Drop(c.offset, c.length);
    EXPECT_EQ(Held(cache, 6), c.held) << c.offset << "+" << c.length;
    // Dropped slots are used again, and the bound holds.
    for (int i = 10; i < 20; ++i) cache.Put(At(i), PageOf(1));
    EXPECT_EQ(cache.size(), 8u);
  }
}

TEST(CdxPageCache, DecodedPagesGoWithTheirCopies) {
  CdxDecodedPage decoded;
  decoded.node.entries.push_back({"K1", 1, 0});
  struct Case {
    const char* what;
    std::function<void(CdxPageCache&)> change;
    bool kept;
  };
  const Case cases[] = {
      {"nothing changed", [](CdxPageCache&) {}, true},
      {"the page rewritten", [](CdxPageCache& c) { c.Put(At(1), PageOf(9)); }, false},
      {"another page rewritten", [](CdxPageCache& c) { c.Put(At(2), PageOf(9)); }, true},
      {"its range dropped", [](CdxPageCache& c) { c.Drop(At(1) + 100, 1); }, false},
      {"a long range dropped", [](CdxPageCache& c) { c.Drop(0, 1 << 30); }, false},
      {"cleared", [](CdxPageCache& c) { c.Clear(); }, false},
      {"the copy evicted",
       [](CdxPageCache& c) {
         for (int i = 2; i < 6; ++i) c.Put(At(i), PageOf(1));
       },
       false},
  };
  for (const Case& c : cases) {
    CdxPageCache cache(4);
    cache.PutDecoded(At(1), decoded);  // no copy of the page: not kept
    EXPECT_EQ(cache.FindDecoded(At(1)), nullptr) << c.what;
    cache.Put(At(1), PageOf(1));
    cache.PutDecoded(At(1), decoded);
    c.change(cache);
    const CdxDecodedPage* found = cache.FindDecoded(At(1));
    EXPECT_EQ(found != nullptr, c.kept) << c.what;
    if (found) {
      EXPECT_EQ(found->node.entries[0].key, "K1") << c.what;
    }
  }
}

TEST(CdxPageCache, TheInOrderCheckGoesWithTheCopy) {
  const CdxKeyOrder order{{10, ' '}, true};
  struct Case {
    const char* what;
    std::function<void(CdxPageCache&)> change;
    CdxKeyOrder asked;
    bool checked;
  };
  const Case cases[] = {
      {"nothing changed", [](CdxPageCache&) {}, order, true},
      {"read again", [](CdxPageCache& c) { (void)c.Find(At(1)); }, order, true},
      {"another key length", [](CdxPageCache&) {}, {{11, ' '}, true}, false},
      {"byte order asked", [](CdxPageCache&) {}, {{10, ' '}, false}, false},
      {"another fill", [](CdxPageCache&) {}, {{10, '\0'}, true}, false},
      {"the page rewritten", [](CdxPageCache& c) { c.Put(At(1), PageOf(9)); }, order, false},
      {"another page rewritten", [](CdxPageCache& c) { c.Put(At(2), PageOf(9)); }, order, true},
      {"its range dropped", [](CdxPageCache& c) { c.Drop(At(1), 1); }, order, false},
      {"cleared", [](CdxPageCache& c) { c.Clear(); }, order, false},
      {"the copy evicted",
       [](CdxPageCache& c) {
         for (int i = 2; i < 6; ++i) c.Put(At(i), PageOf(1));
       },
       order, false},
  };
  for (const Case& c : cases) {
    CdxPageCache cache(4);
    cache.NoteInOrder(At(1), order);  // no copy held: nothing noted
    cache.Put(At(1), PageOf(1));
    EXPECT_FALSE(cache.InOrder(At(1), order)) << c.what;
    cache.NoteInOrder(At(1), order);
    c.change(cache);
    EXPECT_EQ(cache.InOrder(At(1), c.asked), c.checked) << c.what;
  }
}

// An index file with `pages` pages written (page n filled with n + 1), closed.
void MakeIndex(const std::string& path, int pages) {
  std::string fault;
  auto f = CdxIndexFile::Create(path, false, &fault, nullptr);
  ASSERT_TRUE(f) << fault;
  for (int i = 0; i < pages; ++i) {
    const uint32_t at = f->AllocatePage();
    ASSERT_NE(at, 0u);
    ASSERT_TRUE(f->WritePage(at, PageOf(static_cast<uint8_t>(i + 1))));
  }
  ASSERT_TRUE(f->Close());
}

std::unique_ptr<CdxIndexFile> OpenIndex(const std::string& path, bool shared) {
  std::string fault;
  auto f = CdxIndexFile::Open(path, shared, false, &fault, nullptr);
  EXPECT_TRUE(f) << fault;
  return f;
}

// The first page written by MakeIndex comes after the bag's root page.
constexpr uint32_t kFirst = static_cast<uint32_t>(kCdxHeaderSize + kCdxPageSize);

uint8_t FirstByte(CdxIndexFile& f, uint32_t offset) {
  CdxPage page{};
  EXPECT_TRUE(f.ReadPage(offset, page)) << offset;
  return page[0];
}

TEST(CdxIndexFileCache, TheLockIsTakenOnceWhenSharedAndNeverWhenExclusive) {
  for (const bool shared : {false, true}) {
    file_test::ScratchFolder dir;
    const std::string path = dir / "T.CDX";
    MakeIndex(path, 1);
    auto f = OpenIndex(path, shared);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->HoldsOsLock());
    ASSERT_TRUE(f->Lock());
    EXPECT_EQ(f->HoldsOsLock(), shared);
    ASSERT_TRUE(f->Lock());
    f->Unlock();
    EXPECT_EQ(f->HoldsOsLock(), shared) << "the outer batch still holds it";
    f->Unlock();
    EXPECT_FALSE(f->HoldsOsLock());
  }
}

TEST(CdxIndexFileCache, ExclusiveFilesReadEachPageOnce) {
  file_test::ScratchFolder dir;
  const std::string path = dir / "T.CDX";
  MakeIndex(path, 3);
  auto f = OpenIndex(path, false);
  ASSERT_TRUE(f);
  for (int round = 0; round < 3; ++round) {
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(FirstByte(*f, kFirst + i * kCdxPageSize), i + 1);
  }
  EXPECT_EQ(f->cache().misses(), 3u);
  EXPECT_EQ(f->cache().hits(), 6u);
  // A page written is read back as written, from the copy.
  ASSERT_TRUE(f->WritePage(kFirst, PageOf(42)));
  EXPECT_EQ(FirstByte(*f, kFirst), 42);
  EXPECT_EQ(f->cache().misses(), 3u);
  ASSERT_TRUE(f->Close());
  auto again = OpenIndex(path, false);
  ASSERT_TRUE(again);
  EXPECT_EQ(FirstByte(*again, kFirst), 42);  // and it reached the file
}

// A page written by `f` under its lock, the change counter bumped when `touch`.
void WriteLocked(CdxIndexFile& f, uint32_t offset, uint8_t fill, bool touch) {
  ASSERT_TRUE(f.Lock());
  EXPECT_TRUE(f.WritePage(offset, PageOf(fill)));
  if (touch) {
    EXPECT_TRUE(f.Touch());
  }
  f.Unlock();
}

// The first bytes of pages read by `f` under one lock.
std::vector<int> ReadLocked(CdxIndexFile& f, const std::vector<uint32_t>& offsets) {
  std::vector<int> bytes;
  EXPECT_TRUE(f.Lock());
  for (uint32_t offset : offsets) bytes.push_back(FirstByte(f, offset));
  f.Unlock();
  return bytes;
}

// Pages written as one run land in the file and in the cache as if written one by one: read
// back from the copies (no read), and from the file once reopened; shared, no copy is kept.
TEST(CdxIndexFileCache, ARunOfPagesWrittenAtOnce) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    file_test::ScratchFolder dir;
    const std::string path = dir / "T.CDX";
    MakeIndex(path, 1);
    uint32_t first = 0;
    {
      auto f = OpenIndex(path, shared);
      ASSERT_TRUE(f);
      ASSERT_TRUE(f->Lock());
      first = f->AllocatePage();
      ASSERT_NE(first, 0u);
      for (int i = 1; i < 3; ++i) ASSERT_EQ(f->AllocatePage(), first + i * kCdxPageSize);
      const CdxPage run[] = {PageOf(21), PageOf(22), PageOf(23)};
      ASSERT_TRUE(f->WritePages(first, run, 3));
      const uint64_t misses = f->cache().misses();
      for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(FirstByte(*f, first + i * kCdxPageSize), 21 + i);
      if (!shared) {
        EXPECT_EQ(f->cache().misses(), misses) << "read from the copies";
      }
      f->Unlock();
      EXPECT_FALSE(f->WritePages(first + 1, run, 1)) << "not at a page boundary";
      ASSERT_TRUE(f->Close());
    }
    auto again = OpenIndex(path, false);
    ASSERT_TRUE(again);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(FirstByte(*again, first + i * kCdxPageSize), 21 + i);
    ASSERT_TRUE(again->Close());
  }
}

TEST(CdxIndexFileCache, SharedCopiesLastUntilTheChangeCounterMoves) {
  file_test::ScratchFolder dir;
  const std::string path = dir / "T.CDX";
  MakeIndex(path, 2);
  auto mine = OpenIndex(path, true);
  auto other = OpenIndex(path, true);
  ASSERT_TRUE(mine && other);
  const uint32_t second = kFirst + kCdxPageSize;
  EXPECT_EQ(ReadLocked(*mine, {kFirst, second}), (std::vector<int>{1, 2}));

  // The other handle writes without touching the counter (no engine does): under the lock our
  // copies still answer, which shows they are copies; without the lock the file answers.
  WriteLocked(*other, kFirst, 50, false);
  EXPECT_EQ(ReadLocked(*mine, {kFirst}), (std::vector<int>{1}));
  EXPECT_EQ(FirstByte(*mine, kFirst), 50);

  // A change with the counter bumped: the next lock drops every copy.
  WriteLocked(*other, second, 60, true);
  EXPECT_EQ(ReadLocked(*mine, {kFirst, second}), (std::vector<int>{50, 60}));

  // Our own change keeps our copies (they are what we wrote), and the other handle sees it.
  WriteLocked(*mine, kFirst, 70, true);
  const uint64_t misses = mine->cache().misses();
  EXPECT_EQ(ReadLocked(*mine, {kFirst, second}), (std::vector<int>{70, 60}));
  EXPECT_EQ(mine->cache().misses(), misses);
  EXPECT_EQ(ReadLocked(*other, {kFirst}), (std::vector<int>{70}));
}

// A run read ahead (forwards or backwards) is held as copies like any page read: later reads of
// the run are hits, our own write replaces its copy, and another handle's change (counter bumped)
// drops it; without the lock a shared file reads nothing ahead.
TEST(CdxIndexFileCache, PagesReadAheadAreCopiesLikeAnyOther) {
  file_test::ScratchFolder dir;
  const std::string path = dir / "T.CDX";
  const int pages = static_cast<int>(CdxIndexFile::kReadAhead) + 8;
  MakeIndex(path, pages);
  auto at = [](int i) { return kFirst + static_cast<uint32_t>(i) * kCdxPageSize; };
  auto mine = OpenIndex(path, true);
  auto other = OpenIndex(path, true);
  ASSERT_TRUE(mine && other);

  mine->Prefetch(at(0), true);
  EXPECT_EQ(mine->cache().size(), 0u) << "no copies without the lock";
  ASSERT_TRUE(mine->Lock());
  mine->Prefetch(at(0), true);
  uint64_t misses = mine->cache().misses();
  for (int i = 0; i < static_cast<int>(CdxIndexFile::kReadAhead); ++i) {
    EXPECT_EQ(FirstByte(*mine, at(i)), i + 1);
  }
  EXPECT_EQ(mine->cache().misses(), misses) << "the whole run came in one read";
  // Backwards: the run ends at the page asked for.
  mine->Prefetch(at(pages - 1), false);
  misses = mine->cache().misses();
  EXPECT_EQ(FirstByte(*mine, at(pages - 1)), pages);
  EXPECT_EQ(FirstByte(*mine, at(pages - 2)), pages - 1);
  EXPECT_EQ(mine->cache().misses(), misses);
  EXPECT_TRUE(mine->WritePage(at(3), PageOf(33)));
  mine->Prefetch(at(2), true);  // a read ahead over pages held changes none of them
  EXPECT_EQ(FirstByte(*mine, at(3)), 33);
  mine->Unlock();

  WriteLocked(*other, at(5), 55, true);
  EXPECT_EQ(ReadLocked(*mine, {at(3), at(5), at(6)}), (std::vector<int>{33, 55, 7}));
}

// Keys K000, K002 ... K198 as a tree in `f`; its root.
uint32_t BuildEvenKeys(CdxIndexFile& f, const CdxKeyOrder& order) {
  int n = 0;
  std::string fault;
  const uint32_t root = cdx_test::TreeFrom(
      f, order, 1000,
      [&](CdxEntry& e) {
        if (n >= 100) return false;
        char key[16];
        std::snprintf(key, sizeof key, "K%03d", 2 * n);
        e.key = key;
        e.recno = static_cast<uint32_t>(++n);
        return true;
      },
      &fault);
  EXPECT_NE(root, 0u) << fault;
  return root;
}

// A seek in a tree whose pages were decoded before sees a key inserted since: by the same handle
// (exclusive or shared), or by another handle of a shared file that bumped the change counter.
TEST(CdxIndexFileCache, ASeekAfterAnInsertSeesTheNewKey) {
  const CdxKeyOrder order{{4, ' '}, false};
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    file_test::ScratchFolder dir;
    const std::string path = dir / "T.CDX";
    std::string fault;
    auto mine = CdxIndexFile::Create(path, shared, &fault, nullptr);
    ASSERT_TRUE(mine) << fault;
    ASSERT_TRUE(mine->Lock());
    const uint32_t root = BuildEvenKeys(*mine, order);
    ASSERT_TRUE(mine->Touch());
    mine->Unlock();
    auto seek = [&](CdxIndexFile& f, const char* key) {
      EXPECT_TRUE(f.Lock());
      CdxTree tree(f, root, order);
      const bool found = tree.SeekFirst(key) && tree.Current().key == key;
      f.Unlock();
      return found;
    };
    auto insert = [&](CdxIndexFile& f, const char* key, uint32_t recno) {
      ASSERT_TRUE(f.Lock());
      CdxTree tree(f, root, order);
      EXPECT_TRUE(tree.Insert(key, recno));
      EXPECT_TRUE(f.Touch());
      f.Unlock();
    };
    EXPECT_TRUE(seek(*mine, "K010"));
    EXPECT_FALSE(seek(*mine, "K011"));
    insert(*mine, "K011", 500);
    EXPECT_TRUE(seek(*mine, "K011"));
    if (!shared) continue;
    auto other = OpenIndex(path, true);
    ASSERT_TRUE(other);
    EXPECT_FALSE(seek(*mine, "K013"));
    insert(*other, "K013", 501);
    EXPECT_TRUE(seek(*mine, "K013"));
    EXPECT_TRUE(seek(*other, "K011"));
  }
}

// A leaf found in order once is not checked again while its copy is held, but a leaf rewritten
// out of order is: a walk or a seek through it stops with a fault instead of answering from
// entries out of order.
TEST(CdxIndexFileCache, ALeafRewrittenOutOfOrderIsCheckedAgain) {
  const CdxKeyOrder order{{4, ' '}, false};
  file_test::ScratchFolder dir;
  std::string fault;
  auto f = CdxIndexFile::Create(dir / "T.CDX", false, &fault, nullptr);
  ASSERT_TRUE(f) << fault;
  const uint32_t root = BuildEvenKeys(*f, order);
  auto walk = [&](size_t* count) {
    CdxTree tree(*f, root, order);
    *count = 0;
    for (bool ok = tree.First(); ok; ok = tree.Next()) ++*count;
    return tree.fault();
  };
  size_t walked = 0;
  EXPECT_EQ(walk(&walked), "");
  const size_t keys = walked;
  ASSERT_GT(keys, 0u);
  EXPECT_EQ(walk(&walked), "");
  EXPECT_EQ(walked, keys);
  // The first leaf, its first two entries swapped and written back.
  CdxTree tree(*f, root, order);
  ASSERT_TRUE(tree.First());
  uint32_t leaf_page = 0;
  for (uint32_t page = root;;) {
    CdxPage bytes;
    ASSERT_TRUE(f->ReadPage(page, bytes));
    CdxNode node;
    ASSERT_TRUE(DecodeCdxNode(bytes, order.shape, &node, &fault)) << fault;
    if (node.leaf()) {
      ASSERT_GE(node.entries.size(), 2u);
      std::swap(node.entries[0], node.entries[1]);
      ASSERT_TRUE(EncodeCdxNode(node, order.shape, bytes));
      ASSERT_TRUE(f->WritePage(page, bytes));
      leaf_page = page;
      break;
    }
    page = node.entries.front().child;
  }
  ASSERT_NE(leaf_page, 0u);
  EXPECT_NE(walk(&walked), "");
  CdxTree seeker(*f, root, order);
  EXPECT_FALSE(seeker.SeekFirst("K000"));
  EXPECT_NE(seeker.fault(), "");
}

}  // namespace
}  // namespace xb

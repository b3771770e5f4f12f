// The page cache's look-up by page number: the slot a page's copy was last found in is kept
// beside its in-order note and checked at each use, so that a copy evicted, dropped or moved to
// another slot is never answered for the page, and a page held is always found.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "xbase/cdx_page_cache.h"
#include "xbase/lru_cache.h"

namespace xb {
namespace {

uint32_t SlotPageAt(int n) { return static_cast<uint32_t>(kCdxHeaderSize + n * kCdxPageSize); }

CdxPage SlotPageOf(int n) {
  CdxPage page;
  page.fill(static_cast<uint8_t>(n + 1));
  return page;
}

TEST(LruCacheSlots, AKeptSlotIsCheckedNotTrusted) {
  LruCache<int> cache(2);
  cache.Put(10) = 1;
  cache.Put(20) = 2;
  const uint32_t slot10 = cache.SlotOf(10);
  ASSERT_NE(slot10, LruSlotIndex::kAbsent);
  EXPECT_EQ(cache.SlotOf(30), LruSlotIndex::kAbsent);
  ASSERT_NE(cache.PeekSlot(slot10, 10), nullptr);
  EXPECT_EQ(*cache.PeekSlot(slot10, 10), 1);
  EXPECT_EQ(cache.PeekSlot(slot10, 20), nullptr);  // another key's slot
  EXPECT_EQ(cache.PeekSlot(99, 10), nullptr);      // no such slot
  cache.Erase(10);
  EXPECT_EQ(cache.PeekSlot(slot10, 10), nullptr);  // freed
  cache.Put(30) = 3;                               // takes the freed slot
  EXPECT_EQ(cache.SlotOf(30), slot10);
  EXPECT_EQ(cache.PeekSlot(slot10, 10), nullptr);
  EXPECT_EQ(*cache.PeekSlot(slot10, 30), 3);
  cache.Clear();
  EXPECT_EQ(cache.PeekSlot(slot10, 30), nullptr);
}

TEST(CdxPageCacheSlots, APageIsFoundOnlyWhileItsCopyIsHeld) {
  const CdxKeyOrder order{{10, ' '}, true};
  struct Case {
    const char* what;
    std::function<void(CdxPageCache&)> change;
    std::vector<int> held;  // of pages 0..5, after the change
    bool noted;             // page 1's note still holds
  };
  const Case cases[] = {
      {"nothing changed", [](CdxPageCache&) {}, {0, 1, 2}, true},
      {"page 1 evicted, its slot reused by page 3",
       [](CdxPageCache& c) {
         (void)c.Find(SlotPageAt(0));
         (void)c.Find(SlotPageAt(2));
         c.Put(SlotPageAt(3), SlotPageOf(3));
       },
       {0, 2, 3},
       false},
      {"page 1 dropped and read again",
       [](CdxPageCache& c) {
         c.Drop(SlotPageAt(1), 1);
         c.PutRead(SlotPageAt(4), SlotPageOf(4));
         c.PutRead(SlotPageAt(1), SlotPageOf(1));  // evicts page 2, used longest ago
       },
       {0, 1, 4},
       false},
      {"page 1 rewritten",
       [](CdxPageCache& c) { c.Put(SlotPageAt(1), SlotPageOf(1)); },
       {0, 1, 2},
       false},
      {"another page rewritten",
       [](CdxPageCache& c) { c.Put(SlotPageAt(2), SlotPageOf(2)); },
       {0, 1, 2},
       true},
      {"cleared and refilled in another order",
       [](CdxPageCache& c) {
         c.Clear();
         for (int n : {5, 2, 1}) c.PutRead(SlotPageAt(n), SlotPageOf(n));
       },
       {1, 2, 5},
       false},
  };
  for (const Case& c : cases) {
    CdxPageCache cache(3);
    for (int n = 0; n < 3; ++n) cache.PutRead(SlotPageAt(n), SlotPageOf(n));
    cache.NoteInOrder(SlotPageAt(1), order);
    // Every page found once through the page-number table, so that each keeps its slot.
    for (int n = 0; n < 3; ++n) {
      bool in_order = false;
      ASSERT_NE(cache.Find(SlotPageAt(n), order, &in_order), nullptr) << c.what;
      EXPECT_EQ(in_order, n == 1) << c.what;
    }
    c.change(cache);
    std::vector<int> held;
    for (int n = 0; n < 6; ++n) {
      bool in_order = false;
      const CdxPage* copy = cache.Find(SlotPageAt(n), order, &in_order);
      if (!copy) continue;
      held.push_back(n);
      EXPECT_EQ((*copy)[0], n + 1) << c.what << ": page " << n;
      EXPECT_EQ((*copy)[kCdxPageSize - 1], n + 1) << c.what << ": page " << n;
      if (n == 1) {
        EXPECT_EQ(in_order, c.noted) << c.what;
      } else {
        EXPECT_FALSE(in_order) << c.what << ": page " << n;
      }
    }
    EXPECT_EQ(held, c.held) << c.what;
  }
}

}  // namespace
}  // namespace xb

// The process-wide bitmap cache: shared handles, reference counts, the handle freed once by the
// last holder, how names match, and where pictures are read from.
#include <gtest/gtest.h>

#include <map>

#include "controls/bitmap_cache.h"
#include "kit/seam.h"
#include "kit/testing/recording_boxes.h"
#include "xbase/collation.h"
#include "tbitmap_test_support.h"

namespace {

using controls::BitmapCache;
using controls::BitmapName;
using controls_test::IsBitmap;

// Checks that equal names share one bitmap handle, that each Register needs its own Release, and
// that the last Release frees the handle. Two kinds of cache are used: the process-wide one with
// real files, where sizes are compared with the size at the start because other entries may exist,
// and a private CountingCache whose loader records its calls and can be told to fail. The last
// test bypasses the cache and calls the name loader directly, so it deletes the bitmaps itself.
TEST(BitmapCache, LoadTwiceFreeTwiceReleasesTheHandleOnce) {
  const std::string folder = controls_test::ScratchFolder("cache");
  const std::string file = folder + "Logo.bmp";
  ASSERT_TRUE(controls_test::WriteBmp(file, 8, 6, [](int, int) { return RGB(10, 20, 30); }));
  BitmapCache& cache = BitmapCache::Process();
  const size_t before = cache.size();

  HBITMAP first = cache.Register(file);
  ASSERT_NE(first, nullptr);
  HBITMAP second = cache.Register(folder + "LOGO.BMP");
  EXPECT_EQ(second, first) << "the same picture by a name differing in case";
  EXPECT_EQ(cache.Holders(first), 2);
  EXPECT_EQ(cache.size(), before + 1);

  cache.Release(first);
  EXPECT_TRUE(IsBitmap(first)) << "one holder is left";
  EXPECT_EQ(cache.Holders(first), 1);
  cache.Release(second);
  EXPECT_FALSE(IsBitmap(first)) << "the last holder frees the bitmap";
  EXPECT_EQ(cache.Holders(first), 0);
  EXPECT_EQ(cache.size(), before);

  cache.Release(first);  // no longer in the cache: nothing happens
  cache.Release(nullptr);
  EXPECT_EQ(cache.size(), before);
}

// A cache whose loader makes a small bitmap for any name and counts the loads.
struct CountingCache {
  // The loader captures this, so a CountingCache must stay where it was built. loads and fail are
  // declared before cache and therefore outlive it.
  std::map<std::string, int> loads;
  bool fail = false;
  BitmapCache cache{[this](const BitmapName& name) -> HBITMAP {
    // The suffix keeps the two kinds of name apart in the counts: the number 100 is counted as
    // \"100#\" and the text as \"100$\".
    ++loads[controls::BitmapNameText(name) + (std::holds_alternative<int>(name) ? "#" : "$")];
    return fail ? nullptr : controls_test::SolidBitmap(2, 2, RGB(1, 2, 3));
  }};
};

TEST(BitmapCache, NamesMatchWithoutRegardToCaseAndNeverAcrossTextAndNumber) {
  CountingCache c;
  HBITMAP logo = c.cache.Register(std::string("Logo"));
  EXPECT_EQ(c.cache.Register(std::string("LOGO")), logo);
  // Blanks around a name are ignored as well as case, so this is the third holder of one bitmap.
  EXPECT_EQ(c.cache.Register(std::string(" logo ")), logo);
  EXPECT_EQ(c.loads.size(), 1u);
  EXPECT_EQ(c.cache.Holders(logo), 3);

  HBITMAP number = c.cache.Register(100);
  HBITMAP text = c.cache.Register(std::string("100"));
  EXPECT_NE(number, text);
  EXPECT_EQ(c.cache.Register(100), number);
  // Registered twice, loaded once: the second call found the entry.
  EXPECT_EQ(c.loads["100#"], 1);
  EXPECT_EQ(c.loads["100$"], 1);
  EXPECT_EQ(c.cache.size(), 3u);

  EXPECT_EQ(c.cache.Register(std::string("   ")), nullptr);
  EXPECT_EQ(c.cache.Register(0), nullptr);
  EXPECT_EQ(c.cache.size(), 3u) << "empty names load nothing";

  // Each handle appears as often as it was registered, three, two and one times; one release fewer
  // would leave an entry behind.
  for (HBITMAP h : {logo, logo, logo, number, number, text}) c.cache.Release(h);
  EXPECT_EQ(c.cache.size(), 0u);
  EXPECT_FALSE(IsBitmap(logo));
  EXPECT_FALSE(IsBitmap(number));
  EXPECT_FALSE(IsBitmap(text));
}

TEST(BitmapCache, APictureThatDoesNotLoadIsNotEntered) {
  CountingCache c;
  c.fail = true;
  EXPECT_EQ(c.cache.Register(std::string("FALTA")), nullptr);
  EXPECT_EQ(c.cache.size(), 0u);
  c.fail = false;
  HBITMAP loaded = c.cache.Register(std::string("FALTA"));
  EXPECT_NE(loaded, nullptr) << "tried again, not remembered";
  // The failed attempt counts as a load too, hence 2.
  EXPECT_EQ(c.loads["FALTA$"], 2);
  c.cache.Release(loaded);
  EXPECT_EQ(c.cache.size(), 0u);
}

TEST(BitmapCache, LenBmpsShowsEachEntryInAnInformationBox) {
  const std::string folder = controls_test::ScratchFolder("lenbmps");
  ASSERT_TRUE(controls_test::WriteBmp(folder + "uno.bmp", 2, 2, [](int, int) { return 0; }));
  BitmapCache& cache = BitmapCache::Process();
  const size_t before = cache.size();
  HBITMAP h = cache.Register(folder + "uno.bmp");
  ASSERT_NE(h, nullptr);
  kit::testing::RecordingBoxes boxes;
  {
    // The block ends the override right after the call, so only the boxes LENBMPS shows are
    // recorded.
    kit::ScopedOverride<kit::MessageBoxes> recording(boxes);
    controls::LENBMPS();
  }
  // Released before the assertions, so a failing one does not leave this entry in the cache shared
  // with other tests.
  cache.Release(h);
  ASSERT_EQ(boxes.shown().size(), before + 1);
  EXPECT_EQ(boxes.shown().back().kind, kit::BoxKind::Info);
  // The entry carries its name in upper case, path included.
  EXPECT_EQ(boxes.shown().back().text, xb::Upper(folder + "uno.bmp"));
}

TEST(BitmapLoading, ANameWithADotIsAFileWithoutOneAResource) {
  const std::string folder = controls_test::ScratchFolder("load");
  // Two colours split at x = 2 let the opposite corners show that the picture was really read: (0,
  // 0) is red, (4, 3) blue.
  ASSERT_TRUE(controls_test::WriteBmp(folder + "dibujo.bmp", 5, 4, [](int x, int) {
    return x < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255);
  }));
  HBITMAP fromFile = controls::LoadBitmapByName(folder + "dibujo.bmp");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(controls_test::BitmapPixel(fromFile, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(controls_test::BitmapPixel(fromFile, 4, 3), RGB(0, 0, 255));
  DeleteObject(fromFile);
  EXPECT_EQ(controls::LoadBitmapByName(folder + "no_existe.bmp"), nullptr);

  // Without a dot the name is a resource, even when a file of that name exists.
  const std::string bare = folder + "dibujo";
  ASSERT_TRUE(CopyFileA((folder + "dibujo.bmp").c_str(), bare.c_str(), FALSE));
  // Guards the premise: the check below needs a path with no dot anywhere, folder included.
  ASSERT_EQ(bare.find('.'), std::string::npos);
  EXPECT_EQ(controls::LoadBitmapByName(bare), nullptr);
  EXPECT_EQ(controls::LoadBitmapByName(std::string("SIN_RECURSO")), nullptr);
  // Type 2 is a bitmap resource. The check runs only if the program has this one, and the
  // lower-case name below relies on resource names ignoring case.
  if (FindResourceA(nullptr, "BMPSIACT", MAKEINTRESOURCEA(2)) != nullptr) {
    HBITMAP resource = controls::LoadBitmapByName(std::string("bmpsiact"));
    EXPECT_NE(resource, nullptr);
    DeleteObject(resource);
  }
}

}  // namespace

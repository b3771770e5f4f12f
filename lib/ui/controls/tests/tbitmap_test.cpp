// TBitmap: pictures shared through the cache by the controls that show them, reloading, the
// clipboard copy the control owns, painting plain and transparent, zoom and scrolling.
#include <gtest/gtest.h>

#include "controls/tbitmap.h"
#include "controls/tsay.h"
#include "kit/clipboard.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "tbitmap_test_support.h"
#include "window/testing/host_window.h"

namespace {

using controls::TBitmap;
using controls_test::IsBitmap;

// Fixture with a white host window and two picture files. Picture makes a control at pixel (10,
// 10) of the host, and the tests then drive it directly or by window messages and judge it by its
// handle, its offsets and its captured pixels.
class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = controls_test::ScratchFolder("tbitmap");
    // ACTUA1: 40 x 30, white corner, red body with a blue right half.
    ASSERT_TRUE(controls_test::WriteBmp(folder_ + "actua1.bmp", 40, 30, [](int x, int y) {
      // The single white corner pixel differs from the body, and the two halves differ from each
      // other, so a capture tells which part of the picture landed where.
      if (x == 0 && y == 0) return RGB(255, 255, 255);
      return x < 20 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    }));
    ASSERT_TRUE(controls_test::WriteBmp(folder_ + "grande.bmp", 200, 160,
                                        [](int x, int y) { return RGB(x % 256, y % 256, 90); }));
  }
  // The arguments come by value, so place, file and owner are overwritten here whatever the caller
  // set; size, border and scroll options pass through. Messages are pumped before returning, so
  // the caller starts with a settled control.
  std::shared_ptr<TBitmap> Picture(const std::string& file, controls::BitmapArgs a = {}) {
    a.nRow = 10, a.nCol = 10, a.lPixel = true;
    a.cBmpFile = file.empty() ? std::string() : folder_ + file;
    a.oWnd = host_.get();
    auto picture = TBitmap::New(a);
    kit::testing::Pump();
    return picture;
  }
  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(255, 255, 255)}};
  std::string folder_;
};

TEST_F(BitmapTest, ControlsShowingOnePictureShareItsHandleUntilTheLastLetsGo) {
  auto first = Picture("actua1.bmp");
  // The name differs from the first only in letter case, and must still lead to the same cache
  // entry.
  auto second = Picture("ACTUA1.BMP");
  ASSERT_NE(first->hBitmap, nullptr);
  EXPECT_EQ(second->hBitmap, first->hBitmap);
  HBITMAP shared = first->hBitmap;
  EXPECT_EQ(controls::BitmapCache::Process().Holders(shared), 2);

  first->Destroy();
  EXPECT_TRUE(IsBitmap(shared)) << "the second control still shows it";
  EXPECT_EQ(second->hBitmap, shared);
  // A live handle alone would not prove that the second control can still draw it, so a pixel of
  // the red half is checked as well.
  const kit::testing::Pixels shown = kit::testing::CaptureClient(second->hWnd);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.At(5, 5), RGB(255, 0, 0));

  second->Destroy();
  EXPECT_FALSE(IsBitmap(shared)) << "the last holder freed it";
  EXPECT_EQ(controls::BitmapCache::Process().Holders(shared), 0);
}

TEST_F(BitmapTest, SizeDefaultsToThePictureAndReloadReleasesTheOldOne) {
  auto picture = Picture("actua1.bmp");
  EXPECT_EQ(picture->GetRect().nWidth(), 40);
  EXPECT_EQ(picture->GetRect().nHeight(), 30);
  EXPECT_EQ(picture->nWidth(), 40);
  EXPECT_EQ(picture->nHeight(), 30);
  // Zoom scales the reported size, 40 x 2 = 80, and returns the factor. It is set back to 1 before
  // another picture is loaded.
  EXPECT_EQ(picture->Zoom(2), 2);
  EXPECT_EQ(picture->nWidth(), 80);
  picture->Zoom(1);
  HBITMAP old = picture->hBitmap;

  // The blanks around the path must be trimmed by LoadBMP. The first picture has one holder, so
  // replacing it takes the count to zero and frees the bitmap.
  EXPECT_TRUE(picture->LoadBMP("  " + folder_ + "grande.bmp  "));
  EXPECT_FALSE(IsBitmap(old)) << "the only holder let the old picture go";
  EXPECT_EQ(controls::PBMPWIDTH(picture->hBitmap), 200);
  EXPECT_EQ(controls::PBMPHEIGHT(picture->hBitmap), 160);

  HBITMAP big = picture->hBitmap;
  // A failed load is not a no-op: the former picture is released first and hBitmap ends up null,
  // so callers cannot count on the old picture staying.
  EXPECT_FALSE(picture->LoadBMP(folder_ + "no_existe.bmp"));
  EXPECT_EQ(picture->hBitmap, nullptr) << "a picture that does not load leaves none";
  EXPECT_FALSE(IsBitmap(big));

  auto empty = Picture("");
  EXPECT_EQ(empty->hBitmap, nullptr);
  EXPECT_EQ(empty->GetRect().nWidth(), 100) << "without a picture: 100 x 100";
  int painted = 0;
  empty->bPainted = [&](HDC, PAINTSTRUCT*, window::TWindow*) { ++painted; };
  // Invalidating and then updating sends one WM_PAINT at once, which is why the count can be
  // compared with exactly 1.
  InvalidateRect(empty->hWnd, nullptr, TRUE);
  UpdateWindow(empty->hWnd);
  EXPECT_EQ(painted, 1) << "painting without a picture runs only bPainted";
}

TEST_F(BitmapTest, TransparentPictureLetsItsCornerColourShowTheBackground) {
  // The green band covers the first ten columns and rows, so corner pixel (0, 0) is green and
  // makes green the transparent colour. Point (2, 2) lies in the band and (20, 20) in the red
  // body.
  ASSERT_TRUE(controls_test::WriteBmp(folder_ + "marco.bmp", 30, 30, [](int x, int y) {
    return x < 10 || y < 10 ? RGB(0, 255, 0) : RGB(255, 0, 0);
  }));
  SetClassLongPtrA(host_->hWnd, GCLP_HBRBACKGROUND,
                   reinterpret_cast<LONG_PTR>(GetStockObject(BLACK_BRUSH)));
  auto picture = Picture("marco.bmp", {.lNoBorder = true});
  // These settings are made after the control was created and perhaps painted, so the repaint
  // below is needed before the capture.
  picture->lTransparent = true;
  picture->oBrush = kit::TBrush::Solid(RGB(0, 0, 128));
  picture->SetColor(RGB(0, 0, 0), RGB(0, 0, 128));
  InvalidateRect(picture->hWnd, nullptr, TRUE);
  UpdateWindow(picture->hWnd);
  const kit::testing::Pixels shown = kit::testing::CaptureClient(picture->hWnd);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.At(2, 2), RGB(0, 255, 0)) << "the corner colour is not drawn";
  EXPECT_EQ(shown.At(20, 20), RGB(255, 0, 0));
}

// A control larger than its picture shows its owner's background beside and below the
// picture, not its own colour.
TEST_F(BitmapTest, SpareAreaOfALargerControlShowsTheOwnersBackground) {
  // The 40 x 30 picture in a 60 x 50 control leaves 3000 - 1200 = 1800 spare pixels, which the
  // loop below checks one by one.
  auto picture = Picture("actua1.bmp", {.nWidth = 60, .nHeight = 50, .lNoBorder = true});
  ASSERT_TRUE(host_->oBrush);
  InvalidateRect(picture->hWnd, nullptr, TRUE);
  UpdateWindow(picture->hWnd);
  const kit::testing::Pixels shown = kit::testing::CaptureClient(picture->hWnd);
  ASSERT_EQ(shown.width, 60);
  ASSERT_EQ(shown.height, 50);
  int other = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (x >= 40 || y >= 30) other += shown.At(x, y) == RGB(255, 255, 255) ? 0 : 1;
    }
  }
  EXPECT_EQ(other, 0) << "pixels beside the picture not in the owner's white";
  // Column 10 is in the red half and column 30 in the blue one, so the picture is drawn
  // unstretched at the top left.
  EXPECT_EQ(shown.At(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(shown.At(30, 20), RGB(0, 0, 255));
}

TEST_F(BitmapTest, ClipboardPictureIsACopyTheControlOwns) {
  HBITMAP source = controls_test::SolidBitmap(12, 9, RGB(10, 200, 30));
  ASSERT_TRUE(kit::ClipboardSetBitmap(source));
  // The source is deleted before the control reads the clipboard, so the pixels checked later
  // cannot come from this handle.
  DeleteObject(source);
  auto picture = Picture("actua1.bmp");
  HBITMAP cached = picture->hBitmap;

  ASSERT_TRUE(picture->LoadFromClipboard());
  HBITMAP copy = picture->hBitmap;
  EXPECT_NE(copy, cached);
  EXPECT_FALSE(IsBitmap(cached)) << "the cached picture was released";
  // With no holders in the cache, nothing but the control itself can free the copy; Destroy must
  // do it.
  EXPECT_EQ(controls::BitmapCache::Process().Holders(copy), 0) << "the copy is not in the cache";
  EXPECT_EQ(controls::PBMPWIDTH(copy), 12);
  EXPECT_EQ(controls_test::BitmapPixel(copy, 3, 3), RGB(10, 200, 30));
  EXPECT_TRUE(kit::ClipboardHasBitmap()) << "the clipboard keeps its own";

  picture->Destroy();
  EXPECT_FALSE(IsBitmap(copy)) << "the control deletes its copy";
}

TEST_F(BitmapTest, ScrollingMovesThePictureWithinItsExtraSize) {
  auto picture = Picture("grande.bmp", {.nWidth = 100, .nHeight = 80, .lScroll = true});
  // In this control X is the vertical axis and Y the horizontal one. Offsets are zero or negative:
  // nX runs from 0 down to -nXExtra() and nY from 0 down to -nYExtra().
  const int extraV = picture->nXExtra();
  const int extraH = picture->nYExtra();
  ASSERT_GT(extraV, 0);
  ASSERT_GT(extraH, 0);
  picture->ScrollDown();
  EXPECT_EQ(picture->nX, -1);
  picture->KeyDown(VK_UP, 0);
  EXPECT_EQ(picture->nX, 0);
  picture->ScrollUp();
  EXPECT_EQ(picture->nX, 0) << "never past the top";
  // Twenty pages are far more than the picture holds, so the offset has to stop at the limit
  // instead of adding up.
  for (int i = 0; i < 20; ++i) picture->PageDown();
  EXPECT_EQ(picture->nX, -extraV) << "never past the bottom";
  picture->ScrollRight();
  EXPECT_EQ(picture->nY, -1);
  // SB_BOTTOM has the same value as SB_RIGHT, and SB_TOP the same as SB_LEFT, so these codes mean
  // the far and near ends on both bars.
  SendMessageA(picture->hWnd, WM_HSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(picture->nY, -extraH);
  SendMessageA(picture->hWnd, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(picture->nX, 0);

  UpdateWindow(picture->hWnd);
  // In this picture the red value of a pixel is its column, and 200 columns never wrap at 256, so
  // one pixel tells how far the picture has moved.
  const kit::testing::Pixels shown = kit::testing::CaptureClient(picture->hWnd);
  ASSERT_FALSE(shown.empty());
  // Scrolled fully right: the client's first column shows picture column extraH.
  EXPECT_EQ(GetRValue(shown.At(0, 0)), extraH % 256);
}

// Where a child window sits inside its parent's client area.
POINT PlaceInParent(HWND hChild) {
  RECT r{};
  GetWindowRect(hChild, &r);
  // A null source window means screen coordinates; the rectangle is converted as two points, its
  // top left and bottom right corners.
  MapWindowPoints(nullptr, GetParent(hChild), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top};
}

TEST_F(BitmapTest, ControlsOnThePictureFollowItsMoves) {
  auto picture = Picture("grande.bmp", {.nWidth = 100, .nHeight = 80, .lScroll = true});
  // The label is owned by the picture, not the host, so its window is a child of the picture and
  // its place is measured in the picture's client area.
  auto label = controls::TSay::New(
      {.nRow = 30, .nCol = 20, .oWnd = picture.get(), .lPixel = true, .nWidth = 40, .nHeight = 12});
  ASSERT_NE(label->hWnd, nullptr);
  ASSERT_EQ(GetParent(label->hWnd), picture->hWnd);
  const POINT start = PlaceInParent(label->hWnd);

  // Vertical moves: the controls go with the picture's offset.
  picture->ScrollDown();
  picture->ScrollDown();
  EXPECT_EQ(PlaceInParent(label->hWnd).y, start.y - 2);
  picture->PageDown();
  // nX is negative or zero, so adding it moves the label up by as many pixels as the picture has
  // scrolled.
  EXPECT_EQ(PlaceInParent(label->hWnd).y, start.y + picture->nX);
  SendMessageA(picture->hWnd, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(PlaceInParent(label->hWnd).y, start.y);
  picture->ScrollUp();  // already at the top: nothing moves
  EXPECT_EQ(PlaceInParent(label->hWnd).y, start.y);
  EXPECT_EQ(PlaceInParent(label->hWnd).x, start.x);

  // Horizontal line moves: 10 pixels each way, and none past the picture's edge.
  picture->ScrollRight();
  EXPECT_EQ(picture->nY, -1);
  // One horizontal step changes nY by 1 but shifts the child controls by ten pixels, unlike the
  // vertical steps above, which shift them by one.
  EXPECT_EQ(PlaceInParent(label->hWnd).x, start.x - 10);
  SendMessageA(picture->hWnd, WM_HSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(PlaceInParent(label->hWnd).x, start.x);
  picture->ScrollLeft();
  EXPECT_EQ(PlaceInParent(label->hWnd).x, start.x);
  EXPECT_EQ(label->GetTop(), start.y);
}

TEST(BitmapDefine, AWindowlessPictureLoadsOutsideTheCache) {
  const std::string folder = controls_test::ScratchFolder("define");
  ASSERT_TRUE(
      controls_test::WriteBmp(folder + "suelto.bmp", 6, 6, [](int, int) { return RGB(1, 1, 1); }));
  // The cache is shared by the whole process, so its size is compared with the value before and
  // not with zero.
  const size_t before = controls::BitmapCache::Process().size();
  auto picture = TBitmap::Define(std::string(), folder + "suelto.bmp");
  ASSERT_NE(picture->hBitmap, nullptr);
  EXPECT_EQ(picture->hWnd, nullptr);
  EXPECT_EQ(controls::BitmapCache::Process().size(), before);
  HBITMAP own = picture->hBitmap;
  // There is no window whose destruction could release the bitmap, so EndPicture is called and
  // must free the handle this object owns.
  picture->EndPicture();
  EXPECT_FALSE(IsBitmap(own));
}

}  // namespace

// The cover flow's bitmap work on known pictures: copies and stretched copies, the perspective
// of a turned cover column by column, its drawing that leaves the rest alone, the reflection's
// fading, the double buffer, and the capture of a window's client area.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <tuple>

#include "desktop/cover_flow_bitmaps.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"
#include "window/testing/solid_bitmap.h"
#include "window/testing/windows_test.h"

namespace {

using desktop::CoverPerspective;
using window::testing::DibCanvas;

// Three clearly different colours, so a single pixel tells left half, right half and uncovered
// ground apart.
constexpr COLORREF kCoverRed = RGB(200, 0, 0), kCoverBlue = RGB(0, 0, 200),
                   kCoverGround = RGB(0, 160, 0);

// A picture of two halves: red on the left, blue on the right.
HBITMAP CoverHalves(int width, int height) {
  HDC screen = GetDC(nullptr);
  // Made compatible with the screen DC because a new memory DC holds a monochrome bitmap, and one
  // compatible with that would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HDC mem = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(mem, bitmap);
  // The halves meet at width / 2: for 40 columns red fills 0 to 19 and blue 20 to 39, as FillRect
  // leaves out the right edge.
  for (const auto& [left, right, colour] :
       {std::tuple{0, width / 2, kCoverRed}, std::tuple{width / 2, width, kCoverBlue}}) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT part{left, 0, right, height};
    FillRect(mem, &part, brush);
    DeleteObject(brush);
  }
  // The bitmap must be out of the DC before it is handed over; the caller owns it and deletes it.
  SelectObject(mem, old);
  DeleteDC(mem);
  return bitmap;
}

SIZE CoverSize(HBITMAP bitmap) {
  // Zeroed first, so a null or invalid bitmap gives a size of 0 x 0.
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

class CoverBitmapsTest : public window::testing::WindowsTest {};

TEST_F(CoverBitmapsTest, CopiesAndStretchedCopies) {
  HBITMAP halves = CoverHalves(40, 20);
  HBITMAP copy = desktop::DUPLICATEBITMAP(halves);
  ASSERT_NE(copy, nullptr);
  // A separate handle is required, since the original and the copy are both deleted at the end.
  EXPECT_NE(copy, halves);
  EXPECT_EQ(CoverSize(copy).cx, 40);
  EXPECT_EQ(window::testing::BitmapPixel(copy, 5, 5), kCoverRed);
  EXPECT_EQ(window::testing::BitmapPixel(copy, 35, 15), kCoverBlue);
  HBITMAP big = desktop::RESIZEBMP(halves, 80, 60);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(CoverSize(big).cx, 80);
  EXPECT_EQ(CoverSize(big).cy, 60);
  // Stretching from 40 to 80 columns moves the colour border from column 20 to 40; columns 10 and
  // 70 lie well away from any blending there.
  EXPECT_EQ(window::testing::BitmapPixel(big, 10, 50), kCoverRed);
  EXPECT_EQ(window::testing::BitmapPixel(big, 70, 10), kCoverBlue);
  // A zero width or a null source gives a null bitmap instead of an empty one.
  EXPECT_EQ(desktop::RESIZEBMP(halves, 0, 10), nullptr);
  EXPECT_EQ(desktop::RESIZEBMP(nullptr, 10, 10), nullptr);
  EXPECT_EQ(desktop::DUPLICATEBITMAP(nullptr), nullptr);
  for (HBITMAP b : {halves, copy, big}) DeleteObject(b);
}

TEST_F(CoverBitmapsTest, ATurnedCoverNarrowsAndItsFarEdgeShrinks) {
  // At 45 degrees the width is 70.7, rounded to 71, and the far edge 100 x (1 - 0.354) = 64.6,
  // rounded to 65. At 90 degrees the cosine gives 0, but one column is kept.
  struct Case {
    int angle;
    bool nearLeft;
    int width, nearHeight, farHeight;
  };
  // 100 x 100: width 100 cos a; far edge 100 (1 - sin a / 2).
  const Case cases[] = {{0, true, 100, 100, 100},
                        {45, true, 71, 100, 65},
                        {60, false, 50, 100, 57},
                        {90, true, 1, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const CoverPerspective view{100, 100, c.angle, c.nearLeft};
    const int width = view.nScreenWidth();
    EXPECT_EQ(width, c.width);
    // The near edge is column 0 or the last one, depending on the side that faces the viewer.
    const int nearX = c.nearLeft ? 0 : width - 1, farX = c.nearLeft ? width - 1 : 0;
    EXPECT_EQ(view.nColumnHeight(nearX), c.nearHeight);
    // With one column the near and far edges coincide, so the far height is not checked at 90
    // degrees.
    if (width > 1) {
      EXPECT_EQ(view.nColumnHeight(farX), c.farHeight);
    }
    // Between the edges the height may only stay or shrink going away from the near side,
    // whichever side that is.
    for (int x = 1; x < width; ++x) {
      const int step = view.nColumnHeight(x) - view.nColumnHeight(x - 1);
      EXPECT_TRUE(c.nearLeft ? step <= 0 : step >= 0) << "column " << x;
    }
  }
}

TEST_F(CoverBitmapsTest, ThePerspectivePictureAndItsDrawing) {
  HBITMAP halves = CoverHalves(100, 100);
  const CoverPerspective view{100, 100, 60, true};  // 50 wide; far column 57 high from row 21
  HBITMAP turned = desktop::BMPPER(halves, view, kCoverGround);
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(CoverSize(turned).cx, 50);
  EXPECT_EQ(CoverSize(turned).cy, 100);
  EXPECT_EQ(window::testing::BitmapPixel(turned, 0, 0), kCoverRed)
      << "the near edge keeps its height";
  EXPECT_EQ(window::testing::BitmapPixel(turned, 0, 99), kCoverRed);
  EXPECT_EQ(window::testing::BitmapPixel(turned, 49, 50), kCoverBlue)
      << "the far edge shows the picture's far side";
  EXPECT_EQ(window::testing::BitmapPixel(turned, 49, 20), kCoverGround)
      << "above the far column: the ground";
  // The far column is centred: (100 - 57) / 2 gives row 21, and 57 rows from there end at row 77,
  // so rows 20 and 78 must show the ground.
  EXPECT_EQ(window::testing::BitmapPixel(turned, 49, 21), kCoverBlue);
  EXPECT_EQ(window::testing::BitmapPixel(turned, 49, 77), kCoverBlue);
  EXPECT_EQ(window::testing::BitmapPixel(turned, 49, 78), kCoverGround);
  // The source's colour border at column 50 lands near column 25 of the 50, so columns 24 and 26
  // fall on either side of it.
  EXPECT_EQ(window::testing::BitmapPixel(turned, 24, 50), kCoverRed);
  EXPECT_EQ(window::testing::BitmapPixel(turned, 26, 50), kCoverBlue);

  // Drawn: the columns only; what was around them stays.
  DibCanvas canvas(80, 120, RGB(255, 255, 255));
  // Drawn at 10, 10, so canvas column 59 is the far column 49 and canvas row 30 is its row 20,
  // just above the cover. Column 60 is the first one past the picture.
  desktop::DRAWPERSPECTIVE(canvas.hDC, turned, view, 10, 10);
  EXPECT_EQ(canvas.At(10, 10), kCoverRed);
  EXPECT_EQ(canvas.At(59, 60), kCoverBlue);
  EXPECT_EQ(canvas.At(59, 10 + 20), RGB(255, 255, 255)) << "not the ground colour";
  EXPECT_EQ(canvas.At(60, 60), RGB(255, 255, 255));
  DeleteObject(turned);

  // The mirrored view: near edge on the right.
  HBITMAP mirrored = desktop::BMPPER(halves, {100, 100, 60, false}, kCoverGround);
  // Only the perspective is mirrored, not the picture: blue stays on the right, now at full
  // height, and red on the left becomes the short far edge.
  EXPECT_EQ(window::testing::BitmapPixel(mirrored, 49, 0), kCoverBlue);
  EXPECT_EQ(window::testing::BitmapPixel(mirrored, 0, 20), kCoverGround);
  EXPECT_EQ(window::testing::BitmapPixel(mirrored, 0, 50), kCoverRed);
  DeleteObject(mirrored);
  EXPECT_EQ(desktop::BMPPER(nullptr, view, kCoverGround), nullptr);
  DeleteObject(halves);
}

TEST_F(CoverBitmapsTest, TheReflectionFadesFromItsOpacityToNothing) {
  // A white picture whose last row is orange, drawn at 0, 0 and 20 rows high.
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, 10, 20);
  ReleaseDC(nullptr, screen);
  {
    HDC mem = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(mem, picture);
    // The second rectangle covers row 19 alone, the row that must come first in an upside-down
    // reflection.
    const RECT all{0, 0, 10, 20}, last{0, 19, 10, 20};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH orange = CreateSolidBrush(RGB(200, 100, 40));
    FillRect(mem, &last, orange);
    DeleteObject(orange);
    // A bitmap can be selected into only one memory DC at a time, so it is released before
    // DRAWREFLEX works with it.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  struct Case {
    double opacity;
    int row;  // below the picture
    COLORREF expected;
  };
  // Over black, a pixel is colour x opacity x (1 - row / 10): orange 200 x 0.25 = 50 at row 0,
  // white 255 x 0.25 x 0.5 = 32 at row 5, and 255 x 0.9 = 230 for full opacity at row 1.
  const Case cases[] = {{0.25, 0, RGB(50, 25, 10)},  // the last row, a quarter
                        {0.25, 5, RGB(32, 32, 32)},  // white at 0.25 x (1 - 5/10)
                        {0.25, 9, RGB(6, 6, 6)},     // nearly nothing
                        {0.5, 0, RGB(100, 50, 20)},
                        {1.0, 1, RGB(230, 230, 230)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opacity << " row " << c.row);
    // A new black canvas for each case, because the reflection blends with what is already there.
    DibCanvas canvas(10, 40, RGB(0, 0, 0));
    desktop::DRAWREFLEX(canvas.hDC, picture, 0, 0, 10, 20, c.opacity);
    const COLORREF got = canvas.At(4, 20 + c.row);
    // One step of tolerance per channel leaves room for rounding in the blend.
    EXPECT_NEAR(GetRValue(got), GetRValue(c.expected), 1);
    EXPECT_NEAR(GetGValue(got), GetGValue(c.expected), 1);
    EXPECT_NEAR(GetBValue(got), GetBValue(c.expected), 1);
    EXPECT_EQ(canvas.At(4, 30), RGB(0, 0, 0)) << "half the picture's height only";
    EXPECT_EQ(canvas.At(4, 5), RGB(0, 0, 0)) << "nothing over the picture's place";
  }
  // Over a ground that is not black: blended with it.
  DibCanvas grey(10, 40, RGB(100, 100, 100));
  // The opacity is left at its default, a quarter: red goes from 100 to 125 and blue from 100 to
  // 85, so a channel may also get darker.
  desktop::DRAWREFLEX(grey.hDC, picture, 0, 0, 10, 20);
  EXPECT_NEAR(GetRValue(grey.At(4, 20)), 100 + (200 - 100) / 4, 1);
  EXPECT_NEAR(GetBValue(grey.At(4, 20)), 100 + (40 - 100) / 4, 1);
  DeleteObject(picture);
}

TEST_F(CoverBitmapsTest, TheDoubleBufferAndTheCapture) {
  window::testing::HostWindow host({.nBottom = 200, .nRight = 300});
  RECT client{};
  GetClientRect(host->hWnd, &client);
  // Ten pixels larger than the client area each way, so that copying too much would leave a mark.
  DibCanvas canvas(client.right + 10, client.bottom + 10, RGB(255, 255, 255));
  {
    // The block matters: the buffer's contents reach the canvas when the buffer is destroyed at
    // its end.
    desktop::KitDisplayBuffer buffer(host->hWnd, canvas.hDC);
    EXPECT_EQ(buffer.nWidth, client.right);
    EXPECT_EQ(buffer.nHeight, client.bottom);
    HBRUSH red = CreateSolidBrush(kCoverRed);
    const RECT all{0, 0, buffer.nWidth, buffer.nHeight};
    FillRect(buffer.hMem, &all, red);
    DeleteObject(red);
    EXPECT_EQ(canvas.At(3, 3), RGB(255, 255, 255)) << "nothing shows before the end";
  }
  EXPECT_EQ(canvas.At(3, 3), kCoverRed);
  EXPECT_EQ(canvas.At(client.right - 1, client.bottom - 1), kCoverRed);
  EXPECT_EQ(canvas.At(client.right + 2, 3), RGB(255, 255, 255)) << "the client's size only";

  // Only the capture's size is checked, not its picture.
  HBITMAP shot = desktop::WNDCAPTURE(host->hWnd);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(CoverSize(shot).cx, client.right);
  EXPECT_EQ(CoverSize(shot).cy, client.bottom);
  DeleteObject(shot);
  EXPECT_EQ(desktop::WNDCAPTURE(nullptr), nullptr);
}

}  // namespace

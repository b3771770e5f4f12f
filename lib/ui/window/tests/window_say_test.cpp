// Bitmaps and framed texts on a window: the transparent colour, stretching, the frame and the
// text inside it, read back in pixels.
#include <gtest/gtest.h>

#include "window/drawing.h"
#include "window/testing/dib_canvas.h"
#include "window/twindow.h"
#include "window/window_dc.h"
#include "window/window_table.h"

namespace {

using namespace window;
using window::testing::DibCanvas;

constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kPaperWhite = 0xFFFFFF;

// A 4 x 4 bitmap: the left half in one colour, the right half in another.
HBITMAP TwoHalves(COLORREF left, COLORREF right) {
  DibCanvas source(4, 4, left);
  const RECT half{2, 0, 4, 4};
  FillRectOpaque(source.hDC, half, right);
  HBITMAP copy = CreateCompatibleBitmap(source.hDC, 4, 4);
  HDC dc = CreateCompatibleDC(source.hDC);
  const HGDIOBJ previous = SelectObject(dc, copy);
  BitBlt(dc, 0, 0, 4, 4, source.hDC, 0, 0, SRCCOPY);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return copy;
}

TEST(BitmapDrawing, TheTransparentColourLeavesWhatWasThere) {
  HBITMAP bitmap = TwoHalves(kRed, kGreen);
  DibCanvas canvas(20, 20, kBlue);
  ASSERT_TRUE(PALBMPDRAW(canvas.hDC, 2, 3, bitmap, nullptr, 0, 0, kGreen));
  EXPECT_EQ(canvas.At(3, 2), kRed);  // top-left corner at (x 3, y 2)
  EXPECT_EQ(canvas.At(4, 5), kRed);
  EXPECT_EQ(canvas.At(5, 2), kBlue);  // green was the transparent colour
  EXPECT_EQ(canvas.At(6, 5), kBlue);
  EXPECT_EQ(canvas.At(7, 2), kBlue);  // nothing past the bitmap
  EXPECT_EQ(canvas.At(2, 2), kBlue);
  // Opaque and stretched to 8 x 8.
  ASSERT_TRUE(PALBMPDRAW(canvas.hDC, 10, 10, bitmap, nullptr, 8, 8));
  EXPECT_EQ(canvas.At(10, 10), kRed);
  EXPECT_EQ(canvas.At(13, 17), kRed);
  EXPECT_EQ(canvas.At(14, 10), kGreen);
  EXPECT_EQ(canvas.At(17, 17), kGreen);
  EXPECT_EQ(canvas.At(18, 18), kBlue);
  DeleteObject(bitmap);
  EXPECT_FALSE(PALBMPDRAW(canvas.hDC, 0, 0, nullptr));
  EXPECT_EQ(LoadBitmapByName("no_such_bitmap.bmp"), nullptr);
}

TEST(FramedText, ABoxOfTheLineHeightFramedWithTheTextInside) {
  DibCanvas canvas(120, 40, kBlue);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                           NONANTIALIASED_QUALITY, 0, "Arial");
  const HGDIOBJ previous = SelectObject(canvas.hDC, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(canvas.hDC, &tm);
  SelectObject(canvas.hDC, previous);
  WSAYRECT(canvas.hDC, 5, 10, 80, "MMMM", kRed, kPaperWhite, font);
  const int bottom = 5 + tm.tmHeight + 4;  // exclusive
  // The frame on all four sides, white inside, nothing outside.
  EXPECT_EQ(canvas.At(10, 5), kRed);
  EXPECT_EQ(canvas.At(89, 5), kRed);
  EXPECT_EQ(canvas.At(10, bottom - 1), kRed);
  EXPECT_EQ(canvas.At(89, bottom - 1), kRed);
  EXPECT_EQ(canvas.At(80, 7), kPaperWhite);
  EXPECT_EQ(canvas.At(90, 7), kBlue);
  EXPECT_EQ(canvas.At(50, bottom), kBlue);
  EXPECT_EQ(canvas.At(9, 7), kBlue);
  // Some of the text is drawn in the text colour inside the box.
  int textPixels = 0;
  for (int y = 7; y < bottom - 2; ++y) {
    for (int x = 12; x < 60; ++x) textPixels += canvas.At(x, y) == kRed;
  }
  EXPECT_GT(textPixels, 10);
  // The DC keeps its own colours and mode.
  EXPECT_EQ(GetBkMode(canvas.hDC), OPAQUE);
  DeleteObject(font);
}

TEST(WindowSay, SayBitmapAndSayRectDrawOnTheWindow) {
  WindowArgs a;
  a.lPixel = true;
  a.nTop = 30, a.nLeft = 30, a.nBottom = 200, a.nRight = 300;
  a.nClrBack = kBlue;
  a.nStyle = WS_POPUP | WS_VISIBLE;
  const auto w = TWindow::New(a);
  SetForegroundWindow(w->hWnd);
  UpdateWindow(w->hWnd);
  // The pane colour is the transparent one: a red-and-blue bitmap shows only its red.
  HBITMAP second = TwoHalves(kRed, kBlue);
  HDC screen = GetDC(w->hWnd);
  const RECT spot{10, 10, 30, 30};
  FillRectOpaque(screen, spot, kPaperWhite);
  w->SayBitmap(10, 10, second, 8, 8);
  w->SayRect(50, 20, 100, kRed, kPaperWhite, "Texto");
  GdiFlush();
  EXPECT_EQ(GetPixel(screen, 11, 11), kRed);
  EXPECT_EQ(GetPixel(screen, 16, 11), kPaperWhite);  // the blue half left the white there
  EXPECT_EQ(GetPixel(screen, 20, 50), kRed);         // the frame's corner
  EXPECT_EQ(GetPixel(screen, 22, 52), kPaperWhite);
  ReleaseDC(w->hWnd, screen);
  EXPECT_EQ(w->nPaintCount, 0);
  DeleteObject(second);
  DestroyWindow(w->hWnd);
}

TEST(WindowSay, NestedScopesShareTheWindowsContextAndTheOutermostReleasesIt) {
  WindowArgs a;
  a.lPixel = true;
  a.nTop = 30, a.nLeft = 30, a.nBottom = 120, a.nRight = 200;
  a.nStyle = WS_POPUP | WS_VISIBLE;
  const auto w = TWindow::New(a);
  HDC hOuter = nullptr;
  {
    const CountedDC outer(*w);
    hOuter = outer.hdc();
    ASSERT_NE(hOuter, nullptr);
    {
      const CountedDC inner(*w);
      EXPECT_EQ(inner.hdc(), hOuter);
      w->Line(0, 0, 10, 10);  // a drawing call takes and gives back its own hold
      EXPECT_EQ(w->nPaintCount, 2);
    }
    EXPECT_EQ(w->nPaintCount, 1);
    EXPECT_EQ(w->hDC, hOuter) << "still held by the outer scope";
  }
  EXPECT_EQ(w->nPaintCount, 0);
  EXPECT_EQ(w->hDC, nullptr);
  EXPECT_EQ(ReleaseDC(w->hWnd, hOuter), 0) << "already released";
  DestroyWindow(w->hWnd);
}

}  // namespace

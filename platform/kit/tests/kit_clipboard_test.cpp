// The clipboard: text and bitmaps.
#include <gtest/gtest.h>

#include "kit/clipboard.h"

namespace {

TEST(Clipboard, TextRoundTripsInCodePage1252) {
  ASSERT_TRUE(kit::ClipboardSetText("Año: ñandú\r\nsegunda línea"));
  EXPECT_TRUE(kit::ClipboardHasText());
  EXPECT_EQ(kit::ClipboardGetText(), "Año: ñandú\r\nsegunda línea");
  ASSERT_TRUE(kit::ClipboardSetText(""));
  EXPECT_EQ(kit::ClipboardGetText(), "");
}

TEST(Clipboard, BitmapRoundTripsAsACopy) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 6, 4);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 6, 4};
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);

  ASSERT_TRUE(kit::ClipboardSetBitmap(bitmap));
  DeleteObject(bitmap);  // the clipboard holds its own copy
  EXPECT_TRUE(kit::ClipboardHasBitmap());
  EXPECT_FALSE(kit::ClipboardHasText());
  HBITMAP back = kit::ClipboardGetBitmap();
  ASSERT_NE(back, nullptr);
  BITMAP bm{};
  GetObjectA(back, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 6);
  EXPECT_EQ(bm.bmHeight, 4);
  old = SelectObject(dc, back);
  EXPECT_EQ(GetPixel(dc, 5, 3), RGB(0, 128, 255));
  SelectObject(dc, old);
  DeleteObject(back);
  DeleteDC(dc);
}

}  // namespace

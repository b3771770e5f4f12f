// The menu bar's background and the disabled look and pins of the drawing layer.
#include <gtest/gtest.h>

#include "window/drawing.h"
#include "window/menu_bar.h"
#include "window/testing/dib_canvas.h"

namespace {

using namespace window;

// Checks menu backgrounds on a real menu attached to a window, then the disabled look, the pin
// bitmaps and the dotted frame in pixels. The menu tests share a fixture that builds a bar with
// one popup and one plain item, and they read the brush back from the menu to learn its colour. A
// brush that cannot be read yields 0, so the colours tested there are non-zero.
COLORREF BrushColour(HBRUSH brush) {
  LOGBRUSH lb{};
  GetObjectA(brush, sizeof lb, &lb);
  return lb.lbColor;
}

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = CreateMenu();
    popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 11, "&Abrir");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Fichero");
    AppendMenuA(menu, MF_STRING, 12, "&Salir");
    hWnd = CreateWindowExA(0, "STATIC", "Menu", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, menu,
                           GetModuleHandleA(nullptr), nullptr);
  }
  // Destroying the window also destroys the menu assigned to it, submenus included, so neither is
  // freed separately.
  void TearDown() override { DestroyWindow(hWnd); }
  HBRUSH Background(HMENU h) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    GetMenuInfo(h, &info);
    // This is the handle the menu is using, not a copy, so callers must not delete it.
    return info.hbrBack;
  }
  HMENU menu = nullptr, popup = nullptr;
  HWND hWnd = nullptr;
};

TEST_F(MenuBarTest, TheBarTakesASolidBrushAndSubmenusOnlyWhenAsked) {
  ASSERT_TRUE(SETCOLORMENUBAR(hWnd, menu, 0x353535));
  ASSERT_NE(Background(menu), nullptr);
  EXPECT_EQ(BrushColour(Background(menu)), 0x353535u);
  EXPECT_EQ(Background(popup), nullptr);
  // A bitmap that exists nowhere falls back to the colour.
  ASSERT_TRUE(SETCOLORMENUBAR(hWnd, menu, 0xFFFFFF, true, "NoExiste.bmp"));
  EXPECT_EQ(BrushColour(Background(menu)), 0xFFFFFFu);
  ASSERT_NE(Background(popup), nullptr);
  EXPECT_EQ(BrushColour(Background(popup)), 0xFFFFFFu);
}

TEST_F(MenuBarTest, ResettingTheMetricsKeepsEveryItem) {
  RESETMENUMETRICS(menu);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  char text[32]{};
  GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Salir");
  // The same popup handle must survive: DeleteMenu would destroy the submenu, whereas RemoveMenu
  // only detaches it.
  EXPECT_EQ(GetSubMenu(menu, 0), popup);
}

TEST(RectDisable, TheBackgroundAreaTakesTheColourAndTheShapeIsEngraved) {
  window::testing::DibCanvas canvas(30, 30, 0xFFFFFF);
  // A black square in the middle of a white area.
  FILLSOLIDRECT(canvas.hDC, {10, 10, 20, 20}, 0x000000);
  RECTDISABLE(canvas.hDC, {0, 0, 30, 30}, 0x00FF00);
  EXPECT_EQ(canvas.At(3, 3), 0x00FF00u);    // the area around (3, 3)
  EXPECT_EQ(canvas.At(28, 28), 0x00FF00u);  // the same connected area
  // The square is drawn in the shadow colour (engraved), no longer black.
  EXPECT_EQ(canvas.At(15, 15), GetSysColor(COLOR_BTNSHADOW));
}

TEST(Pins, BothPinsAre16By15AndDiffer) {
  HBITMAP on = BMPPINON();
  HBITMAP off = BMPPINOFF();
  ASSERT_TRUE(on && off);
  EXPECT_EQ(BMPWIDTH(on), 16);
  EXPECT_EQ(BMPHEIGHT(on), 15);
  EXPECT_EQ(BMPWIDTH(off), 16);
  EXPECT_EQ(BMPHEIGHT(off), 15);
  // Each buffer holds 16 * 15 = 240 pixels of four bytes, 960 in all. Both start zeroed, so bytes
  // left unwritten at a lower colour depth compare equal and cannot fake a difference.
  std::vector<uint32_t> a(16 * 15), b(16 * 15);
  GetBitmapBits(on, static_cast<LONG>(a.size() * 4), a.data());
  GetBitmapBits(off, static_cast<LONG>(b.size() * 4), b.data());
  EXPECT_NE(a, b);
  DeleteObject(on);
  DeleteObject(off);
}

TEST(DottedBrush, FramesInTheDotPattern) {
  // The black canvas matches neither dot colour, so frame pixels and untouched ones cannot be
  // confused.
  window::testing::DibCanvas canvas(20, 20, 0x000000);
  HBRUSH dotted = CREATEDOTTEDBRUSH();
  ASSERT_NE(dotted, nullptr);
  FRAMEDOTEX(canvas.hDC, 0, 0, 20, 20, dotted);
  EXPECT_EQ(canvas.At(0, 0), 0xA19D9Du);
  EXPECT_EQ(canvas.At(1, 0), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(10, 10), 0x000000u);  // the inside is left alone
  DeleteObject(dotted);
}

}  // namespace

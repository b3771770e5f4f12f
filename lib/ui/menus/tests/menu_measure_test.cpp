// The measurer per look on synthetic records of real menus: the classic look's fixed rows, the
// rows from the menu font, separators, menu-bar widths with the dark look's additions, and the
// further width of a submenu's items. Widths are computed with the menu font here too.
#include <gtest/gtest.h>

#include "menus/menu_paint.h"
#include "menus_test_support.h"
#include "window/testing/host_window.h"

namespace {

using namespace menus;
using menus_test::Look;
using menus_test::MenusTest;
using menus_test::MenuTextWidth;
using menus_test::MenuUnit;

struct Measured {
  UINT width, height;
};

Measured Measure(const TMenu& menu, int nPos, int nWidth = 0) {
  MEASUREITEMSTRUCT record = menus_test::MeasureRecord(menu, nPos);
  MENUMEASUREITEM(&record, nWidth);
  return {record.itemWidth, record.itemHeight};
}

int Gap() { return GetSystemMetrics(SM_CYSCREEN) <= 1024 ? 2 : 5; }

class MeasureTest : public MenusTest {
 protected:
  void SetUp() override {
    bar = MENUBEGIN();
    MENUADDITEM({.cPrompt = "&Fichero", .cResName = "BMPSIACT"});
    sub = MENUBEGIN();
    MENUADDITEM({.cPrompt = "&Abrir fichero", .bAction = [](TMenuItem&) {}});
    MENUADDITEM();
    MENUADDITEM();
    MENUEND();
    MENUEND();
    popup = MENUBEGIN(true);
    MENUADDITEM({.cPrompt = "Co&piar"});
    MENUEND();
  }
  void TearDown() override {
    bar->End();
    popup->End();
  }
  window::testing::HostWindow host;
  std::shared_ptr<TMenu> bar, sub, popup;
};

TEST_F(MeasureTest, TheClassicLookTakesTheGivenWidthAndRowsOf22) {
  menus_test::ScopedLook look(Look::Classic, *host.get());
  for (const auto& [menu, pos] : {std::pair{bar.get(), 0}, {sub.get(), 0}, {sub.get(), 1}}) {
    const Measured m = Measure(*menu, pos, 123);
    EXPECT_EQ(m.width, 123u);
    EXPECT_EQ(m.height, 22u);
  }
}

TEST_F(MeasureTest, TheNewerLooksMeasureWithTheMenuFont) {
  const int unit = MenuUnit();
  ASSERT_GT(unit, 0);
  struct Case {
    Look look;
    TMenu* menu;
    int pos;
    int width;
    int height;
  };
  HBITMAP resource = LoadBitmapA(GetModuleHandleA(nullptr), "BMPSIACT");
  ASSERT_NE(resource, nullptr) << "the test program carries the programs' pictures";
  BITMAP info{};
  GetObjectA(resource, sizeof info, &info);
  DeleteObject(resource);
  const int fichero = MenuTextWidth("&Fichero");
  const Case cases[] = {
      // A menu-bar item: its trimmed prompt and the gap; in the dark look + 5 and its bitmap.
      {Look::Y2007, bar.get(), 0, fichero + Gap(), unit},
      {Look::Dark, bar.get(), 0, fichero + 5 + info.bmWidth + Gap(), unit},
      // A submenu's item: the prompt without "&" + 40, + 32 for a menu below the bar.
      {Look::Y2007, sub.get(), 0, MenuTextWidth("Abrir fichero") + 40 + 32, unit},
      {Look::Dark, sub.get(), 0, MenuTextWidth("Abrir fichero") + 40 + 32, unit},
      // Two separators in a row: 6 pixels each.
      {Look::Y2007, sub.get(), 1, MenuTextWidth(" ") + 40 + 32, 6},
      {Look::Y2007, sub.get(), 2, MenuTextWidth(" ") + 40 + 32, 6},
      // A context menu is outermost: no further width.
      {Look::Y2007, popup.get(), 0, MenuTextWidth("Copiar") + 40, unit},
  };
  for (const Case& c : cases) {
    menus_test::ScopedLook look(c.look, *host.get());
    const Measured m = Measure(*c.menu, c.pos);
    EXPECT_EQ(static_cast<int>(m.width), c.width) << LookName(c.look) << " " << c.pos;
    EXPECT_EQ(static_cast<int>(m.height), c.height) << LookName(c.look) << " " << c.pos;
  }
}

TEST_F(MeasureTest, TheWindowMeasuresItsMenuItemsThroughTheMenu) {
  menus_test::ScopedLook look(Look::Classic, *host.get());
  MEASUREITEMSTRUCT record = menus_test::MeasureRecord(*sub, 0);
  // The classic width: the prompt without "&" in the screen's font + 20, + 20 for an action.
  HDC screen = GetDC(nullptr);
  SIZE size{};
  GetTextExtentPoint32A(screen, "Abrir fichero", 13, &size);
  ReleaseDC(nullptr, screen);
  host->oMenu = bar;
  EXPECT_FALSE(host->MeasureItem(0, &record).IsPass());
  EXPECT_EQ(static_cast<int>(record.itemWidth), size.cx + 40);
  EXPECT_EQ(record.itemHeight, 22u);
  // An item no menu of the window knows is left to Windows.
  MEASUREITEMSTRUCT unknown{};
  unknown.CtlType = ODT_MENU;
  unknown.itemID = 7;
  EXPECT_TRUE(host->MeasureItem(0, &unknown).IsPass());
  host->oMenu.reset();
}

}  // namespace

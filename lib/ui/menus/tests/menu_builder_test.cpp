// The menu builder on real menu handles: nested levels read back as a table, bar and popup
// levels, separators, accelerators of two levels, the open-level queries, the run-time error of
// a builder used without a level, and the lookup of items by id.
#include <gtest/gtest.h>

#include "kit/message_loop.h"
#include "kit/testing/input.h"
#include "menus_test_support.h"
#include "window/testing/host_window.h"

namespace {

using namespace menus;
using menus_test::Entry;
using menus_test::MenusTest;
using menus_test::ReadEntry;

// One row of the read-back table: the entry's kind and what our item says of it.
struct Row {
  std::string cPrompt;
  bool lPopup;      // MF_POPUP entry
  bool lSeparator;  // MFT_SEPARATOR
  int nLevel;       // the item's level
  int nSubItems;    // entries of the submenu, -1 without
  // Compares field by field, which lets the tests check a whole table with one EXPECT_EQ.
  bool operator==(const Row&) const = default;
};

// Walks the Windows menu and aItems with one index, so both must be in the same order. at() throws
// when Windows has more entries than we have items. Each entry must also be owner-drawn and carry
// its item's id as data, or the test fails whatever the rows say.
std::vector<Row> Table(const TMenu& menu) {
  std::vector<Row> rows;
  for (int i = 0; i < GetMenuItemCount(menu.hMenu()); ++i) {
    const Entry entry = ReadEntry(menu.hMenu(), i);
    const auto& item = menu.aItems.at(static_cast<size_t>(i));
    EXPECT_TRUE(entry.fType & MFT_OWNERDRAW) << item->cPrompt;
    EXPECT_EQ(entry.dwItemData, static_cast<ULONG_PTR>(item->nId)) << item->cPrompt;
    rows.push_back({item->cPrompt, entry.hSubMenu != nullptr, (entry.fType & MFT_SEPARATOR) != 0,
                    item->nLevel, entry.hSubMenu ? GetMenuItemCount(entry.hSubMenu) : -1});
  }
  return rows;
}

TEST_F(MenusTest, NestedLevelsHangUnderTheLastItemOfTheOuterLevel) {
  const auto bar = MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Fichero"});
  // A level begun inside another becomes the submenu of the item added last, here "&Fichero".
  // MENUEND closes the innermost level and returns its menu, so "&Salir" lands on the bar again.
  const auto sub = MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Abrir"});
  MENUADDITEM();
  MENUADDITEM({.cPrompt = "&Cerrar"});
  EXPECT_EQ(MENUEND(), sub);
  MENUADDITEM({.cPrompt = "&Salir"});
  EXPECT_EQ(MENUEND(), bar);
  EXPECT_EQ(MenuLevels(), 0);

  EXPECT_EQ(Table(*bar),
            (std::vector<Row>{{"&Fichero", true, false, 1, 3}, {"&Salir", false, false, 1, -1}}));
  // An item added without arguments is a separator, and its prompt reads back as one blank.
  EXPECT_EQ(Table(*sub), (std::vector<Row>{{"&Abrir", false, false, 2, -1},
                                           {" ", false, true, 2, -1},
                                           {"&Cerrar", false, false, 2, -1}}));
  EXPECT_EQ(ReadEntry(bar->hMenu(), 0).hSubMenu, sub->hMenu());
  EXPECT_TRUE(bar->aItems[0]->lPadre);
  EXPECT_EQ(bar->aItems[0]->oSubMenu, sub);
  EXPECT_FALSE(bar->lPopup);
  EXPECT_TRUE(sub->lPopup);
  EXPECT_EQ(bar->nLevel, 1);
  EXPECT_EQ(sub->nLevel, 2);
  EXPECT_TRUE(sub->aItems[1]->lSeparator);
  bar->End();
}

TEST_F(MenusTest, AnOutermostPopupLevelMakesDropDownItems) {
  // Though this level is the outermost, its items get level 2, as those of a submenu do. Level 1
  // is for items of a bar.
  const auto popup = MENUBEGIN(true);
  MENUADDITEM({.cPrompt = "&Primero"});
  MENUADDITEM({.cPrompt = "&Segundo"});
  MENUEND();
  EXPECT_TRUE(popup->lPopup);
  EXPECT_EQ(Table(*popup), (std::vector<Row>{{"&Primero", false, false, 2, -1},
                                             {"&Segundo", false, false, 2, -1}}));
  EXPECT_EQ(TMenu::GetPopup(popup->hMenu()), popup.get());
  popup->End();
  EXPECT_EQ(TMenu::GetPopup(nullptr), nullptr);
}

TEST_F(MenusTest, TheOpenLevelIsKnownAndAnItemIsFoundByItsId) {
  EXPECT_EQ(LASTMENU(), nullptr);
  EXPECT_FALSE(LASTITEMPOS());
  const auto bar = MENUBEGIN();
  EXPECT_EQ(LASTMENU(), bar);
  // The position counts the items of the open level: 0 just after it begins, 2 after two
  // additions.
  EXPECT_EQ(LASTITEMPOS(), 0);
  const auto first = MENUADDITEM({.cPrompt = "&Uno"});
  const auto second = MENUADDITEM({.cPrompt = "&Dos"});
  EXPECT_EQ(LASTITEMPOS(), 2);
  MENUEND();
  EXPECT_EQ(BUSCAITEM(second->nId), second);
  EXPECT_EQ(BUSCAITEM(first->nId), first);
  EXPECT_EQ(bar->GetMenuItem(static_cast<UINT_PTR>(second->nId)), second);
  bar->End();
  // The test still holds the item, so its id can be read, but the lookup no longer finds it.
  EXPECT_EQ(BUSCAITEM(second->nId), nullptr);  // its menu has ended
}

TEST_F(MenusTest, TheBuilderWithoutAnOpenLevelRaisesTheRunTimeError) {
  for (const auto& call : std::vector<std::function<void()>>{
           [] { MENUEND(); }, [] { MENUADDITEM({.cPrompt = "&Suelto"}); }}) {
    // An empty handler replaces the current one, so that the error comes out as an exception. The
    // previous handler is put back before the next call is tried.
    xb::ErrorHandler previous = xb::SetErrorHandler({});
    EXPECT_THROW(call(), xb::ErrorException);
    xb::SetErrorHandler(previous);
    // A failed call leaves no level open behind it.
    EXPECT_EQ(MenuLevels(), 0);
  }
}

// F5 is defined two levels deep and Ctrl+F6 three levels deep. Both must end up in the table of
// the bar, the outermost menu.
TEST_F(MenusTest, AcceleratorsOfTwoLevelsBecomeCommandsOfTheOutermostMenu) {
  std::vector<std::string> ran;
  const auto bar = MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Fichero"});
  MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Nuevo",
               .bAction = [&](TMenuItem&) { ran.push_back("Nuevo"); },
               .nVirtKey = VK_F5});
  MENUADDITEM({.cPrompt = "&Exportar"});
  MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Texto",
               .bAction = [&](TMenuItem&) { ran.push_back("Texto"); },
               .nVKState = FCONTROL,
               .nVirtKey = VK_F6});
  MENUEND();
  MENUEND();
  MENUEND();
  ASSERT_TRUE(bar->oAccTable);
  EXPECT_EQ(bar->oAccTable->aKeys().size(), 2u);
  ASSERT_NE(bar->hAccelerators(), nullptr);
  // The next menu starts with no pending keys.
  const auto other = MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Otro"});
  MENUEND();
  EXPECT_FALSE(other->oAccTable);
  other->End();

  window::testing::HostWindow host({.cTitle = "Atajos", .lForeground = true});
  // The bar was built without a window. It gets one here, and after Refresh Windows reports it as
  // the menu of the host.
  bar->oWnd = host.get();
  bar->Refresh();
  ASSERT_EQ(GetMenu(host->hWnd), bar->hMenu());
  SetFocus(host->hWnd);
  // PostKey only queues the key; the action runs while SYSREFRESH works through the messages.
  kit::testing::PostKey(host->hWnd, VK_F5);
  kit::SYSREFRESH();
  {
    // The block keeps Ctrl down until the queue has been worked through, because the key state
    // counts when the accelerator is translated, not when the key is posted.
    kit::testing::ScopedModifiers ctrl({VK_CONTROL});
    kit::testing::PostKey(host->hWnd, VK_F6);
    kit::SYSREFRESH();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"Nuevo", "Texto"}));
  // The item of the last command run stays in oLastItem.
  EXPECT_EQ(TMenu::oLastItem->cPrompt, "&Texto");
}

}  // namespace

// Menus as saved objects: a menu and its items saved and read back (entries, states, separators,
// ids), a window's record carrying its menu, the readable dump, the class lists by number, and
// an item redefined over its Win32 entry.
#include <gtest/gtest.h>

#include <string>

#include "controls/object_inspector.h"
#include "menus/menu_persistence.h"
#include "menus_test_support.h"
#include "window/window_persistence.h"

namespace {

using namespace menus;
using menus_test::MenusTest;
using menus_test::ReadEntry;

// One item per state the tests compare, in a fixed order: plain with a message and an event text,
// separator, checked and inactive, and menu break. The expectations index these four by position,
// so a new item goes at the end and changes the counts of 4. The caller ends the menu.
std::shared_ptr<TMenu> SampleBar() {
  auto bar = TMenu::New();
  bar->cVarName = "oMenuPrincipal";
  auto clientes = TMenuItem::New({.cPrompt = "&Clientes", .cMsg = "Fichero de clientes"});
  clientes->cVarName = "oItemClientes";
  // A pair of event name and handler name. The dump turns it into the code block `{ | Self |
  // ::AbreClientes( Self ) }`, and the read-back compares the pair itself.
  clientes->aEventTexts = {{"OnClick", "AbreClientes"}};
  bar->Add(clientes, true);
  bar->Add(TMenuItem::New(), true);  // a separator
  bar->Add(TMenuItem::New({.cPrompt = "&Facturas", .lChecked = true, .lActive = false}), true);
  bar->Add(TMenuItem::New({.cPrompt = "A&yuda", .lBreak = true}), true);
  return bar;
}

// OREAD takes the record without its first three characters, the first of which is the "O" of an
// object. An object of another class comes back as null from the cast, so callers assert the
// result before using it. A record shorter than three characters would throw in substr.
std::shared_ptr<TMenu> ReadBack(const std::string& record) {
  return std::dynamic_pointer_cast<TMenu>(window::OREAD(std::string_view(record).substr(3)));
}

TEST_F(MenusTest, AMenuAndItsItemsReadBackAsTheyWereSaved) {
  RegisterMenuClassesForPersistence();
  const auto bar = SampleBar();
  const std::string record = bar->Save();
  ASSERT_EQ(record.substr(0, 1), "O");
  const auto back = ReadBack(record);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->cVarName, "oMenuPrincipal");
  ASSERT_EQ(back->aItems.size(), 4u);
  // Counted on the Win32 menu as well as in aItems, because reading back has to build both. The
  // loop below uses one index for the two, which holds only while the counts agree.
  ASSERT_EQ(GetMenuItemCount(back->hMenu()), 4);

  // The separator was made without any arguments, yet its prompt is expected as a single space and
  // its state as active. That is why the Win32 grayed flag is compared for the other items only.
  const struct {
    std::string cPrompt;
    bool lSeparator, lChecked, lActive, lBreak;
  } expected[] = {
      {"&Clientes", false, false, true, false},
      {" ", true, false, true, false},
      {"&Facturas", false, true, false, false},
      {"A&yuda", false, false, true, true},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const auto& item = *back->aItems[i];
    const auto& want = expected[i];
    EXPECT_EQ(item.cPrompt, want.cPrompt);
    EXPECT_EQ(item.lSeparator, want.lSeparator);
    EXPECT_EQ(item.lChecked, want.lChecked);
    EXPECT_EQ(item.lActive, want.lActive);
    EXPECT_EQ(item.lBreak, want.lBreak);
    // The original bar is still open here, so two live menus hold the same command ids until both
    // are ended below.
    EXPECT_EQ(item.nId, bar->aItems[i]->nId) << "the saved command id";
    EXPECT_EQ(item.nLevel, 1) << "a bar's items stay bar items";
    // The Win32 entry says the same.
    const auto entry = ReadEntry(back->hMenu(), static_cast<int>(i));
    EXPECT_EQ((entry.fType & MFT_SEPARATOR) != 0, want.lSeparator);
    EXPECT_EQ((entry.fState & MFS_CHECKED) != 0, want.lChecked);
    // (Windows reports a separator as grayed whatever its item says.)
    if (!want.lSeparator) {
      EXPECT_EQ((entry.fState & MFS_GRAYED) != 0, !want.lActive);
    }
    EXPECT_EQ((entry.fType & MFT_MENUBREAK) != 0, want.lBreak);
    EXPECT_NE(entry.fType & MFT_OWNERDRAW, 0u);
  }
  EXPECT_EQ(back->aItems[0]->cMsg, "Fichero de clientes");
  EXPECT_EQ(back->aItems[0]->cVarName, "oItemClientes");
  EXPECT_EQ(back->aItems[0]->aEventTexts,
            (std::vector<std::pair<std::string, std::string>>{{"OnClick", "AbreClientes"}}));
  // The painter finds a read-back item by its command id.
  EXPECT_EQ(RegisteredItem(static_cast<ULONG_PTR>(back->aItems[2]->nId), 0), back->aItems[2]);
  back->End();
  bar->End();
}

TEST_F(MenusTest, AnIdReadBackIsNeverHandedOutAgain) {
  RegisterMenuClassesForPersistence();
  auto menu = TMenu::New(true);
  auto item = TMenuItem::New({.cPrompt = "&Uno"});
  // With the counter at N the item gets N + 50. It is set before Save, so the record carries an id
  // the counter has not reached.
  item->nId = TMenuItem::nInitId + 50;  // as if saved by a process that handed out more ids
  menu->Add(item);
  const std::string record = menu->Save();
  const auto back = ReadBack(record);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->aItems.size(), 1u);
  EXPECT_EQ(back->aItems[0]->nId, item->nId);
  // Without this, some 50 new items later an id would be handed out twice, and a command or a draw
  // request could reach the wrong item.
  EXPECT_GT(NextMenuItemId(), item->nId);
  back->End();
  menu->End();
}

TEST_F(MenusTest, AWindowsRecordCarriesItsMenu) {
  RegisterMenuClassesForPersistence();
  const auto wnd = window::TWindow::New();
  wnd->SetText("Ventas");
  // The returned pointer is dropped: the window's oMenu keeps the menu alive. It is held there as
  // the window's general menu type, so the cast below is needed to reach Add and aItems.
  TMenu::New(false, wnd.get());
  auto menu = std::dynamic_pointer_cast<TMenu>(wnd->oMenu);
  ASSERT_NE(menu, nullptr);
  menu->Add(TMenuItem::New({.cPrompt = "&Ventas"}), true);
  menu->Add(TMenuItem::New({.cPrompt = "&Compras"}), true);

  const std::string record = wnd->Save();
  const auto back =
      std::dynamic_pointer_cast<window::TWindow>(window::OREAD(std::string_view(record).substr(3)));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetText(), "Ventas");
  const auto backMenu = std::dynamic_pointer_cast<TMenu>(back->oMenu);
  ASSERT_NE(backMenu, nullptr);
  ASSERT_EQ(backMenu->aItems.size(), 2u);
  EXPECT_EQ(backMenu->aItems[1]->cPrompt, "&Compras");
  // The menu must point at the window it was read back with, not at the one it was saved from,
  // which still exists at this moment.
  EXPECT_EQ(backMenu->oWnd, back.get());
  EXPECT_EQ(GetMenu(back->hWnd), backMenu->hMenu()) << "the menu bar is the window's";
  // Neither menu is ended by hand in this test: Windows destroys the menu bar assigned to a window
  // together with that window.
  DestroyWindow(back->hWnd);
  DestroyWindow(wnd->hWnd);
}

TEST_F(MenusTest, TheDumpShowsTheItemsAsNestedObjects) {
  RegisterMenuClassesForPersistence();
  const auto bar = SampleBar();
  const std::string text = bar->SaveToText();
  // A search from the end limited to position 0 is a test for "starts with"; it answers 0 only
  // when the text opens with this line.
  EXPECT_EQ(text.rfind("OBJECT oMenuPrincipal AS TMENU\r\n\r\n", 0), 0u) << text;
  EXPECT_NE(text.find(" ::aItems = Array( 4 )"), std::string::npos) << text;
  // The dump counts items from 1, so `aItems[ 1 ]` is the C++ aItems[0], "&Clientes". A nested
  // object's name gets the `::` prefix that the outermost one lacks.
  EXPECT_NE(text.find("::aItems[ 1 ] = \r\n      OBJECT ::oItemClientes AS TMenuitem"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" ::cCaption = \"&Clientes\""), std::string::npos) << text;
  EXPECT_NE(text.find(" ::OnClick = { | Self |  ::AbreClientes( Self ) }"), std::string::npos)
      << text;
  // "ENDOBJECT" is nine characters, so this also proves that no line break follows the last line.
  EXPECT_EQ(text.substr(text.size() - 9), "ENDOBJECT");
  bar->End();
}

TEST_F(MenusTest, TheClassListsAreReadByNumber) {
  RegisterMenuClassesForPersistence();
  const auto item = TMenuItem::New({.cPrompt = "&Uno"});
  const auto menu = TMenu::New(true);
  const auto wnd = window::TWindow::New();
  // Properties and events are numbered from 1 up to their count; number 0 and the one past the end
  // answer an empty string. The menu has no events, so its Event(1) is already past the end, which
  // is why its firstEvent is empty. The object pointers are borrowed from the shared pointers
  // above.
  const struct {
    const window::SavedObject* object;
    int nProps, nEvents;
    std::string first, last, firstEvent;
  } cases[] = {
      {item.get(), 7, 2, "cCaption", "nId", "OnActivate"},
      {menu.get(), 2, 0, "aItems", "cVarName", ""},
      {wnd.get(), 11, 6, "cTitle", "oFont", "OnClick"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object->ClassName());
    EXPECT_EQ(c.object->PropCount(), c.nProps);
    EXPECT_EQ(c.object->Property(1), c.first);
    EXPECT_EQ(c.object->Property(c.nProps), c.last);
    EXPECT_EQ(c.object->Property(c.nProps + 1), "");
    EXPECT_EQ(c.object->Property(0), "");
    EXPECT_EQ(c.object->EveCount(), c.nEvents);
    EXPECT_EQ(c.object->Event(1), c.firstEvent);
    EXPECT_EQ(c.object->Event(c.nEvents + 1), "");
  }
  EXPECT_EQ(item->Event(2), "OnClick");
  // The inspector lists an item's properties as it does a window's.
  const auto lines = controls::InspectorLines(window::SavedValue(item));
  // One line per property, the same 7 as PropCount above. The first shows cCaption without its
  // leading type letter.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].cText.substr(0, 7), "Caption");
  EXPECT_EQ(controls::InspectorTitle(window::SavedValue(item)), "TMENUITEM");
  menu->End();
  DestroyWindow(wnd->hWnd);
}

TEST_F(MenusTest, AnItemIsRedefinedOverItsWin32Entry) {
  auto menu = TMenu::New(true);
  auto sub = TMenu::New(true);
  auto opener = TMenuItem::New({.cPrompt = "&Listados"});
  opener->oSubMenu = sub;
  auto deep = TMenuItem::New({.cPrompt = "&Diario", .cMsg = "antes"});
  sub->Add(deep);
  menu->Add(TMenuItem::New({.cPrompt = "&Uno"}));
  menu->Add(opener);

  // Someone checked the entry directly; the redefinition reads that back and changes the rest.
  CheckMenuItem(sub->hMenu(), static_cast<UINT>(deep->nId), MF_BYCOMMAND | MF_CHECKED);
  bool ran = false;
  // The call goes to the outer menu although the item lives in its submenu, so the search has to
  // descend. No lChecked is passed: the checked state expected below can only come from the Win32
  // entry, since the item itself was never told about it.
  const auto changed = TMenuItem::ReDefine(
      *menu, deep->nId,
      {.cPrompt = "&Mayor", .cMsg = "después", .lActive = false, .bAction = [&ran](TMenuItem&) {
         ran = true;
       }});
  ASSERT_EQ(changed, deep) << "the item of a submenu, found by its id";
  EXPECT_EQ(deep->cPrompt, "&Mayor");
  EXPECT_EQ(deep->cMsg, "después");
  EXPECT_TRUE(deep->lChecked);
  EXPECT_FALSE(deep->lActive);
  const auto entry = ReadEntry(sub->hMenu(), 0);
  EXPECT_NE(entry.fState & MFS_CHECKED, 0u);
  EXPECT_NE(entry.fState & MFS_GRAYED, 0u);
  EXPECT_NE(entry.fType & MFT_OWNERDRAW, 0u) << "still drawn by the menu painter";
  // The item data must stay the command id, because the painter looks items up by it.
  EXPECT_EQ(entry.dwItemData, static_cast<ULONG_PTR>(deep->nId));
  ASSERT_TRUE(deep->bAction);
  deep->bAction(*deep);
  EXPECT_TRUE(ran);

  EXPECT_EQ(TMenuItem::ReDefine(*menu, 1, {.cPrompt = "x"}), nullptr) << "no such id";
  menu->End();
}

}  // namespace

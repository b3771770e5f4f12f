// Items and menus themselves: the command ids of a fresh process and the skipping of menu
// handles, a menu resource read back, the system menu, the bitmap strip and the teardown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "menus/menu_paint.h"
#include "menus_test_support.h"
#include "window/testing/host_window.h"

namespace {

using namespace menus;
using menus_test::MenusTest;
using menus_test::ReadEntry;

// Runs the helper program beside this one and answers what it printed.
std::string RunFirstIds() {
  char path[MAX_PATH]{};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe = path;
  // Keeps the folder with its final slash and puts the helper's name behind it. Without any slash,
  // npos + 1 wraps to 0 and the bare name is left.
  exe = exe.substr(0, exe.find_last_of("\\/") + 1) + "menu_first_ids.exe";
  // TRUE makes both pipe ends inheritable, which the child needs in order to write to its end.
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE readPipe = nullptr, writePipe = nullptr;
  if (!CreatePipe(&readPipe, &writePipe, &sa, 0)) return "";
  // The read end stays with this process, so the child does not inherit it.
  SetHandleInformation(readPipe, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writePipe;
  si.hStdError = writePipe;
  PROCESS_INFORMATION pi{};
  // The quotes hold a path with blanks together as one program name.
  std::string command = "\"" + exe + "\"";
  const bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &si, &pi);
  // Our copy of the write end must go before the reading starts. While it is open the pipe has a
  // writer, and ReadFile would wait for ever after the child has ended.
  CloseHandle(writePipe);
  std::string out;
  if (started) {
    char buffer[256];
    DWORD got = 0;
    // Reading comes before waiting for the process: a child that filled the pipe would block on
    // its output and never exit. The loop ends when the child's write end closes.
    while (ReadFile(readPipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
      out.append(buffer, got);
    WaitForSingleObject(pi.hProcess, 20000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(readPipe);
  // Empty when the pipe or the process could not be created, which the caller's comparison reports
  // as a failure.
  return out;
}

// Needs a process of its own, because the id counter is static and other tests in this program
// have already moved it on.
TEST(MenuIds, AFreshProcessStartsAt20001) {
  std::string out = RunFirstIds();
  // The C runtime writes "\n" as "\r\n" in text mode, so the "\r" is removed before comparing.
  out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
  EXPECT_EQ(out, "20001\n20002\n");
}

TEST_F(MenusTest, IdsSkipValuesThatAreMenuHandlesAndAreNeverReused) {
  const HMENU live = CreatePopupMenu();
  const auto value = reinterpret_cast<UINT_PTR>(live);
  ASSERT_TRUE(IsMenu(live));
  // The counter is an int, so a larger handle value could not be put into it. The skip comes
  // before the counter is touched.
  if (value > 0x7FFFFFFF) GTEST_SKIP() << "menu handles beyond the id range";
  const int saved = TMenuItem::nInitId;
  // One below the handle, so that the handle's value is the next candidate. With a handle of 1000
  // the counter is set to 999, 1000 is passed over as a live menu, and the item gets 1001.
  TMenuItem::nInitId = static_cast<int>(value) - 1;
  const auto item = TMenuItem::New({.cPrompt = "&Uno"});
  EXPECT_EQ(item->nId, static_cast<int>(value) + 1);
  EXPECT_EQ(TMenuItem::nInitId, item->nId);
  DestroyMenu(live);
  // The handle is free again, yet numbering goes on from the last id and does not return to the
  // skipped value.
  const auto a = TMenuItem::New({.cPrompt = "&A"});
  const auto b = TMenuItem::New({.cPrompt = "&B"});
  EXPECT_EQ(a->nId, item->nId + 1);
  EXPECT_EQ(b->nId, a->nId + 1);
  // Back below 65536 for the tests that follow: WM_COMMAND carries 16 bits of an id.
  TMenuItem::nInitId = saved;
}

TEST_F(MenusTest, AMenuResourceIsReadIntoOwnerDrawnItems) {
  const auto menu = TMenu::ReDefine("MENUPRUEBA");
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->aItems.size(), 2u);
  const auto& fichero = menu->aItems[0];
  // ASSERT and not EXPECT, since the lines below go through this pointer.
  ASSERT_TRUE(fichero->oSubMenu);
  EXPECT_EQ(fichero->cPrompt, "&Fichero");
  EXPECT_EQ(fichero->nLevel, 1);
  const auto& sub = fichero->oSubMenu->aItems;
  ASSERT_EQ(sub.size(), 3u);
  EXPECT_EQ(sub[0]->nId, 501);
  EXPECT_EQ(sub[0]->cPrompt, "&Abrir");
  EXPECT_TRUE(sub[1]->lSeparator);
  EXPECT_TRUE(sub[2]->lChecked);
  EXPECT_EQ(menu->aItems[1]->nId, 503);
  EXPECT_FALSE(menu->aItems[1]->lActive);
  EXPECT_TRUE(ReadEntry(menu->hMenu(), 1).fType & MFT_OWNERDRAW);
  EXPECT_TRUE(ReadEntry(menu->hMenu(), 1).fState & MFS_GRAYED);
  // The search goes down into submenus: 502 belongs to an item of "&Fichero", not to the menu
  // itself.
  EXPECT_EQ(menu->GetMenuItem(502), sub[2]);
  // A resource name that does not exist gives an empty pointer.
  EXPECT_FALSE(TMenu::ReDefine("NOEXISTE"));
  // As a popup: its items drop down.
  const auto popup = TMenu::ReDefine("MENUPRUEBA", true);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->lPopup);
  EXPECT_EQ(popup->aItems[0]->nLevel, 2);
  menu->End();
  popup->End();
}

TEST_F(MenusTest, TheSystemMenuTakesOurItemsAtLevelOne) {
  window::testing::HostWindow host({.cTitle = "Sistema"});
  // With FALSE, GetSystemMenu gives the window its own copy of the system menu, already filled
  // with the standard commands. They are counted first, because our item is added to them.
  const int before = GetMenuItemCount(GetSystemMenu(host->hWnd, FALSE));
  const auto sys = MENUBEGIN(false, true, host.get());
  EXPECT_EQ(MenuLevels(), 1);
  MENUADDITEM({.cPrompt = "&Flotar"});
  MENUEND();
  EXPECT_TRUE(sys->lSysMenu);
  EXPECT_EQ(sys->nLevel, 1);
  EXPECT_EQ(host->oSysMenu, sys);
  EXPECT_EQ(sys->hMenu(), GetSystemMenu(host->hWnd, FALSE));
  EXPECT_EQ(GetMenuItemCount(sys->hMenu()), before + 1);
  EXPECT_EQ(sys->aItems[0]->nLevel, 2);  // drawn as a drop-down item
  sys->End();
  // The window holds the menu too, so its reference is dropped once the menu has ended.
  host->oSysMenu.reset();
}

TEST_F(MenusTest, ItemBitmapsShareTheStripByName) {
  const auto menu = TMenu::New(true);
  const auto one = TMenuItem::New({.cPrompt = "&Uno", .cResName = "BMPSIACT"});
  const auto two = TMenuItem::New({.cPrompt = "&Dos", .cResName = "BMPSIACT"});
  const auto three = TMenuItem::New({.cPrompt = "&Tres", .cResName = "BMPNOACT"});
  ASSERT_TRUE(one->hBitmap && two->hBitmap && three->hBitmap);
  menu->Add(one);
  menu->Add(two);
  menu->Add(three);
  // LoadBmp answers a position in the strip. The second item names the same resource and gets the
  // same position; the third names another and gets its own.
  const int first = menu->LoadBmp(*one);
  EXPECT_GT(first, 0);
  EXPECT_EQ(menu->LoadBmp(*two), first);
  EXPECT_NE(menu->LoadBmp(*three), first);
  EXPECT_EQ(one->hBitmap, two->hBitmap);  // the shared placeholder
  EXPECT_EQ(BUSCAITEM(three->nId), three);
  menu->End();
  DELBMPMNU();
  DELBMPMNU();  // a second time finds nothing to free
}

TEST_F(MenusTest, EndingAMenuFreesItsHandlesAndItems) {
  const auto bar = MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Fichero"});
  const auto sub = MENUBEGIN();
  const auto abrir = MENUADDITEM({.cPrompt = "&Abrir"});
  MENUEND();
  MENUEND();
  // The handles are copied now because they are checked with IsMenu after End.
  const HMENU hBar = bar->hMenu(), hSub = sub->hMenu();
  const size_t live = LiveMenus().size();
  bar->End();
  bar->End();  // twice is harmless
  EXPECT_FALSE(IsMenu(hBar));
  EXPECT_FALSE(IsMenu(hSub));
  EXPECT_TRUE(bar->aItems.empty());
  // Two fewer: ending the bar also ends its submenu.
  EXPECT_EQ(LiveMenus().size(), live - 2);
  // The test still holds this item, but its id is no longer registered.
  EXPECT_EQ(RegisteredItem(static_cast<ULONG_PTR>(abrir->nId), 0), nullptr);
  EXPECT_EQ(TMenu::GetPopup(hSub), nullptr);
}

}  // namespace

namespace {

TEST_F(MenusTest, ItemChangesKeepTheOwnerDrawnEntryAndItsData) {
  const auto menu = TMenu::New(true);
  const auto first = TMenuItem::New({.cPrompt = "&Primero"});
  const auto last = TMenuItem::New({.cPrompt = "&Último"});
  menu->Add(first);
  menu->Add(last);
  const auto middle = TMenuItem::New({.cPrompt = "&Medio"});
  // Insert counts from 1 while Windows counts from 0: position 2 is entry 1. The item that stood
  // there moves on, so its nItem goes from 2 to 3.
  menu->Insert(middle, 2);
  ASSERT_EQ(GetMenuItemCount(menu->hMenu()), 3);
  EXPECT_EQ(ReadEntry(menu->hMenu(), 1).dwItemData, static_cast<ULONG_PTR>(middle->nId));
  EXPECT_EQ(middle->nItem, 2);
  EXPECT_EQ(last->nItem, 3);

  middle->SetPrompt("&Centro");
  middle->SetCheck(true);
  last->Disable();
  // Read again after the changes: a new prompt and a check mark must leave the owner-draw type and
  // the id in the item data as they were.
  const menus_test::Entry changed = ReadEntry(menu->hMenu(), 1);
  EXPECT_TRUE(changed.fType & MFT_OWNERDRAW);
  EXPECT_EQ(changed.dwItemData, static_cast<ULONG_PTR>(middle->nId));
  EXPECT_TRUE(changed.fState & MFS_CHECKED);
  EXPECT_EQ(middle->cCaption(), "&Centro");
  EXPECT_TRUE(ReadEntry(menu->hMenu(), 2).fState & MFS_GRAYED);
  EXPECT_FALSE(last->lActive);

  // The kit's prebuilt submenus, with English prompts of our own.
  const auto edit = menu->AddEdit();
  ASSERT_TRUE(edit->oSubMenu);
  std::vector<std::string> prompts;
  // The separator counts as an item and shows up in the list as a single blank.
  for (const auto& item : edit->oSubMenu->aItems) prompts.push_back(item->cPrompt);
  EXPECT_EQ(prompts,
            (std::vector<std::string>{"&Undo", " ", "Cu&t", "&Copy", "&Paste", "&Delete"}));
  EXPECT_EQ(menu->AddHelp("Wendric", "Acerca de")->oSubMenu->aItems.size(), 3u);
  menu->End();
}

}  // namespace

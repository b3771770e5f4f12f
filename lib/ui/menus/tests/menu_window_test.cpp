// Menus on a real window: what Windows (wine x64) hands the owner-draw hooks, the forced
// menu-bar height, commands refused by bWhen, popups whose chosen action runs after tracking,
// real tracking driven by keys, hot letters, item messages and a memo's context menu.
#include <gtest/gtest.h>

#include <chrono>

#include "kit/message_loop.h"
#include "kit/testing/capture.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "menus/menus_start.h"
#include "menus_test_support.h"
#include "window/testing/host_window.h"
#include "window/tmultiget.h"

namespace {

using namespace menus;
using menus_test::Look;
using menus_test::MenusTest;
using menus_test::ScriptedTracker;

// Forwards to the menu and records the owner-draw records Windows sent.
class RecordingMenu final : public window::WindowMenu {
 public:
  // Shares the menu and does not end it; the test that made the menu still has to do that.
  explicit RecordingMenu(std::shared_ptr<TMenu> menu) : menu_(std::move(menu)) {}
  HMENU hMenu() const override { return menu_->hMenu(); }
  bool Command(int nId) override { return menu_->Command(nId); }
  bool Initiate(HMENU h) override { return menu_->Initiate(h); }
  kit::Answer DrawItem(DRAWITEMSTRUCT* p) override {
    // The record is copied because the pointer is good only during the message. Handles inside the
    // copy, such as hDC, are stale afterwards; the tests read just the ids, the item data, the
    // state and the menu handle.
    drawn.push_back(*p);
    return menu_->DrawItem(p);
  }
  kit::Answer MeasureItem(MEASUREITEMSTRUCT* p) override {
    measured.push_back(*p);
    return menu_->MeasureItem(p);
  }
  kit::Answer MenuChar(int c, HMENU h) override { return menu_->MenuChar(c, h); }
  std::string ItemMessage(int nId) override { return menu_->ItemMessage(nId); }

  // Grows with each message. A test clears it before an action to see only the drawing which that
  // action caused.
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<MEASUREITEMSTRUCT> measured;

 private:
  std::shared_ptr<TMenu> menu_;
};

// The bar has "&Fichero" at 0 and "&Ver" at 1; the submenu of "&Fichero" has "&Abrir" at 0, a
// separator at 1 and "&Salir" at 2. Tests rely on these positions. The actions keep the raw
// pointer `ran`, so the vector must live as long as the menu; with null they record nothing. The
// caller ends the bar.
std::shared_ptr<TMenu> MainMenu(std::vector<std::string>* ran = nullptr,
                                std::function<bool()> bWhen = {}) {
  const auto bar = MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Fichero", .cMsg = "Los ficheros"});
  // A menu begun inside another becomes the submenu of the item added just before it, so this call
  // has to follow "&Fichero" directly.
  MENUBEGIN();
  MENUADDITEM({.cPrompt = "&Abrir",
               .cMsg = "Abre un fichero",
               .bAction =
                   [ran](TMenuItem& i) {
                     if (ran) ran->push_back(i.cPrompt);
                   },
               .bWhen = bWhen});
  MENUADDITEM();
  MENUADDITEM({.cPrompt = "&Salir", .bAction = [ran](TMenuItem& i) {
                 if (ran) ran->push_back(i.cPrompt);
               }});
  MENUEND();
  MENUADDITEM({.cPrompt = "&Ver", .bAction = [ran](TMenuItem& i) {
                 if (ran) ran->push_back(i.cPrompt);
               }});
  MENUEND();
  return bar;
}

TEST_F(MenusTest, WindowsHandsTheHooksTheSubmenuHandleCutTo32BitsAndOurItemData) {
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); });
  window::testing::HostWindow host({.cTitle = "Registro", .lForeground = true});
  const auto bar = MainMenu();
  auto recording = std::make_shared<RecordingMenu>(bar);
  bar->oWnd = host.get();
  // The window talks to the recorder while Windows gets the handle of the real bar. Owner-draw
  // messages for that bar thus pass through the recorder on their way to the menu.
  host->oMenu = recording;
  SetMenu(host->hWnd, bar->hMenu());
  DrawMenuBar(host->hWnd);
  // The menu bar lies in the non-client area, so RDW_FRAME is needed to have it painted, and
  // RDW_UPDATENOW has it painted before the call returns.
  RedrawWindow(host->hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump(50);
  // With no records the loops below would pass without checking anything.
  ASSERT_FALSE(recording->measured.empty());
  ASSERT_FALSE(recording->drawn.empty());
  const auto& opener = bar->aItems[0];
  // For an entry that opens a submenu, itemID carries the submenu's handle, but the field is only
  // 32 bits wide. A handle 0x100050023 would arrive as 0x00050023, so the expected value is cut
  // the same way.
  const UINT cut = static_cast<UINT>(reinterpret_cast<UINT_PTR>(opener->oSubMenu->hMenu()));
  bool sawOpener = false;
  for (const auto& record : recording->measured) {
    if (record.itemData == static_cast<ULONG_PTR>(opener->nId)) {
      sawOpener = true;
      EXPECT_EQ(record.itemID, cut);
      EXPECT_EQ(RegisteredItem(record.itemData, record.itemID), opener);
      EXPECT_EQ(RegisteredItem(0, record.itemID), opener) << "found by the handle's low bits";
    }
  }
  EXPECT_TRUE(sawOpener);
  for (const auto& record : recording->drawn) {
    // For menus hwndItem holds the menu's handle, not a window.
    EXPECT_EQ(record.hwndItem, reinterpret_cast<HWND>(bar->hMenu()));
    EXPECT_NE(RegisteredItem(record.itemData, record.itemID), nullptr);
  }
  // Hot tracking: a mouse move over the bar's first item.
  RECT itemRect{};
  // The rectangle is in screen coordinates, which is also what WM_NCMOUSEMOVE expects, so its
  // centre is sent unconverted.
  GetMenuItemRect(host->hWnd, bar->hMenu(), 0, &itemRect);
  recording->drawn.clear();
  SendMessageA(
      host->hWnd, WM_NCMOUSEMOVE, HTMENU,
      MAKELPARAM((itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2));
  kit::testing::Pump(50);
  // Wine (8.0) hot-tracks no owner-drawn menu-bar item: none is drawn with ODS_HOTLIGHT after
  // a mouse move over it, so the dark look's hot bar button shows only under Windows. Should a
  // later wine send it, this fails and the hot look can be tested here.
  bool hot = false;
  for (const auto& record : recording->drawn) hot = hot || (record.itemState & ODS_HOTLIGHT);
  EXPECT_FALSE(hot);
  // The window lets go of the recorder and of the menu handle before the bar is ended, so the
  // host, which is destroyed later, holds no ended menu.
  host->oMenu.reset();
  SetMenu(host->hWnd, nullptr);
  bar->End();
}

TEST_F(MenusTest, TheBarHeightIsForcedOnceByItsOnePixelEntry) {
  window::testing::HostWindow host({.cTitle = "Altura"});
  const auto bar = MainMenu();
  bar->oWnd = host.get();
  bar->Refresh();
  // Counts the bar's entries carrying the height id. GetMenuItemID answers -1 for an entry that
  // opens a submenu, so "&Fichero" is not counted.
  const auto heightEntries = [&] {
    int n = 0;
    for (int i = 0; i < GetMenuItemCount(bar->hMenu()); ++i) {
      if (GetMenuItemID(bar->hMenu(), i) == static_cast<UINT>(TMenu::kHeightItemId)) ++n;
    }
    return n;
  };
  EXPECT_TRUE(bar->SetBarHeight(32));
  // The height already in force answers false and adds no second entry.
  EXPECT_FALSE(bar->SetBarHeight(32));
  EXPECT_EQ(heightEntries(), 1);
  EXPECT_EQ(bar->nHMenuBar, 32);
  MENUBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMenuBarInfo(host->hWnd, OBJID_MENU, 0, &info));
  // Only a lower bound: the entry makes the bar at least this high.
  EXPECT_GE(info.rcBar.bottom - info.rcBar.top, 32);
  // Another height replaces the entry; deleting it clears the height.
  EXPECT_TRUE(bar->SetBarHeight(40));
  EXPECT_EQ(heightEntries(), 1);
  bar->DelMenuItem(TMenu::kHeightItemId);
  EXPECT_EQ(heightEntries(), 0);
  // -1 stands for no forced height; deleting the entry has to reset the field too, so that both
  // agree.
  EXPECT_EQ(bar->nHMenuBar, -1);
  EXPECT_TRUE(bar->SetBarHeight(32));
  EXPECT_EQ(heightEntries(), 1);
  bar->End();
}

TEST_F(MenusTest, ACommandRunsOnlyWhenItsWhenClauseAllows) {
  std::vector<std::string> ran;
  bool allowed = false;
  const auto bar = MainMenu(&ran, [&] { return allowed; });
  const int abrir = bar->aItems[0]->oSubMenu->aItems[0]->nId;
  // oLastItem is static and may still hold an item from an earlier test, which would break the
  // null check below.
  TMenu::oLastItem.reset();
  // True means that the id belongs to this menu, not that the action ran. A refused item still
  // counts as handled, but leaves oLastItem alone; false is kept for an unknown id, as with 12
  // below.
  EXPECT_TRUE(bar->Command(abrir));
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(TMenu::oLastItem, nullptr);
  allowed = true;
  EXPECT_TRUE(bar->Command(abrir));
  EXPECT_EQ(ran, (std::vector<std::string>{"&Abrir"}));
  EXPECT_EQ(bar->LastItem()->nId, abrir);
  EXPECT_FALSE(bar->Command(12));  // no item of the menu
  // Initiate enables and disables by bWhen.
  allowed = false;
  // Initiate takes the handle of the menu about to open and asks each bWhen again, so the entry
  // follows `allowed` in both directions. It answers false for a handle that is not one of the
  // bar's menus.
  EXPECT_TRUE(bar->Initiate(bar->aItems[0]->oSubMenu->hMenu()));
  EXPECT_TRUE(GetMenuState(bar->aItems[0]->oSubMenu->hMenu(), 0, MF_BYPOSITION) & MF_GRAYED);
  allowed = true;
  bar->Initiate(bar->aItems[0]->oSubMenu->hMenu());
  EXPECT_FALSE(GetMenuState(bar->aItems[0]->oSubMenu->hMenu(), 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_FALSE(bar->Initiate(reinterpret_cast<HMENU>(1)));
  bar->End();
}

// A long session hands out ids past 65535; WM_COMMAND and WM_MENUSELECT carry their low word.
TEST_F(MenusTest, AnIdAbove65535RunsFromTheLowWordACommandCarries) {
  // The counter is raised only while the bar is built and then put back, so later tests do not get
  // high ids as well.
  const int saved = TMenuItem::nInitId;
  TMenuItem::nInitId = 0x10000 + 200;
  std::vector<std::string> ran;
  window::testing::HostWindow host({.cTitle = "Ids altos"});
  const auto bar = MainMenu(&ran);
  TMenuItem::nInitId = saved;
  const int abrir = bar->aItems[0]->oSubMenu->aItems[0]->nId;
  ASSERT_GT(abrir, 0xFFFF);
  host->oMenu = bar;
  // An id of 65738, for example, travels as 65738 & 0xFFFF = 202. A zero high word and a zero
  // lParam mark the command as coming from a menu.
  SendMessageA(host->hWnd, WM_COMMAND, MAKEWPARAM(abrir & 0xFFFF, 0), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"&Abrir"}));
  EXPECT_EQ(bar->ItemMessage(abrir & 0xFFFF), "Abre un fichero");
  EXPECT_TRUE(bar->Command(abrir));                    // the whole id still finds it
  // 100 further on lies beyond the few ids of this bar, so neither a whole id nor a low word
  // matches.
  EXPECT_FALSE(bar->Command((abrir & 0xFFFF) + 100));  // no item ends so
  host->oMenu.reset();
  bar->End();
}

TEST_F(MenusTest, HotLettersAndMessagesOfTheItems) {
  const auto bar = MainMenu();
  const HMENU sub = bar->aItems[0]->oSubMenu->hMenu();
  // The answer packs the zero-based position in the low word and the action in the high word.
  // Separators count, so "&Salir" is 2, and the letter's case does not matter in either direction.
  EXPECT_EQ(bar->MenuChar('s', sub), kit::Answer::Number(MAKELRESULT(2, MNC_EXECUTE)));
  EXPECT_EQ(bar->MenuChar('A', sub), kit::Answer::Number(MAKELRESULT(0, MNC_EXECUTE)));
  EXPECT_EQ(bar->MenuChar('v', bar->hMenu()), kit::Answer::Number(MAKELRESULT(1, MNC_EXECUTE)));
  // No item has this letter, yet the menu is ours, so the answer is a definite "ignore". For a
  // foreign handle, as in the next check, the menu passes instead and leaves the message to
  // others.
  EXPECT_EQ(bar->MenuChar('z', sub), kit::Answer::Number(MNC_IGNORE));
  EXPECT_TRUE(bar->MenuChar('a', reinterpret_cast<HMENU>(1)).IsPass());
  EXPECT_EQ(bar->ItemMessage(bar->aItems[0]->oSubMenu->aItems[0]->nId), "Abre un fichero");
  EXPECT_EQ(bar->ItemMessage(1), "");
  bar->End();
}

TEST_F(MenusTest, APopupsChosenActionRunsAfterTrackingHasReturned) {
  window::testing::HostWindow host({.cTitle = "Contextual"});
  std::vector<std::string> events;
  const auto popup = MENUBEGIN(true);
  MENUADDITEM({.cPrompt = "&Uno", .bAction = [&](TMenuItem&) { events.push_back("action"); }});
  const auto dos = MENUADDITEM({.cPrompt = "&Dos", .bAction = [&](TMenuItem& i) {
                                  events.push_back("action " + i.cPrompt);
                                }});
  MENUEND();
  // Kept now, because the popup has given up its handle by the time Activate returns.
  const HMENU handle = popup->hMenu();
  ScriptedTracker tracker;
  // Plays the part of Windows' tracking: the returned id is the user's choice, and an empty
  // optional, used further down, is a cancelled menu.
  tracker.choose = [&](HMENU) { return dos->nId; };
  tracker.onReturn = [&] { events.push_back("returned"); };
  kit::ScopedOverride<MenuTracker> scripted(tracker);
  popup->Activate(20, 30, host.get());
  // The order is the point: the action must not run inside the tracking call, but after it.
  EXPECT_EQ(events, (std::vector<std::string>{"returned", "action &Dos"}));
  EXPECT_EQ(tracker.hShown, handle);
  EXPECT_TRUE(tracker.nFlags & TPM_RIGHTBUTTON);
  // Activate takes row before column, so (20, 30) becomes x = 30, y = 20 in the client area, and
  // the tracker receives it in screen coordinates.
  POINT expected{30, 20};
  ClientToScreen(host->hWnd, &expected);
  EXPECT_EQ(tracker.at.x, expected.x);
  EXPECT_EQ(tracker.at.y, expected.y);
  EXPECT_EQ(host->oPopup, nullptr);
  EXPECT_EQ(popup->hMenu(), nullptr);  // ended after its action
  EXPECT_FALSE(IsMenu(handle));

  // Cancelled: nothing runs.
  events.clear();
  const auto other = MENUBEGIN(true);
  MENUADDITEM({.cPrompt = "&Tres", .bAction = [&](TMenuItem&) { events.push_back("action"); }});
  MENUEND();
  tracker.choose = [](HMENU) { return std::nullopt; };
  other->Activate(5, 5, host.get());
  EXPECT_EQ(events, (std::vector<std::string>{"returned"}));
}

// Saves a picture of the screen as a BMP beside the test program (for a person to look at).
void SaveScreen(const std::string& name) {
  const kit::testing::Pixels pixels =
      kit::testing::CaptureWindow(GetDesktopWindow(), kit::testing::CaptureFrom::Display);
  kit::testing::SaveBmp(pixels, kit::testing::FailureShotFolder() + "\\" + name + ".bmp");
}

class RealTracking : public MenusTest, public ::testing::WithParamInterface<Look> {};

TEST_P(RealTracking, KeysPostedToTheMenuChooseAnItem) {
  window::testing::HostWindow host({.nTop = 40,
                                    .nLeft = 40,
                                    .nBottom = 340,
                                    .nRight = 440,
                                    .cTitle = "Menú real",
                                    .lForeground = true});
  menus_test::ScopedLook look(GetParam(), *host.get());
  std::vector<std::string> ran;
  const auto bar = MainMenu(&ran);
  bar->oWnd = host.get();
  bar->Refresh();
  if (GetParam() == Look::Dark) {
    bar->SetColors(0xFFFFFF, 0x353535);
    bar->SetBarHeight(32);
  }
  // Activating a popup ends it, so each tracking run needs a fresh one. Positions: "&Copiar" 0,
  // separator 1, "&Pegar" 2 and "&Borrar" 3, inactive.
  auto makePopup = [&ran] {
    const auto popup = MENUBEGIN(true);
    MENUADDITEM({.cPrompt = "&Copiar  Alt-C", .bAction = [&](TMenuItem&) { ran.push_back("1"); }});
    MENUADDITEM();
    MENUADDITEM({.cPrompt = "&Pegar", .lChecked = true, .bAction = [&](TMenuItem&) {
                   ran.push_back("2");
                 }});
    MENUADDITEM({.cPrompt = "&Borrar", .lActive = false});
    MENUEND();
    return popup;
  };
  const auto popup = makePopup();
  TMenu::oLastItem.reset();
  // Activate stays in Windows' menu loop until the menu closes, so a lost key would keep it there.
  // The ten seconds are shared by both popups of this test.
  kit::testing::Watchdog watchdog(std::chrono::seconds(10));
  const HWND owner = host->hWnd;
  // Static because a timer procedure is a plain function pointer and its lambda cannot capture.
  // The value is assigned on a line of its own since a static's initializer runs once, while this
  // test runs once per look.
  static std::string shotName;
  shotName = std::string("menu-") + LookName(GetParam());
  // Inside the menu's own loop: a picture of the open menu, then the hot letter "p" of an
  // owner-drawn item posted to the menu's window; only our WM_MENUCHAR answer makes Windows
  // execute it.
  SetTimer(owner, 0x4D45, 300, [](HWND hWnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hWnd, id);
    RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    SaveScreen(shotName);
    // "#32768" is the window class Windows gives to open popup menus. If none is found, the key
    // goes to the owner window.
    const HWND menuWindow = FindWindowA("#32768", nullptr);
    kit::testing::PostChars(menuWindow ? menuWindow : hWnd, "p");
  });
  popup->Activate(30, 30, host.get());
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(ran, (std::vector<std::string>{"2"}));
  ASSERT_TRUE(TMenu::oLastItem);
  EXPECT_EQ(TMenu::oLastItem->cPrompt, "&Pegar");
  EXPECT_EQ(host->oPopup, nullptr);

  // Arrow keys and Enter: down past the separator to "Pegar". Wine hands the menu's loop only
  // the first of several keys posted at once, so each key is posted on a tick of its own.
  ran.clear();
  static int tick;
  // Reset for each look, because the static keeps the 3 of the previous run.
  tick = 0;
  SetTimer(owner, 0x4D46, 300, [](HWND hWnd, UINT, UINT_PTR id, DWORD) {
    const HWND menuWindow = FindWindowA("#32768", nullptr);
    // The first Down selects "&Copiar", the second skips the separator to "&Pegar", and Enter runs
    // it. The timer must be killed at the third tick, or the next one would read past the array.
    constexpr UINT kKeys[] = {VK_DOWN, VK_DOWN, VK_RETURN};
    kit::testing::PostKey(menuWindow ? menuWindow : hWnd, kKeys[tick]);
    if (++tick == 3) KillTimer(hWnd, id);
  });
  makePopup()->Activate(30, 30, host.get());
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(tick, 3);
  EXPECT_EQ(ran, (std::vector<std::string>{"2"}));
  EXPECT_EQ(host->oPopup, nullptr);
  bar->End();
}

INSTANTIATE_TEST_SUITE_P(Looks, RealTracking,
                         ::testing::Values(Look::Classic, Look::Y2007, Look::Dark),
                         [](const auto& info) {
                           return std::string(LookName(info.param)) == "2007"
                                      ? std::string("Y2007")
                                      : std::string(LookName(info.param));
                         });

TEST_F(MenusTest, AMemosContextMenuChoosesACommandThroughTheTracker) {
  // Comes before the memo is clicked, since the context menu tested here is supplied by the menus
  // module.
  InstallMenus();
  std::string text = "informe de error";  // outlives the memo, which writes it back as it goes
  window::testing::HostWindow host({.cTitle = "Memo", .lForeground = true});
  window::MultiGetArgs args;
  args.nRow = 10;
  args.nCol = 10;
  args.lPixel = true;
  args.nWidth = 300;
  args.nHeight = 100;
  args.oWnd = host.get();
  // Called without a value it reads the text, with one it stores it first; both ways it answers
  // the current text.
  args.bSetGet = [&](std::optional<xb::Value> v) {
    if (v) text = v->AsText();
    return xb::Value(text);
  };
  const auto memo = window::TMultiGet::New(args);
  ASSERT_TRUE(memo && memo->hWnd);
  ::SetFocus(memo->hWnd);
  // Selects the seven characters of "informe", so deleting them leaves " de error", with its
  // leading space.
  memo->SetSel(0, 7);
  ScriptedTracker tracker;
  std::vector<std::string> offered;
  // Runs while the menu is offered and notes each entry, looked up by its command id, before
  // choosing. An entry the menus do not know would show as "?".
  tracker.choose = [&](HMENU h) -> std::optional<int> {
    for (int i = 0; i < GetMenuItemCount(h); ++i) {
      const auto item = RegisteredItem(0, GetMenuItemID(h, i));
      offered.push_back(item ? item->cPrompt + (item->lActive ? "" : " (inactive)") : "?");
    }
    return static_cast<int>(GetMenuItemID(h, 5));  // "&Eliminar"
  };
  kit::ScopedOverride<MenuTracker> scripted(tracker);
  SendMessageA(memo->hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(20, 80));
  kit::testing::Pump(20);
  // The fifth entry is taken from the offer itself, so its text is left open; the comparison still
  // demands exactly eight entries. The size check avoids indexing past a shorter list.
  EXPECT_EQ(offered, (std::vector<std::string>{"&Deshacer (inactive)", " ", "Cor&tar", "&Copiar",
                                               offered.size() > 4 ? offered[4] : "", "&Eliminar",
                                               " ", "Seleccionar to&do"}));
  EXPECT_EQ(memo->GetText(), " de error");
  // The menu opens 60 pixels above the click at the same column: a click at y = 80 gives 20, then
  // converted to screen coordinates.
  POINT expected{20, 80 - 60};
  ClientToScreen(memo->hWnd, &expected);
  EXPECT_EQ(tracker.at.x, expected.x);
  EXPECT_EQ(tracker.at.y, expected.y);
}

}  // namespace

// TOutlookBar on a real window: the row arithmetic as tables, the items beyond the large rows in
// the last row, grip drags by mouse messages, the order of the closures on a selection, SetOption
// without regard to case, the context menu over a fake shortcut store and the options dialog
// driven to hand its order to the store.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/seam.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "menus/shortcut_store.h"
#include "menus/toutlookbar.h"
#include "stock/tbutton.h"
#include "menus_test_support.h"
#include "window/testing/host_window.h"

namespace {

using menus::Shortcut;
using menus::TOutlookBar;
using menus_test::MenusTest;

// The user's shortcut list in memory, with a log of what the bar asked of it.
struct FakeShortcuts final : menus::ShortcutStore {
  // The first list is the user's present order and the second the delivered one that the dialog's
  // reset goes back to. LoadAccesos does not write to either, so the dialog opens on the same list
  // each time.
  std::vector<Shortcut> list, original;
  std::vector<std::string> log;
  // One element per LoadAccesos call, so the size tells how often an order was handed over and the
  // element which order it was.
  std::vector<std::vector<Shortcut>> loads;
  TOutlookBar* bar = nullptr;
  std::vector<Shortcut> AGetMenuAccesos() override { return list; }
  void HideShowAcceso(const std::string& cCaption, bool lVisible) override {
    log.push_back((lVisible ? "show " : "hide ") + cCaption);
  }
  std::vector<Shortcut> GetOriginalOrden() override { return original; }
  void LoadAccesos(const std::vector<Shortcut>& aOrder) override { loads.push_back(aOrder); }
  void ReopenDesktop() override { log.push_back("reopen"); }
  // Null until a test sets it, which stands for a program without a shortcut bar.
  TOutlookBar* OAccesos() override { return bar; }
};

class OutlookTest : public MenusTest {
 protected:
  // A bar of that height at (100, 10), 200 wide, with six items ("Uno" ... "Seis").
  std::shared_ptr<TOutlookBar> MakeBar(int nHeight, int nItems = 6) {
    // The top is fixed at 100, so the bottom is 100 plus the height: 234 for a bar of 134. The
    // resizing checks rely on that bottom staying put.
    auto bar = TOutlookBar::New(
        {.nTop = 100, .nLeft = 10, .nWidth = 200, .nHeight = nHeight, .oWnd = host.get()});
    // Six names, so nItems may be at most 6. The blanks around "Dos" are there for the tests on
    // trimming.
    const char* names[] = {"Uno", "  Dos  ", "Tres", "Cuatro", "Cinco", "Seis"};
    for (int i = 0; i < nItems; ++i) {
      bar->AddItem(
          names[i], "", "", [this](int n) { log.push_back("action " + std::to_string(n)); },
          [this](int n) { log.push_back("select " + std::to_string(n)); });
    }
    bar->bChange = [this](const std::string& c) { log.push_back("change " + c); };
    return bar;
  }
  static RECT Where(const TOutlookBar& bar) { return kit::testing::RectInParent(bar.hWnd); }
  std::string OwnerCaption() const {
    char text[100] = {};
    GetWindowTextA(host->hWnd, text, sizeof text);
    return text;
  }
  window::testing::HostWindow host{{.nBottom = 500, .nRight = 400}};
  FakeShortcuts store;
  // Declared after store, so it is destroyed first and the seam never points at a store that is
  // gone.
  kit::ScopedOverride<menus::ShortcutStore> keepStore{store};
  std::vector<std::string> log;
};

// A bar needs 6 pixels of grip, 32 per large row and 32 for the last row: 38 + 32 x rows. So 69
// high still gives 0 rows and 70 gives 1; 134 gives 3; 400 would hold 11 but is capped at the 6
// items. The greatest height follows the same sum: 6 items need 230 and 2 need 102.
TEST_F(OutlookTest, RowArithmetic) {
  struct Case {
    int height, items, visibles, maxHeight;
  };
  const Case cases[] = {{38, 6, 0, 230},  {69, 6, 0, 230}, {70, 6, 1, 230},  {134, 6, 3, 230},
                        {400, 6, 6, 230}, {400, 0, 0, 38}, {101, 2, 1, 102}, {102, 2, 2, 102}};
  for (const Case& c : cases) {
    auto bar = MakeBar(c.height, c.items);
    EXPECT_EQ(bar->nVisibles(), c.visibles) << c.height << " high, " << c.items << " items";
    EXPECT_EQ(bar->nMaxHeight(), c.maxHeight) << c.items << " items";
    bar->End();
  }

  struct Show {
    int n, height, top;
  };
  auto bar = MakeBar(134);  // bottom at 234
  // The same bar goes through all rows, so each starts from the size the last one left. The top is
  // 234 minus the height: one row gives 234 - 70 = 164. Asking for 10 rows is cut to the 6 items,
  // 230 high with the top at 4.
  const Show shows[] = {{1, 70, 164}, {0, 38, 196}, {10, 230, 4}, {3, 134, 100}};
  for (const Show& s : shows) {
    bar->ShowItems(s.n);
    const RECT r = Where(*bar);
    EXPECT_EQ(r.bottom - r.top, s.height) << "ShowItems(" << s.n << ")";
    EXPECT_EQ(r.top, s.top) << "ShowItems(" << s.n << ")";
    EXPECT_EQ(r.bottom, 234) << "the bottom stays";
  }

  // From 100 to 400, with room to spare. Fitting to 38 + 3 x 32 = 134 moves the top down to 266
  // and keeps the bottom; a second call must change nothing.
  auto tall = MakeBar(300, 3);  // 3 items need 134
  tall->AdjustToVisibles();
  EXPECT_EQ(Where(*tall).bottom - Where(*tall).top, 134);
  EXPECT_EQ(Where(*tall).bottom, 400);
  tall->AdjustToVisibles();
  EXPECT_EQ(Where(*tall).bottom - Where(*tall).top, 134) << "fits already";
}

TEST_F(OutlookTest, ItemsBeyondTheRowsWaitInTheLastRowAndAreSelected) {
  auto bar = MakeBar(134);
  bar->PlaceItems();
  const RECT last = bar->rcLast();
  EXPECT_EQ((std::vector<LONG>{last.left, last.top, last.right, last.bottom}),
            (std::vector<LONG>{0, 102, 200, 134}));
  // Large rows start below the grip at 6 and are 32 high, so the third begins at 6 + 64 = 70 and
  // the last row at 6 + 96 = 102.
  EXPECT_EQ(bar->aItems[0].rect.top, 6);
  EXPECT_EQ(bar->aItems[2].rect.top, 70);
  EXPECT_EQ(bar->aItems[2].rect.right, 200);
  // Three icons of 22 ending 23 pixels before the right edge, then "»".
  EXPECT_EQ(bar->aItems[3].rect.left, 200 - 66 - 23);
  EXPECT_EQ(bar->aItems[5].rect.right, 200 - 23);
  EXPECT_EQ(bar->rcArrow.left, 178);

  struct Case {
    int x, y, over;
  };
  // Points are written x, y but nOverItem takes y first. At (100, 80) the row is (80 - 6) / 32 =
  // 2, so item 3. In the last row the icons start at 111, 133 and 155: 115 is item 4 and 150 item
  // 5. The arrow begins at 178, so 190 gives 1000, and the empty stretch at 50 gives 0.
  const Case cases[] = {{100, 2, TOutlookBar::kOverGrip},
                        {100, 10, 1},
                        {100, 80, 3},
                        {115, 110, 4},
                        {150, 110, 5},
                        {190, 110, 1000},
                        {50, 110, 0}};
  for (const Case& c : cases) EXPECT_EQ(bar->nOverItem(c.y, c.x), c.over) << c.x << "," << c.y;

  // Only the last row's icons have a tooltip: their caption.
  kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, 100, 80);
  // Items count from one here, so 3 is "Tres", which sits in a large row.
  EXPECT_EQ(bar->nOver, 3);
  ASSERT_TRUE(bar->cToolTip);
  EXPECT_EQ(bar->cToolTip(), "");
  kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, 150, 110);
  EXPECT_EQ(bar->nOver, 5);
  EXPECT_EQ(bar->cToolTip(), "Cinco");
  kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, 100, 2);
  EXPECT_EQ(bar->nOver, TOutlookBar::kOverGrip);
  EXPECT_EQ(bar->cToolTip(), "");
  SendMessageA(bar->hWnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(bar->nOver, 0);

  // An icon in the last row is chosen by the same press and release as a large row, with no need
  // to make the bar taller first.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, 150, 110);
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, 150, 110);
  EXPECT_EQ(bar->nOption(), 5);
  EXPECT_EQ(bar->GetText(), "Cinco");
}

TEST_F(OutlookTest, ASelectionRunsTheActionTheSelectThenTheChange) {
  auto bar = MakeBar(230);
  // The height is 6 + 32 + 10 = 48, ten pixels into the second row, so this selects item 2.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, 100, 6 + 32 + 10);
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, 100, 6 + 32 + 10);
  EXPECT_EQ(log, (std::vector<std::string>{"action 2", "select 2", "change Dos"}));
  // Reopening the desktop goes with the change closure: further down, with bChange removed, the
  // store's log stays empty.
  EXPECT_EQ(store.log, std::vector<std::string>{"reopen"});
  EXPECT_EQ(OwnerCaption(), "Dos") << "trimmed";
  // The bar keeps the caption as it was added. Trimming applies to what the change closure and the
  // owner's title receive.
  EXPECT_EQ(bar->GetText(), "  Dos  ");

  log.clear();
  // Click runs the select closure of the current item alone, without its action or the change.
  bar->Click();
  EXPECT_EQ(log, std::vector<std::string>{"select 2"});

  // Without bChange nothing reopens; a release outside the bar selects nothing.
  log.clear();
  store.log.clear();
  bar->bChange = nullptr;
  // A release with no press before it still selects, as long as it falls inside the bar.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, 100, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"action 1", "select 1"}));
  EXPECT_TRUE(store.log.empty());
  log.clear();
  // The bar is 230 high and starts at x = 0, so 260 is below it and -5 is left of it. Both leave
  // the option at 1.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, 100, 260);
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, -5, 10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(bar->nOption(), 1);
}

TEST_F(OutlookTest, SetOptionIgnoresCaseAndRunsOnlyTheChange) {
  auto bar = MakeBar(230);
  store.bar = bar.get();
  // "DOS" matches "  Dos  ", so the blanks are ignored as well as the case. The item's own action
  // and select closures do not run.
  bar->SetOption("DOS");
  EXPECT_EQ(bar->nOption(), 2);
  EXPECT_EQ(OwnerCaption(), "Dos");
  EXPECT_EQ(log, std::vector<std::string>{"change Dos"});
  // Reaches the bar through the store, which is why store.bar is set above. The result is 0 with a
  // bar or without one.
  EXPECT_EQ(menus::OACCESOSOPTION("cuatro"), 0);
  EXPECT_EQ(bar->nOption(), 4);
  log.clear();
  // An unknown caption leaves the present option in place and runs nothing.
  bar->SetOption("Ninguno");
  EXPECT_EQ(bar->nOption(), 4);
  EXPECT_TRUE(log.empty());
  store.bar = nullptr;
  EXPECT_EQ(menus::OACCESOSOPTION("uno"), 0) << "no bar, nothing to do";
}

TEST_F(OutlookTest, TheGripDragsRowByRow) {
  auto bar = MakeBar(134);  // bottom at 234
  const auto height = [&] { return Where(*bar).bottom - Where(*bar).top; };
  // A press within the top 6 pixels takes hold of the grip, and the capture keeps the moves coming
  // once the mouse has left the bar.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, 100, 3);
  EXPECT_TRUE(bar->lRedimensionando);
  EXPECT_EQ(GetCapture(), bar->hWnd);
  kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, 100, 30);
  EXPECT_EQ(height(), 134) << "less than a row below the grip";
  // Mouse positions are relative to the bar, whose top moves with every step, so the same point 39
  // pixels down drops another row each time: 134, 102, 70, 38. The repeated 38 shows that it stops
  // with no large rows left.
  for (int expected : {102, 70, 38, 38}) {
    kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, 100, 6 + 32 + 1);
    EXPECT_EQ(height(), expected);
    EXPECT_EQ(Where(*bar).bottom, 234);
  }
  // The opposite way: 33 pixels above the top adds one row per move until the six items are shown,
  // and the second 230 is the stop at that limit.
  for (int expected : {70, 102, 134, 166, 198, 230, 230}) {
    kit::testing::SendMouse(bar->hWnd, WM_MOUSEMOVE, 100, -33);
    EXPECT_EQ(height(), expected);
  }
  // At y = 10 this release lies over the first item and would select it if no drag were under way.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, 100, 10);
  EXPECT_FALSE(bar->lRedimensionando);
  EXPECT_NE(GetCapture(), bar->hWnd);
  EXPECT_TRUE(log.empty()) << "the release ends the drag, it selects nothing";
  EXPECT_EQ(bar->nOption(), 0);
}

TEST_F(OutlookTest, ContextMenuShowsMoreOrFewerRowsAndHidesShortcuts) {
  menus_test::ScriptedTracker tracker;
  kit::ScopedOverride<menus::MenuTracker> keepTracker(tracker);
  store.list = {{"Clientes", true, "b1"}, {"Facturas", false, "b2"}};
  auto bar = MakeBar(134);
  std::vector<menus_test::Entry> top, sub;
  std::vector<std::string> prompts;
  // Plays the user while the menu is up. It copies the entries for the checks below, takes the
  // last one as the submenu of shortcuts and returns the id of the chosen command. The at() call
  // throws if the submenu has fewer than two entries.
  tracker.choose = [&](HMENU hMenu) -> std::optional<int> {
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
      top.push_back(menus_test::ReadEntry(hMenu, i));
    HMENU hSub = top.back().hSubMenu;
    for (int i = 0; hSub && i < GetMenuItemCount(hSub); ++i) {
      sub.push_back(menus_test::ReadEntry(hSub, i));
    }
    return static_cast<int>(sub.at(1).wID);  // "Facturas"
  };
  bar->PlaceItems();
  // x = 190 lies on the arrow of the last row, so this click opens the menu.
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONDOWN, 190, 110);
  kit::testing::SendMouse(bar->hWnd, WM_LBUTTONUP, 190, 110);
  kit::testing::Pump();
  ASSERT_EQ(tracker.calls, 1);
  ASSERT_EQ(top.size(), 5u);
  EXPECT_FALSE(top[0].fState & MFS_GRAYED);
  EXPECT_FALSE(top[1].fState & MFS_GRAYED);
  EXPECT_TRUE(top[2].fType & MFT_SEPARATOR);
  ASSERT_EQ(sub.size(), 2u);
  EXPECT_TRUE(sub[0].fState & MFS_CHECKED);
  EXPECT_FALSE(sub[1].fState & MFS_CHECKED);
  // Choosing a shortcut turns its visibility round: "Facturas" is stored as hidden, so the store
  // is asked to show it.
  EXPECT_EQ(store.log, std::vector<std::string>{"show Facturas"});
  EXPECT_TRUE(log.empty()) << "\"»\" selects nothing";

  // "Mostrar más botones" adds a row; greyed once all are shown.
  top.clear();
  sub.clear();
  // Now the first entry is chosen each time. The lists are emptied before a menu opens because the
  // closure appends and the checks read index 0.
  tracker.choose = [&](HMENU hMenu) -> std::optional<int> {
    top.push_back(menus_test::ReadEntry(hMenu, 0));
    return static_cast<int>(top[0].wID);
  };
  bar->MenuContextual();
  kit::testing::Pump();
  EXPECT_EQ(bar->nVisibles(), 4);
  bar->ShowItems(6);
  top.clear();
  bar->MenuContextual();
  kit::testing::Pump();
  EXPECT_TRUE(top[0].fState & MFS_GRAYED);
  // The script returns the id of the greyed entry all the same, and the row count must hold at the
  // six items.
  EXPECT_EQ(bar->nVisibles(), 6);
}

TEST_F(OutlookTest, OptionsDialogHandsTheNewOrderToTheStore) {
  // The options dialog keeps OpcionesPanel from returning until it is closed, so a script that
  // went wrong would hang the test; the watchdog sets a limit of 20 seconds.
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  store.list = {{"Clientes", true, "b1"}, {"Facturas", false, "b2"}, {"Pedidos", true, "b3"}};
  store.original = {{"Pedidos", true, "b3"}, {"Facturas", true, "b2"}, {"Clientes", true, "b1"}};
  auto bar = MakeBar(134);
  // Takes a function that picks the button instead of the button itself, because the dialog does
  // not exist yet when the script is written. The picker runs inside the step, once the dialog is
  // open, and the click is sent to the parent as the command a real button would send.
  const auto press = [](kit::testing::Script& script, auto button) {
    script.Do("press", [button] {
      window::TControl* b = button(*TOutlookBar::ActiveOptions());
      SendMessageA(GetParent(b->hWnd), WM_COMMAND, MAKEWPARAM(b->nId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(b->hWnd));
    });
  };
  using O = TOutlookBar::Options;
  std::vector<std::pair<std::string, bool>> shown;
  {
    kit::testing::Script script;
    script.WaitForDialog("Opciones del panel de exploración").Do("look and move", [&] {
      controls::TLbxCheck& list = *TOutlookBar::ActiveOptions()->oList;
      shown = list.aSaveInfo();
      list.Select(3);  // "Pedidos" up one
    });
    press(script, [](O& o) { return o.oUp.get(); });
    script.Do("check Facturas", [] { TOutlookBar::ActiveOptions()->oList->SetCheck(3, true); });
    press(script, [](O& o) { return o.oOk.get(); });
    // The script has to be started first, since the next call does not return until one of its
    // steps closes the dialog.
    script.Start();
    EXPECT_TRUE(bar->OpcionesPanel());
  }
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{
                       {"Clientes", true}, {"Facturas", false}, {"Pedidos", true}}));
  ASSERT_EQ(store.loads.size(), 1u);
  // The third field of each shortcut travels with its caption when the lines move, and the new
  // check mark for "Facturas" arrives in the same order.
  EXPECT_EQ(store.loads[0],
            (std::vector<Shortcut>{
                {"Clientes", true, "b1"}, {"Pedidos", true, "b3"}, {"Facturas", true, "b2"}}));
  {
    kit::testing::Script script;
    script.WaitForDialog("Opciones del panel de exploración");
    press(script, [](O& o) { return o.oReset.get(); });
    press(script, [](O& o) { return o.oOk.get(); });
    script.Start();
    EXPECT_TRUE(bar->OpcionesPanel());
  }
  ASSERT_EQ(store.loads.size(), 2u);
  EXPECT_EQ(store.loads[1], store.original) << "the delivered order";
  {
    kit::testing::Script script;
    script.WaitForDialog("Opciones del panel de exploración");
    // A line is moved before cancelling, so there is a change that must be thrown away: the number
    // of loads stays at 2.
    press(script, [](O& o) { return o.oDown.get(); });
    press(script, [](O& o) { return o.oCancel.get(); });
    script.Start();
    EXPECT_FALSE(bar->OpcionesPanel());
  }
  EXPECT_EQ(store.loads.size(), 2u) << "cancelled: nothing reloaded";
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(OutlookTest, AddItemsFillsACheckListFromItsTop) {
  auto list = controls::TLbxCheck::New(10, 10, 150, 100, host.get());
  // An old line that must be gone afterwards: ADDITEMS replaces what the list holds instead of
  // adding to it.
  list->AddItem("viejo", true);
  menus::ADDITEMS(*list, {{"a", false}, {"b", true}, {"c", false}});
  EXPECT_EQ(list->aSaveInfo(),
            (std::vector<std::pair<std::string, bool>>{{"a", false}, {"b", true}, {"c", false}}));
  EXPECT_EQ(list->GetPos(), 1);
  // An empty set of items is allowed and leaves the list empty.
  menus::ADDITEMS(*list, {});
  EXPECT_EQ(list->Len(), 0);
}

}  // namespace

// The left panel the frame builds in the 2007 look: its pieces, pinning and unpinning with the
// splitter, the pop-up from the collapsed strip, and the shortcut bar filled from the user's
// table with the option menu of the selected shortcut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/table_access.h"
#include "desktop/main_layout.h"
#include "desktop/shortcut_tables.h"
#include "desktop/tpanelc.h"
#include "kit/testing/capture.h"
#include "window/colour_maths.h"
#include "mdi_test_support.h"
#include "menus/toutlookbar.h"
#include "menus/tsplitterex.h"
#include "menus/tvmenu.h"
#include "users/testing/users_tables_test.h"
#include "users/user_tables_creation.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"

namespace desktop::testing {
namespace {

// Needs a built frame whose left panel is a TPanelC, because the result of the cast is
// dereferenced at once. The first test asserts the cast before it calls this.
TPanelC& Panel() { return *dynamic_cast<TPanelC*>(OPANELLEFT()); }

TEST_F(MdiFrameTest, TheLeftPanelHoldsTitleOptionMenuAndShortcutBar) {
  ASSERT_NE(dynamic_cast<TPanelC*>(OPANELLEFT()), nullptr);
  ASSERT_NE(OLEFTTITLE(), nullptr);
  ASSERT_NE(OVMENU(), nullptr);
  ASSERT_NE(OACCESOS(), nullptr);
  EXPECT_EQ(GetParent(OLEFTTITLE()->hWnd), Panel().hWnd);
  EXPECT_EQ(OLEFTTITLE()->cTitle, "Qelb QZ");
  const kit::TRect panel = Panel().GetCliRect();
  const kit::TRect title = InClient(*OLEFTTITLE());
  EXPECT_EQ(title.nHeight(), 29);
  RECT bar{};
  GetWindowRect(OACCESOS()->hWnd, &bar);
  // GetWindowRect answers in screen coordinates. The null window stands for the screen, and the
  // RECT is passed as its two corner points, so that its bottom can be compared with the panel's
  // client area.
  MapWindowPoints(nullptr, Panel().hWnd, reinterpret_cast<POINT*>(&bar), 2);
  EXPECT_EQ(bar.bottom, panel.nBottom);  // the shortcut bar sits at the bottom
  EXPECT_EQ(Panel().GetText(), "Empresa");
}

TEST_F(MdiFrameTest, TheSampleListFillsTheOptionMenu) {
  ADDITEMS();
  const auto& items = OVMENU()->aItems;
  ASSERT_EQ(items.size(), 27u);
  EXPECT_EQ(items[0]->cCaption, "Tareas");
  EXPECT_TRUE(items[0]->lGroup);
  EXPECT_EQ(items[3]->cCaption, "[Item1]");
  EXPECT_EQ(items[3]->cImage, "bmp\\sm2.bmp");
  EXPECT_EQ(items[12]->cCaption, "[Item10]");
  EXPECT_EQ(items[14]->cCaption, "Buscar");
  EXPECT_EQ(items[26]->cCaption, "[Item10]");
  // Items do not pile up from call to call: with this list name the menu ends empty, and the 27
  // items of the first call are gone.
  ADDITEMS("Otra");
  EXPECT_TRUE(OVMENU()->aItems.empty());
}

TEST_F(MdiFrameTest, ATabComboNeverTakesThePanelsBottom) {
  TPanelC& panel = Panel();
  const auto bottom = panel.oBottom.lock();
  ASSERT_EQ(bottom.get(), OACCESOS());
  std::vector<std::string> chosen;
  auto combo = panel.NewTab(
      {"Uno", "Dos"}, [&](const std::string& c) { chosen.push_back(c); }, 2);
  ASSERT_TRUE(combo);
  EXPECT_EQ(std::any_cast<std::string>(combo->Cargo), "tab");
  EXPECT_EQ(GetParent(combo->hWnd), panel.hWnd);
  // SetBottom passes over the combo, so the shortcut bar stays; an ordinary control such as the
  // option menu does take the place. oBottom is a weak pointer and has to be locked before the
  // comparison.
  panel.SetBottom(combo);
  EXPECT_EQ(panel.oBottom.lock().get(), OACCESOS());
  panel.SetBottom(OVMENU()->shared_from_this());
  EXPECT_EQ(panel.oBottom.lock().get(), OVMENU());
}

TEST_F(MdiFrameTest, TheOptionMenusPanelScrollsWhatOverflows) {
  ADDITEMS();
  auto* inner = dynamic_cast<TPanelC*>(OVMENU()->oWnd);
  ASSERT_NE(inner, nullptr);
  OVMENU()->SetHeight(inner->GetCliRect().nHeight() + 200);
  RedrawWindow(inner->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  int low = -1, high = -1;
  GetScrollRange(inner->hWnd, SB_VERT, &low, &high);
  EXPECT_EQ(high, 10);
  // The range has ten steps, and one step is a tenth of the overflow: 200 / 10 = 20 pixels, so
  // position 3 puts the menu's top at -60.
  const int step = (OVMENU()->nHeight() - inner->GetCliRect().nHeight()) / 10;
  struct Case {
    WPARAM code;
    int position;
  };
  // The cases run on from one another: a line moves 1 and a page 2, so the positions go 0, 1, 3,
  // 2, 10 and 0. Reordering them changes the expected values.
  for (const Case& c : {Case{SB_LINEDOWN, 1}, Case{SB_PAGEDOWN, 3}, Case{SB_LINEUP, 2},
                        Case{SB_BOTTOM, 10}, Case{SB_TOP, 0}}) {
    SCOPED_TRACE(c.code);
    inner->VScroll(c.code, 0);
    EXPECT_EQ(GetScrollPos(inner->hWnd, SB_VERT), c.position);
    EXPECT_EQ(InClient(*OVMENU()).nTop, -(step * c.position));
  }
}

TEST_F(MdiFrameTest, UnpinningFoldsThePanelAndThePinOnTheStripRestoresIt) {
  auto child = Open("A");
  OLEFTTITLE()->UnLockear();
  EXPECT_TRUE(Panel().lClosed);
  EXPECT_EQ(OSPLIT()->Position(), 32);
  EXPECT_FALSE(IsWindowVisible(OLEFTTITLE()->hWnd));
  // 32 + 5 - 1 - 1 is 35; with the panel pinned again the same sum from 216 gives 219.
  EXPECT_EQ(InClient(*child).nLeft, 32 + 5 - 1 - 1);  // the children follow the splitter

  ASSERT_TRUE(Panel().bLock);
  Panel().bLock(Panel());
  EXPECT_FALSE(Panel().lClosed);
  EXPECT_EQ(OSPLIT()->Position(), 216);
  EXPECT_TRUE(IsWindowVisible(OLEFTTITLE()->hWnd));
  EXPECT_EQ(InClient(*child).nLeft, 216 + 5 - 1 - 1);
}

TEST_F(MdiFrameTest, TheCollapsedStripWritesItsTitleOnlyWhenItIsWideEnough) {
  TPanelC& panel = Panel();
  OLEFTTITLE()->UnLockear();  // title and option menu hidden, the panel folded
  const int height = panel.GetCliRect().nHeight();
  // The folded strip's ground is the colour COLORMEDIO makes of the two pane colours. Pixels that
  // differ from it count as ink, so a change to how the ground is painted would make both widths
  // look written.
  const COLORREF ground = window::COLORMEDIO(panel.nClrVPane, panel.nClrVPane2);
  for (const auto& [width, written] : std::vector<std::pair<int, bool>>{{40, true}, {20, false}}) {
    SCOPED_TRACE(width);
    MoveWindow(panel.hWnd, 0, 0, width, height, TRUE);
    RedrawWindow(panel.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    kit::testing::Pump();
    const kit::testing::Pixels shot = kit::testing::CaptureClient(panel.hWnd);
    ASSERT_EQ(shot.width, width);
    int ink = 0;  // below the pin, where the rotated title runs (the client's edge aside)
    for (int y = 30; y < std::min(shot.height, 200); ++y) {
      for (int x = 2; x < shot.width; ++x) ink += shot.At(x, y) != ground ? 1 : 0;
    }
    EXPECT_EQ(ink > 0, written) << ink;
  }
}

TEST_F(MdiFrameTest, TheCollapsedStripShowsTheMenuInAPopupUntilItDocks) {
  OLEFTTITLE()->UnLockear();
  kit::testing::Pump();
  Panel().ShowInPopup();
  ASSERT_TRUE(Panel().oTool);
  EXPECT_EQ(GetParent(OLEFTTITLE()->hWnd), Panel().oTool->hWnd);
  EXPECT_TRUE(OVMENU()->lFlotando);
  EXPECT_FALSE(OLEFTTITLE()->lBtnUnLock);
  // Docking moves the title back into the panel but does not unfold it: the panel stays closed, so
  // the title is hidden again until it is pinned.
  Panel().Dockear();
  EXPECT_FALSE(Panel().oTool);
  EXPECT_EQ(GetParent(OLEFTTITLE()->hWnd), Panel().hWnd);
  EXPECT_FALSE(IsWindowVisible(OLEFTTITLE()->hWnd));
  EXPECT_TRUE(Panel().lClosed);
  EXPECT_FALSE(OVMENU()->lFlotando);
}

TEST_F(MdiFrameTest, ResetPositionPutsThePanelsControlsBackAtTheTop) {
  TPanelC& panel = Panel();
  // With an empty list both loops would pass without checking a thing.
  ASSERT_FALSE(panel.aControls.empty());
  for (const auto& c : panel.aControls) {
    // SWP_NOSIZE makes the two zero sizes count for nothing, so the controls are just moved 40
    // pixels above the panel's top, a place from which the message has to fetch them.
    SetWindowPos(c->hWnd, nullptr, 0, -40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  SendMessageA(panel.hWnd, TPanelC::WM_RESETPOS(), 0, 0);
  for (const auto& c : panel.aControls) EXPECT_EQ(InClient(*c).nTop, 0) << c->ClassName();
}

// Joins the users' tables with the frame rig. Unlike in the MdiFrameTest cases the frame is not
// there at the start: a test writes its tables and sets the user code, then calls Build. TearDown
// takes the frame down first, then the table windows, and puts the user code back to "00".
class LeftPanelTablesTest : public users::testing::UsersTablesTest, protected MdiFrameRig {
 protected:
  void TearDown() override {
    Dismantle();
    window::testing::DestroyTableWindows();
    base::CCODUSER("00");
  }
};

TEST_F(LeftPanelTablesTest, TheShortcutBarTakesTheVisibleShortcutsAndLoadsTheFirstsMenu) {
  ASSERT_TRUE(xb::DbfTable::Create(folder_ / "Accesos.dbf", {{"CODOPT", 'C', 10, 0},
                                                             {"OPTION", 'C', 30, 0},
                                                             {"IMGGREAT", 'C', 20, 0},
                                                             {"IMGSMALL", 'C', 20, 0},
                                                             {"NHELP", 'N', 5, 0},
                                                             {"ACTION", 'C', 60, 0},
                                                             {"LVISIBLE", 'L', 1, 0},
                                                             {"ORDEN", 'N', 3, 0}}));
  ASSERT_TRUE(xb::DbfTable::Create(folder_ / "MenuAct.dbf", {{"CODOPT", 'C', 10, 0},
                                                             {"TIPOITEM", 'N', 1, 0},
                                                             {"ITEM", 'C', 30, 0},
                                                             {"ACTION", 'C', 60, 0}}));
  {
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(folder_ / "Accesos", {.alias = "Tpl"}));
    auto& t = xb::Areas().Current();
    // COMPRAS is appended first but has ORDEN 2, and OCULTA has ORDEN 1 but is not visible. The
    // bar must therefore show VENTAS, then COMPRAS, which neither the table's order nor a missed
    // filter would give.
    const std::vector<std::tuple<std::string, std::string, bool, int>> rows{
        {"COM", "COMPRAS", true, 2}, {"OCU", "OCULTA", false, 1}, {"VEN", "VENTAS", true, 1}};
    for (const auto& [code, option, visible, orden] : rows) {
      ASSERT_TRUE(t.AppendBlank());
      // FieldPut counts fields from 1 in the order of Create: 7 is LVISIBLE and 8 is ORDEN.
      t.FieldPut(1, xb::Value(code));
      t.FieldPut(2, xb::Value(option));
      t.FieldPut(7, xb::Value(visible));
      t.FieldPut(8, xb::Value(static_cast<double>(orden)));
    }
    t.Close();
    ASSERT_TRUE(base::LNETUSE(folder_ / "MenuAct", {.alias = "Opt"}));
    auto& m = xb::Areas().Current();
    for (const auto& [code, item] : std::vector<std::pair<std::string, std::string>>{
             {"VEN", "Clientes"}, {"VEN", "Facturas"}, {"COM", "Proveedores"}}) {
      ASSERT_TRUE(m.AppendBlank());
      m.FieldPut(1, xb::Value(code));
      m.FieldPut(2, xb::Value(1.0));
      m.FieldPut(3, xb::Value(item));
    }
    m.Close();
  }
  base::CCODUSER("05");
  Build();
  // Loading also selects the first shortcut, so the option menu holds the two VEN rows and not
  // Proveedores, which belongs to COM.
  ASSERT_TRUE(LOADACCESOS("Accesos", "MenuAct"));
  std::vector<std::string> captions;
  for (const auto& item : OACCESOS()->aItems) captions.push_back(xb::AllTrim(item.cText));
  EXPECT_EQ(captions, (std::vector<std::string>{"VENTAS", "COMPRAS"}));
  EXPECT_EQ(LeftPanelTitle(), "Ventas");
  std::vector<std::string> options;
  for (const auto& item : OVMENU()->aItems) options.push_back(item->cCaption);
  EXPECT_EQ(options, (std::vector<std::string>{"Clientes", "Facturas"}));

  // Hiding the selected shortcut passes the selection to the next one, hence the new title.
  EXPECT_TRUE(HIDESHOWACCESO("VENTAS", false));
  captions.clear();
  for (const auto& item : OACCESOS()->aItems) captions.push_back(xb::AllTrim(item.cText));
  EXPECT_EQ(captions, (std::vector<std::string>{"COMPRAS"}));
  EXPECT_EQ(LeftPanelTitle(), "Compras");
}

TEST_F(LeftPanelTablesTest, ActivationTakesTheUsersDarkLookAndBoundsTheFrame) {
  ASSERT_TRUE(users::QZW_CREAUSUARIOS(true));
  {
    const xb::AreaGuard keep;
    ASSERT_TRUE(base::LNETUSE(folder_ / "Usuarios", {.alias = "AddUsu"}));
    auto& table = xb::Areas().Current();
    for (const auto& [code, dark] :
         std::vector<std::pair<std::string, bool>>{{"05", true}, {"06", false}}) {
      ASSERT_TRUE(table.AppendBlank());
      table.FieldPut(table.FieldPos("CCODIGO"), xb::Value(code));
      table.FieldPut(table.FieldPos("LOOK2010"), xb::Value(dark));
    }
    table.Close();
  }
  // User 07 has no row added here and reads as not dark, the same as a stored false.
  for (const auto& [code, dark] :
       std::vector<std::pair<std::string, bool>>{{"05", true}, {"06", false}, {"07", false}}) {
    base::CCODUSER(code);
    EXPECT_EQ(ReadUserDarkLook(), dark) << code;
  }
  base::CCODUSER("05");
  Build();
  PostQuitMessage(0);  // the frame's own loop ends at once
  frame->Activate();
  EXPECT_TRUE(window::LBLACKLOOK());
  ASSERT_TRUE(frame->aMinMaxInfo);
  EXPECT_EQ(frame->aMinMaxInfo->ptMinTrackSize.x, 800);
  EXPECT_EQ(frame->aMinMaxInfo->ptMinTrackSize.y, 600);
  EXPECT_EQ(frame->aMinMaxInfo->ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(frame->aMinMaxInfo->ptMaxTrackSize.y, GetSystemMetrics(SM_CYSCREEN));
  // The dark look is a program-wide setting, so it is turned off again here, before it can reach
  // later tests.
  frame->SetBlackLook(false, true);
  EXPECT_FALSE(window::LBLACKLOOK());
  // The program-wide window pointer is cleared while the frame still exists, as TearDown takes the
  // frame down next.
  window::SETWNDAPP(nullptr);
}

}  // namespace
}  // namespace desktop::testing

// TWBrowse in a real window under the display: scroll position from the order's key number and
// count, keys and page moves at both ends, both painters' colours for current, alternate and
// disabled rows read from the screen, the company list as the update dialog shows it, in-cell
// editing under a record lock, the row tooltip's timers, header actions, column sizing, the
// wheel and the printed list.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/browse_bitmaps.h"
#include "controls/browse_cell_editor.h"
#include "controls/browse_links.h"
#include "controls/twbrowse.h"
#include "kit/testing/capture.h"
#include "kit/testing/counting_sound.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "users/user_look.h"
#include "window/testing/dib_canvas.h"
#include "xbase/area_guard.h"

namespace {

using browse_test::BrowseTest;
using controls::TWBrowse;
using kit::testing::Pump;

class BrowseWindowTest : public BrowseTest {
 protected:
  // The update dialog's company list: a bitmap telling whether the company is done (codes up
  // to `current`), code and name.
  std::shared_ptr<TWBrowse> CompanyList(const std::string& current = "02") {
    const xb::Value done = controls::XLOADBITMAP(nullptr, xb::Value("BMPSIACT"));
    const xb::Value pending = controls::XLOADBITMAP(nullptr, xb::Value("BMPNOACT"));
    controls::BrowseArgs a = HostedArgs(250);
    a.aHeaders = {"#", "Cod.", "Nombre"};
    a.aColSizes = {16, 30, 185};
    a.bLine = [=]() -> controls::Cells {
      const std::string code = Field("Empresa", 1);
      return {code <= current ? done : pending, xb::Value(code), Area("Empresa").FieldGet(2)};
    };
    auto brw = TWBrowse::New(a);
    brw->nLineStyle = users::NLINESTYLE();
    const COLORREF pane = GetSysColor(users::LCOLORBRW() ? COLOR_BTNFACE : COLOR_WINDOW);
    brw->SetColor(0, pane);
    brw->nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
    brw->nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);
    return brw;
  }

  // A browse of the company list's fields, one column each.
  std::shared_ptr<TWBrowse> FieldBrowse() { return TWBrowse::New(HostedArgs(200)); }

  // A browse of the company table in the host window, 300 pixels wide, in the test font.
  controls::BrowseArgs HostedArgs(int nHeight) {
    controls::BrowseArgs a;
    a.nWidth = 300;
    a.nHeight = nHeight;
    a.lPixel = true;
    a.oWnd = host_.get();
    a.oFont = font_;
    a.cAlias = "Empresa";
    return a;
  }

  void Show(TWBrowse& brw) { browse_test::ShowBrowse(brw); }
  void Key(TWBrowse& brw, WPARAM vk) {
    SendMessageA(brw.hWnd, WM_KEYDOWN, vk, 0);
    UpdateWindow(brw.hWnd);
  }
  static int ThumbPos(HWND h) {
    SCROLLINFO si{sizeof(si), SIF_ALL};
    GetScrollInfo(h, SB_VERT, &si);
    return si.nPos;
  }
  static int ThumbMax(HWND h) {
    SCROLLINFO si{sizeof(si), SIF_ALL};
    GetScrollInfo(h, SB_VERT, &si);
    return si.nMax;
  }
  std::string Code() { return Field("Empresa", 1); }
  // The screen colour of a data row at x (client coordinates).
  static COLORREF RowColour(TWBrowse& brw, int nRow, int x) {
    const kit::testing::Pixels p = kit::testing::CaptureClient(brw.hWnd);
    const int h = brw.nHRow();
    return p.At(x, h * nRow + h / 2);
  }

  std::shared_ptr<kit::TFont> font_ = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12});
  window::testing::HostWindow host_{browse_test::kHostArgs};
};

TEST_F(BrowseWindowTest, RowCountAndScrollPositionComeFromTheKeyNumberAndCount) {
  MakeCompanies(browse_test::CompanyNames(40));
  auto brw = CompanyList();
  Show(*brw);
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  EXPECT_EQ(brw->nRowCount(), rc.bottom / brw->nHRow() - 1);
  EXPECT_EQ(brw->nLen, 40);
  EXPECT_EQ(ThumbMax(brw->hWnd), 40);
  EXPECT_EQ(ThumbPos(brw->hWnd), 1);
  for (int i = 0; i < 5; ++i) Key(*brw, VK_DOWN);
  EXPECT_EQ(Code(), "06");
  EXPECT_EQ(ThumbPos(brw->hWnd), 6);
  EXPECT_EQ(ThumbPos(brw->hWnd), static_cast<int>(xb::OrderKeyNo(Area("Empresa"))));
  Key(*brw, VK_NEXT);
  EXPECT_EQ(ThumbPos(brw->hWnd), static_cast<int>(xb::OrderKeyNo(Area("Empresa"))));
  Key(*brw, VK_END);
  EXPECT_EQ(Code(), "40");
  EXPECT_EQ(ThumbPos(brw->hWnd), 40);
  EXPECT_EQ(brw->nRowPos, brw->nRowCount());
  Key(*brw, VK_HOME);
  EXPECT_EQ(ThumbPos(brw->hWnd), 1);
  EXPECT_EQ(Code(), "01");
}

TEST_F(BrowseWindowTest, TheUsersListLookOrTheClassicLook) {
  MakeCompanies(browse_test::CompanyNames(3));
  users::UserLook look;
  look.nLineStyle = 4;
  look.nHLine = 2;
  look.nClrPRow2 = RGB(1, 2, 3);
  users::LoadUserLook(look);
  auto listed = FieldBrowse();
  EXPECT_EQ(listed->nLineStyle, 4);
  EXPECT_EQ(listed->nHLine, 2);
  EXPECT_EQ(listed->nClrPRow2, RGB(1, 2, 3));
  EXPECT_TRUE(listed->lAlterClr);
  // No line colour in the user's look: the look's own grid line, not black.
  EXPECT_EQ(listed->nClrLine(), GetSysColor(COLOR_BTNSHADOW));
  look.nXClrLine = RGB(9, 8, 7);
  users::LoadUserLook(look);
  EXPECT_EQ(FieldBrowse()->nClrLine(), RGB(9, 8, 7));
  look.lClassic = true;
  users::LoadUserLook(look);
  auto classic = FieldBrowse();
  users::ClearUserLook();
  EXPECT_EQ(classic->nLineStyle, 3);
  EXPECT_FALSE(classic->lAlterClr);
  EXPECT_EQ(classic->nHLine, 0);
  EXPECT_EQ(classic->nClrLine(), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(classic->PaneColour(2), GetSysColor(COLOR_BTNFACE));
}

// The classic look paints no empty rows: rows that left the source are cleared all the same.
TEST_F(BrowseWindowTest, ClassicLookClearsRowsThatLeftTheSource) {
  MakeCompanies(browse_test::CompanyNames(6));
  users::UserLook look;
  look.lClassic = true;
  users::LoadUserLook(look);
  auto brw = FieldBrowse();
  users::ClearUserLook();
  ASSERT_EQ(brw->nLineStyle, 3);
  Show(*brw);
  const int h = brw->nHRow();
  const auto textPixels = [&](int nRow) {
    const kit::testing::Pixels p = kit::testing::CaptureClient(brw->hWnd);
    int n = 0;
    for (int y = h * nRow + 2; y < h * (nRow + 1) - 1; ++y) {
      for (int x = 2; x < p.width - 2; ++x) n += p.At(x, y) == brw->nxClrText ? 1 : 0;
    }
    return n;
  };
  ASSERT_GT(textPixels(5), 0);  // "Empresa 5" is on row 5
  brw->SetFilter("CODEMP", xb::Value("01"), xb::Value("02"));
  Show(*brw);
  EXPECT_GT(textPixels(2), 0);
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(textPixels(row), 0) << "row " << row;
}

TEST_F(BrowseWindowTest, ScrollBarThumbAndArrowsMoveTheRows) {
  MakeCompanies(browse_test::CompanyNames(40));
  auto brw = CompanyList();
  Show(*brw);
  SendMessageA(brw->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
  EXPECT_EQ(Code(), "20");
  EXPECT_EQ(ThumbPos(brw->hWnd), 20);
  SendMessageA(brw->hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(Code(), "21");
  SendMessageA(brw->hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
  EXPECT_EQ(Code(), "40");
  EXPECT_EQ(brw->nRowPos, brw->nRowCount());
  SendMessageA(brw->hWnd, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_EQ(Code(), "01");
  // The browse wants every key while enabled, none while disabled.
  EXPECT_EQ(SendMessageA(brw->hWnd, WM_GETDLGCODE, VK_DOWN, 0), DLGC_WANTALLKEYS);
  EnableWindow(brw->hWnd, FALSE);
  EXPECT_EQ(SendMessageA(brw->hWnd, WM_GETDLGCODE, VK_DOWN, 0), 0);
}

TEST_F(BrowseWindowTest, NavigationKeysAndPageMovesAtBothEnds) {
  MakeCompanies(browse_test::CompanyNames(15));
  auto brw = CompanyList();
  Show(*brw);
  const int rows = brw->nRowCount();
  ASSERT_GT(rows, 3);
  ASSERT_LT(rows, 15);
  Key(*brw, VK_UP);
  Key(*brw, VK_PRIOR);
  EXPECT_EQ(Code(), "01");
  EXPECT_EQ(brw->nRowPos, 1);
  Key(*brw, VK_NEXT);
  EXPECT_EQ(Code(), std::string(rows + 1 < 10 ? "0" : "") + std::to_string(rows + 1));
  Key(*brw, VK_NEXT);
  EXPECT_EQ(Code(), "15");
  Key(*brw, VK_DOWN);
  Key(*brw, VK_NEXT);
  EXPECT_EQ(Code(), "15");
  // A page up from the bottom: the painting puts the row where its record is on the screen.
  Key(*brw, VK_END);
  Key(*brw, VK_PRIOR);
  Pump();
  const int expected = 15 - rows;
  EXPECT_EQ(std::stoi(Code()), expected);
  EXPECT_EQ(brw->nRowPos, std::min(expected, rows));
  Key(*brw, VK_PRIOR);
  Key(*brw, VK_PRIOR);
  EXPECT_EQ(Code(), "01");
  EXPECT_EQ(brw->nRowPos, 1);
  Key(*brw, VK_UP);
  EXPECT_EQ(Code(), "01");
}

TEST_F(BrowseWindowTest, ClassicPainterColoursCurrentAndAlternateRows) {
  MakeCompanies(browse_test::CompanyNames(8));
  auto brw = CompanyList();
  Show(*brw);
  kit::testing::ShotOnFailure shot(brw->hWnd, "browse-classic");
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  const int x = rc.right - 8;  // right of every text
  EXPECT_EQ(RowColour(*brw, 1, x), brw->nClrBackFocus);
  EXPECT_EQ(RowColour(*brw, 2, x), brw->PaneColour(2));
  EXPECT_EQ(RowColour(*brw, 3, x), brw->PaneColour(3));
  EXPECT_NE(brw->PaneColour(2), brw->PaneColour(3));
  // Moving down keeps each record's colour: record 2 is now current, record 3 keeps its pane.
  const COLORREF third = RowColour(*brw, 3, x);
  Key(*brw, VK_DOWN);
  EXPECT_EQ(RowColour(*brw, 2, x), brw->nClrBackFocus);
  EXPECT_EQ(RowColour(*brw, 3, x), third);
  // Without the focus the current row turns grey.
  ::SetFocus(nullptr);  // the host would hand its focus back to the browse
  Pump();
  EXPECT_EQ(RowColour(*brw, 2, x), brw->nClrBackFocusNoFocused);
}

TEST_F(BrowseWindowTest, Look2007PainterColoursCurrentAndOtherRows) {
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return true; });
  MakeCompanies(browse_test::CompanyNames(8));
  auto brw = CompanyList();
  Show(*brw);
  kit::testing::ShotOnFailure shot(brw->hWnd, "browse-2007");
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  const int x = rc.right - 8;
  const int h = brw->nHRow();
  EXPECT_EQ(kit::testing::CaptureClient(brw->hWnd).At(x, h / 2), 14872561u);  // the header
  EXPECT_EQ(RowColour(*brw, 1, x), brw->nClrBackFocus);  // no colour scheme: not by product
  EXPECT_EQ(RowColour(*brw, 2, x), 16777215u);
  EXPECT_EQ(RowColour(*brw, 3, x), 16777215u);
  ASSERT_GT(brw->nRowCount(), 8);
  EXPECT_EQ(RowColour(*brw, brw->nRowCount(), x), 16777215u);  // below the data
  const auto scheme = controls::ACTIVATECOLOR(6915072);
  Show(*brw);
  EXPECT_EQ(RowColour(*brw, 1, x), scheme->nClrTPane2());
  ::SetFocus(nullptr);  // the host would hand its focus back to the browse
  Pump();
  EXPECT_EQ(RowColour(*brw, 1, x), scheme->nClrTPane1());
}

// What the browse asked of the desktop while disabled and enabled.
struct RecordingDesktop : controls::ButtonBarLink, controls::DesktopTabsLink {
  void DisableBar(window::TWindow&) override { calls.push_back("bar off"); }
  void EnableBar(window::TWindow&) override { calls.push_back("bar on"); }
  void SetTabEnabled(const std::string& title, bool on) override {
    calls.push_back(title + (on ? " on" : " off"));
  }
  std::vector<std::string> calls;
};

TEST_F(BrowseWindowTest, DisabledBrowseShowsItsFrozenPicture) {
  MakeCompanies(browse_test::CompanyNames(30));
  auto brw = CompanyList();
  Show(*brw);
  RecordingDesktop desktop;
  kit::ScopedOverride<controls::ButtonBarLink> bar(desktop);
  kit::ScopedOverride<controls::DesktopTabsLink> tabs(desktop);
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  const int x = rc.right - 8;
  EXPECT_EQ(brw->Desactivar(), 0);
  EXPECT_TRUE(brw->lDesactivado);
  EXPECT_FALSE(IsWindowEnabled(brw->hWnd));
  EXPECT_FALSE(IsWindowEnabled(host_->hWnd));
  EXPECT_EQ(desktop.calls, (std::vector<std::string>{"bar off", "Empresas off"}));
  const COLORREF before = RowColour(*brw, 1, x);
  const COLORREF second = RowColour(*brw, 2, x);
  // The rows change underneath: the picture stays, for line moves too.
  brw->GoDown();
  brw->GoDown();
  EXPECT_EQ(Code(), "03");
  EXPECT_EQ(RowColour(*brw, 1, x), before);
  EXPECT_EQ(RowColour(*brw, 2, x), second);
  const int rows = brw->nRowCount();
  for (int i = 0; i < rows; ++i) brw->GoDown();  // past the last screen row: a scroll
  EXPECT_EQ(RowColour(*brw, 1, x), before);
  EXPECT_EQ(RowColour(*brw, 2, x), second);
  brw->GoBottom();
  brw->Refresh();
  UpdateWindow(brw->hWnd);
  EXPECT_EQ(RowColour(*brw, 1, x), before);
  EXPECT_EQ(brw->Activar(), 0);
  EXPECT_EQ(brw->hDesactivado, nullptr);
  EXPECT_TRUE(IsWindowEnabled(host_->hWnd));
  UpdateWindow(brw->hWnd);
  Pump();
  EXPECT_NE(RowColour(*brw, 1, x), before);  // the current row is now at the bottom
  EXPECT_EQ(desktop.calls.back(), "Empresas on");
}

TEST_F(BrowseWindowTest, PlainDisableGreysTheTextAndLeavesTheOwnerAlone) {
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return true; });
  MakeCompanies({"WWWWWWWWWWWWWWWW"});
  auto brw = CompanyList();
  Show(*brw);
  ::SetFocus(nullptr);  // the host would hand its focus back to the browse
  brw->Disable();       // what the update programs do before their company loop
  brw->Refresh();
  UpdateWindow(brw->hWnd);
  Pump();
  EXPECT_TRUE(IsWindowEnabled(host_->hWnd));
  const kit::testing::Pixels p = kit::testing::CaptureClient(brw->hWnd);
  const int h = brw->nHRow();
  int grey = 0, black = 0;
  for (int y = h; y < 2 * h; ++y) {
    for (int x = 50; x < p.width; ++x) {
      grey += p.At(x, y) == 12632256u ? 1 : 0;
      black += p.At(x, y) == 0u ? 1 : 0;
    }
  }
  EXPECT_GT(grey, 10);
  EXPECT_EQ(black, 0);
}

TEST_F(BrowseWindowTest, CompanyListAsTheUpdateDialogShowsIt) {
  MakeCompanies({"QZ Informática Profesional", "Segunda", "Tercera"});
  auto brw = CompanyList("02");
  Show(*brw);
  EXPECT_EQ(brw->cAlias, "Empresa");
  EXPECT_EQ(brw->nLen, 3);
  EXPECT_EQ(brw->aHeaders, (std::vector<std::string>{"#", "Cod.", "Nombre"}));
  EXPECT_EQ(brw->aColSizes, (std::vector<int>{16, 30, 185}));
  EXPECT_EQ(brw->nLineStyle, 5);
  const auto cells = brw->CurrentCells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_TRUE(controls::IsBitmapDescriptor(cells[0]));
  EXPECT_EQ((*cells[0].AsArray())[3], xb::Value("BMPSIACT"));
  EXPECT_EQ(cells[1], xb::Value("01"));
  EXPECT_EQ(std::string(cells[2].TextOr()).substr(0, 26), "QZ Informática Profesional");
  // A click on the third row makes it current.
  const int h = brw->nHRow();
  SendMessageA(brw->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 3 * h + h / 2));
  SendMessageA(brw->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 3 * h + h / 2));
  EXPECT_EQ(Code(), "03");
  EXPECT_EQ(brw->nRowPos, 3);
  EXPECT_EQ((*brw->CurrentCells()[0].AsArray())[3], xb::Value("BMPNOACT"));
}

// An editor that answers as scripted and notes whether the record was locked meanwhile.
struct ScriptedEditor : controls::CellEditor {
  std::optional<std::string> Edit(const controls::CellEditRequest& r) override {
    asked.push_back(r.cText);
    locked = Area().IsLocked(Area().RecNo());
    return answer;
  }
  static xb::WorkArea& Area() { return *xb::AreaOf("Empresa"); }
  std::optional<std::string> answer;
  std::vector<std::string> asked;
  bool locked = false;
};

TEST_F(BrowseWindowTest, InCellEditWritesBackUnderARecordLock) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = FieldBrowse();  // the fields of the alias, one column each
  Show(*brw);
  EXPECT_EQ(brw->aHeaders, (std::vector<std::string>{"CODEMP", "CNOMBRE"}));
  Key(*brw, VK_DOWN);
  ScriptedEditor editor;
  editor.answer = "Nombre nuevo";
  kit::ScopedOverride<controls::CellEditor> use(editor);
  brw->Edit(2);
  ASSERT_EQ(editor.asked.size(), 1u);
  EXPECT_EQ(editor.asked[0].substr(0, 9), "Empresa 2");
  EXPECT_TRUE(editor.locked);
  EXPECT_EQ(Field("Empresa", 2).substr(0, 12), "Nombre nuevo");
  EXPECT_FALSE(ScriptedEditor::Area().IsLocked(ScriptedEditor::Area().RecNo()));
  // Cancelled: nothing is written.
  editor.answer.reset();
  brw->Edit(2);
  EXPECT_EQ(Field("Empresa", 2).substr(0, 12), "Nombre nuevo");
  // Another holder of the record's lock: the stop box, no edit.
  ASSERT_TRUE(base::LNETUSE(folder_ / "Empresa.dbf", {.alias = "Otra"}));
  Area("Otra").GoTo(Area("Empresa").RecNo());
  ASSERT_TRUE(Area("Otra").RLock());
  editor.answer = "Otro";
  brw->Edit(2);
  EXPECT_EQ(editor.asked.size(), 2u);
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown().back().text, "Record locked!");
  EXPECT_EQ(boxes_.shown().back().title, "Please, try again");
  EXPECT_EQ(Field("Empresa", 2).substr(0, 12), "Nombre nuevo");
}

// Something moves the work area while the editor is open (a repaint of another list over the
// same alias may): the value still goes to the record that was locked for it, and no lock stays.
TEST_F(BrowseWindowTest, InCellEditWritesToTheLockedRecordEvenWhenTheAreaMoved) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = FieldBrowse();
  Show(*brw);
  Key(*brw, VK_DOWN);
  struct MovingEditor : ScriptedEditor {
    std::optional<std::string> Edit(const controls::CellEditRequest& r) override {
      std::optional<std::string> edited = ScriptedEditor::Edit(r);
      Area().GoTo(3);
      return edited;
    }
  } editor;
  editor.answer = "Nombre nuevo";
  kit::ScopedOverride<controls::CellEditor> use(editor);
  brw->Edit(2);
  EXPECT_TRUE(editor.locked);
  xb::WorkArea& area = ScriptedEditor::Area();
  EXPECT_EQ(area.RecNo(), 2u);
  area.GoTo(2);
  EXPECT_EQ(Field("Empresa", 2).substr(0, 12), "Nombre nuevo");
  area.GoTo(3);
  EXPECT_EQ(Field("Empresa", 2).substr(0, 9), "Empresa 3");
  EXPECT_FALSE(area.IsLocked(2));
  EXPECT_FALSE(area.IsLocked(3));
}

// The program ending while the editor is open: the edit is cancelled and the end is handed on
// to the program's own loop.
TEST_F(BrowseWindowTest, InCellEditorHandsOnTheProgramsEnd) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = FieldBrowse();
  Show(*brw);
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  script
      .WaitFor("the editor",
               [&] { return GetFocus() != nullptr && GetParent(GetFocus()) == brw->hWnd; })
      .Chars("Z")
      .Do("the program ends", [] { PostQuitMessage(7); });
  script.Start();
  brw->Edit(2);
  EXPECT_TRUE(script.Finished());
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(Field("Empresa", 2).substr(0, 9), "Empresa 1");
  EXPECT_FALSE(ScriptedEditor::Area().IsLocked(ScriptedEditor::Area().RecNo()));
}

// An empty table has no row to edit: no editor opens, nothing is appended or written.
TEST_F(BrowseWindowTest, InCellEditOfAnEmptyTableOpensNoEditor) {
  MakeCompanies({});
  auto brw = FieldBrowse();
  brw->lAutoEdit = true;
  Show(*brw);
  ScriptedEditor editor;
  editor.answer = "Nada";
  kit::ScopedOverride<controls::CellEditor> use(editor);
  brw->Edit(1);
  const int h = brw->nHRow();
  SendMessageA(brw->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, h + h / 2));
  EXPECT_TRUE(editor.asked.empty());
  EXPECT_EQ(ScriptedEditor::Area().RecCount(), 0u);
  EXPECT_TRUE(boxes_.shown().empty());
}

// The production editor: a TGet over the cell; Enter stores what was typed, Escape nothing.
TEST_F(BrowseWindowTest, InCellEditorIsAGetOverTheCell) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = FieldBrowse();
  Show(*brw);
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  const auto editing = [&] {
    char cls[32] = {};
    GetClassNameA(GetFocus(), cls, sizeof cls);
    return GetParent(GetFocus()) == brw->hWnd && std::string(cls) == "Edit";
  };
  {
    kit::testing::Script script;
    script.WaitFor("the editor", editing).Key(VK_HOME).Chars("Z").Key(VK_RETURN);
    script.Start();
    brw->Edit(2);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(Field("Empresa", 2).substr(0, 1), "Z");
  EXPECT_EQ(GetFocus(), brw->hWnd);
  {
    kit::testing::Script script;
    script.WaitFor("the editor", editing).Key(VK_HOME).Chars("Q").Key(VK_ESCAPE);
    script.Start();
    brw->Edit(2);
  }
  EXPECT_EQ(Field("Empresa", 2).substr(0, 1), "Z");
  EXPECT_FALSE(watchdog.Fired());
}

TEST_F(BrowseWindowTest, EditColHandsTheValueToItsPostEdit) {
  MakeCompanies(browse_test::CompanyNames(2));
  auto brw = CompanyList();
  Show(*brw);
  ScriptedEditor editor;
  kit::ScopedOverride<controls::CellEditor> use(editor);
  std::vector<std::pair<xb::Value, int>> posted;
  const auto post = [&](const xb::Value& v, int key) { posted.emplace_back(v, key); };
  editor.answer = ".F.";
  EXPECT_FALSE(brw->EditCol(2, xb::Value(true), "", post));
  EXPECT_EQ(editor.asked.back(), ".T.");
  editor.answer.reset();
  brw->EditCol(3, xb::Value("abc"), "", post);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], std::make_pair(xb::Value(false), int{VK_RETURN}));
  EXPECT_EQ(posted[1], std::make_pair(xb::Value(), int{VK_ESCAPE}));
}

TEST_F(BrowseWindowTest, IconViewFindsTheIconUnderAPoint) {
  MakeCompanies(browse_test::CompanyNames(6));
  auto brw = CompanyList();
  brw->lIconView = true;
  Show(*brw);
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  const int perLine = rc.right / 50;
  const struct {
    int row, col, icon;
  } cases[] = {{20, 20, 1}, {20, 70, 2}, {70, 20, perLine + 1},
               {20, 5, 0},  {20, 48, 0}, {5, 20, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(brw->nAtIcon(c.row, c.col), c.icon) << c.row << "," << c.col;
  }
  EXPECT_EQ(Code(), "01");  // drawing the icons moved through the records and back
}

// One labelled icon per record of the source from the current one on; an empty range shows
// none (no icon for the position past its end).
TEST_F(BrowseWindowTest, IconViewDrawsOneIconPerRecordAndNoneForAnEmptyRange) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = CompanyList();
  brw->lIconView = true;
  Show(*brw);
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  ASSERT_GE(rc.right / 50, 5);
  // The cells of the first line whose label band shows the label pane (RGB 0,0,128).
  const auto labelled = [&] {
    window::testing::DibCanvas canvas(rc.right, rc.bottom, RGB(255, 0, 255));
    brw->DrawIcons(canvas.hDC);
    int cells = 0;
    for (int cell = 0; cell < 5; ++cell) {
      bool navy = false;
      for (int y = 43; y < 56 && !navy; ++y) {
        for (int x = 10 + 50 * cell; x < 60 + 50 * cell && !navy; ++x) {
          navy = canvas.At(x, y) == RGB(0, 0, 128);
        }
      }
      cells += navy ? 1 : 0;
    }
    return cells;
  };
  EXPECT_EQ(labelled(), 3);
  EXPECT_EQ(Code(), "01");
  brw->SetFilter("CODEMP", xb::Value("99"));
  EXPECT_EQ(brw->nLen, 0);
  EXPECT_EQ(labelled(), 0);
}

TEST_F(BrowseWindowTest, RowTooltipOpensAfterASecondAndCloses) {
  MakeCompanies(browse_test::CompanyNames(10));
  auto brw = CompanyList();
  Show(*brw);
  ASSERT_TRUE(brw->oTooltipEx);
  EXPECT_EQ(brw->oTooltipEx->GetText(), "INFORMACIONEXTENDIDA");
  int filled = 0;
  brw->bTooltipEx = [&](TWBrowse&) { ++filled; };
  brw->ActivateInfoExt(true);
  Key(*brw, VK_DOWN);
  EXPECT_TRUE(brw->ToolTipOpening());
  EXPECT_FALSE(brw->oTooltipEx->IsShown());
  Pump(500);
  Key(*brw, VK_DOWN);  // a second move starts the second anew
  Pump(700);
  EXPECT_FALSE(brw->oTooltipEx->IsShown());
  Pump(600);
  EXPECT_TRUE(brw->oTooltipEx->IsShown());
  EXPECT_EQ(filled, 1);
  EXPECT_FALSE(brw->ToolTipOpening());
  EXPECT_TRUE(brw->ToolTipClosing());
  // Just under the current row.
  RECT tip{};
  GetWindowRect(brw->oTooltipEx->hWnd, &tip);
  POINT at{2, brw->nHRow() * (brw->nRowPos + 1) + 3};
  ClientToScreen(brw->hWnd, &at);
  EXPECT_EQ(tip.top, at.y);
  brw->FinToolTip();
  EXPECT_FALSE(brw->oTooltipEx->IsShown());
  EXPECT_FALSE(brw->ToolTipClosing());
  brw->ActivateInfoExt(false);
  Key(*brw, VK_DOWN);
  EXPECT_FALSE(brw->ToolTipOpening());
}

TEST_F(BrowseWindowTest, TooltipLeavesTheToolListWhenHiddenOnlyWhenShown) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = CompanyList();
  Show(*brw);
  auto& tip = *brw->oTooltipEx;
  brw->SetToolTipEx("TIPEMPRESA", 220, 90);
  EXPECT_TRUE(brw->lTooltip);
  tip.Hide();  // not shown: nothing happens
  EXPECT_TRUE(controls::ToolWindows().empty());
  tip.Show(100, 100);
  EXPECT_EQ(controls::ToolWindows().size(), 1u);
  RECT rc{};
  GetWindowRect(tip.hWnd, &rc);
  EXPECT_EQ(rc.right - rc.left, 223);
  EXPECT_EQ(rc.bottom - rc.top, 93);
  tip.Hide();
  EXPECT_TRUE(controls::ToolWindows().empty());
  EXPECT_FALSE(tip.IsShown());
  EXPECT_TRUE(IsWindow(tip.hWnd));  // hidden, never ended
}

TEST_F(BrowseWindowTest, HeaderActionsColumnSizingAndTheWheel) {
  MakeCompanies(browse_test::CompanyNames(10));
  auto brw = CompanyList();
  std::vector<int> clicked;
  brw->aActions = {{}, [&](TWBrowse&, int row, int col) { clicked = {row, col}; }};
  Show(*brw);
  kit::testing::CountingSound sound;
  kit::ScopedOverride<kit::Sound> quiet(sound);
  const int h = brw->nHRow();
  SendMessageA(brw->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, h / 2));
  SendMessageA(brw->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(30, h / 2));
  EXPECT_EQ(clicked, (std::vector<int>{0, 2}));
  ASSERT_EQ(sound.tones().size(), 1u);
  EXPECT_EQ(sound.tones()[0].frequency, 10000);
  SendMessageA(brw->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, h / 2));  // no action
  EXPECT_EQ(sound.beeps().size(), 1u);
  // Dragging the border of column 3 (x = 231) far left stops at its left edge + 5.
  SendMessageA(brw->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(231, h / 2));
  EXPECT_TRUE(brw->lCaptured);
  SendMessageA(brw->hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, h / 2));
  SendMessageA(brw->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(10, h / 2));
  EXPECT_FALSE(brw->lCaptured);
  EXPECT_EQ(brw->aColSizes[2], 5);
  // The wheel: rows above the lowest fifth, columns within it.
  brw->Wheel(-120, 2 * h);
  EXPECT_EQ(Code(), "02");
  brw->Wheel(120, 2 * h);
  EXPECT_EQ(Code(), "01");
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  brw->Wheel(-120, rc.bottom - 2);
  EXPECT_EQ(brw->nColAct, 2);
  EXPECT_EQ(Code(), "01");
}

// Page moves of the horizontal bar go at least one column, also over columns wider than the
// browse; over narrow ones they go a screenful and stop at both ends.
TEST_F(BrowseWindowTest, HorizontalPageMovesGoAtLeastOneColumn) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = FieldBrowse();
  Show(*brw);
  const auto page = [&](int code) {
    SendMessageA(brw->hWnd, WM_HSCROLL, MAKEWPARAM(code, 0), 0);
    return brw->nColPos;
  };
  brw->SetCols(
      {[] { return xb::Value("a"); }, [] { return xb::Value("b"); }, [] { return xb::Value("c"); }},
      std::vector<std::string>{"A", "B", "C"}, std::vector<int>{400, 400, 400});
  EXPECT_EQ(page(SB_PAGERIGHT), 2);
  EXPECT_EQ(page(SB_PAGERIGHT), 3);
  EXPECT_EQ(page(SB_PAGERIGHT), 3);
  EXPECT_EQ(page(SB_PAGELEFT), 2);
  EXPECT_EQ(brw->nColAct, 2);
  EXPECT_EQ(page(SB_PAGELEFT), 1);
  EXPECT_EQ(page(SB_PAGELEFT), 1);
  std::vector<std::function<xb::Value()>> narrow(10, [] { return xb::Value("x"); });
  brw->SetCols(narrow, std::vector<std::string>(10, "N"), std::vector<int>(10, 100));
  RECT rc{};
  GetClientRect(brw->hWnd, &rc);
  const int inSight = rc.right / 100;  // whole columns in sight
  ASSERT_GE(inSight, 2);
  EXPECT_EQ(page(SB_PAGERIGHT), 1 + inSight);
  EXPECT_EQ(page(SB_PAGELEFT), 2);  // the old first column stays in sight at the right
  EXPECT_EQ(page(SB_PAGELEFT), 1);
  EXPECT_EQ(page(SB_RIGHT), 10);
  EXPECT_EQ(page(SB_PAGELEFT), 10 - inSight + 1);
}

// The horizontal bar shows only while the columns are wider than the list; the rows take back
// its height when it goes.
TEST_F(BrowseWindowTest, HorizontalBarOnlyWhileTheColumnsAreWiderThanTheList) {
  MakeCompanies(browse_test::CompanyNames(30));
  auto brw = FieldBrowse();
  const auto widths = [&](int width) {
    brw->SetCols({[] { return xb::Value("a"); }, [] { return xb::Value("b"); },
                  [] { return xb::Value("c"); }},
                 std::vector<std::string>{"A", "B", "C"}, std::vector<int>(3, width));
    brw->Refresh();
    UpdateWindow(brw->hWnd);
    Pump();
    return (GetWindowLongA(brw->hWnd, GWL_STYLE) & WS_HSCROLL) != 0;
  };
  const auto height = [&] {
    RECT rc{};
    GetClientRect(brw->hWnd, &rc);
    return rc.bottom;
  };
  Show(*brw);
  EXPECT_FALSE(widths(50)) << "150 pixels in a list of 300";
  const int rows = height();
  EXPECT_TRUE(widths(150)) << "450 pixels";
  EXPECT_LT(height(), rows);
  EXPECT_EQ(brw->nColPos, 1);
  EXPECT_EQ(SendMessageA(brw->hWnd, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0), 0);
  EXPECT_GT(brw->nColPos, 1);
  EXPECT_FALSE(widths(60));
  EXPECT_EQ(height(), rows) << "the rows take the bar's height back";
  EXPECT_TRUE(widths(150)) << "and back, after the bar was gone";
}

// The vertical thumb follows the current row when the table moves underneath and the list is
// only refreshed (as the update programs do), in an order and in the table's own order.
TEST_F(BrowseWindowTest, VerticalThumbFollowsARowMovedUnderneath) {
  MakeCompanies(browse_test::CompanyNames(40));
  auto brw = CompanyList();
  Show(*brw);
  xb::WorkArea& area = Area("Empresa");
  const auto moved = [&](int64_t n) {
    area.Skip(n);
    brw->Refresh();
    UpdateWindow(brw->hWnd);
    return ThumbPos(brw->hWnd);
  };
  EXPECT_EQ(moved(2), 3);
  EXPECT_EQ(moved(10), 13);
  ASSERT_TRUE(xb::OrderSetFocus(area, 0));
  area.GoTo(30);
  EXPECT_EQ(moved(-5), 25);
}

// The print layer as a test sees it: the report it was handed and the rows it printed.
struct RecordingReport : controls::ReportLink {
  bool Run(const controls::BrowseReport& r) override {
    report = r;
    int64_t lines = 0;
    r.bGoTop();
    whileAtStart = r.bWhile(0);
    do {
      std::vector<std::string> row;
      for (const auto& column : r.aColumns) row.push_back(column.bText());
      rows.push_back(row);
      ++lines;
    } while (r.bSkip() == 1 && r.bWhile(lines));
    return true;
  }
  controls::BrowseReport report;
  bool whileAtStart = false;
  std::vector<std::vector<std::string>> rows;
};

TEST_F(BrowseWindowTest, ReportHandsThePrintLayerOneColumnPerCell) {
  MakeCompanies(browse_test::CompanyNames(4));
  auto brw = CompanyList();
  brw->aColSizes = {16, 30, 185};
  brw->bLine = [] {
    return controls::Cells{xb::Value(1), xb::Value("a"), xb::Value("b"), xb::Value("c"),
                           xb::Value(true)};
  };
  Show(*brw);
  Key(*brw, VK_DOWN);
  RecordingReport printer;
  kit::ScopedOverride<controls::ReportLink> use(printer);
  EXPECT_TRUE(brw->Report());
  EXPECT_EQ(printer.report.cTitle, "Empresas");
  EXPECT_EQ(printer.report.cName, "Impresión");
  EXPECT_EQ(printer.report.cFooterText, "Qelb QZ - Página");
  EXPECT_EQ(printer.report.cHeaderLine.substr(0, 7), "Fecha: ");
  ASSERT_EQ(printer.report.aColumns.size(), 5u);
  EXPECT_EQ(printer.report.aColumns[3].cHeader, " ");
  EXPECT_EQ(printer.report.aColumns[3].nWidth, printer.report.aColumns[4].nWidth);
  EXPECT_GT(printer.report.aColumns[3].nWidth, printer.report.aColumns[1].nWidth);
  EXPECT_EQ(printer.rows.size(), 4u);
  EXPECT_TRUE(printer.whileAtStart);
  EXPECT_EQ(printer.rows[0][0], " ");  // numbers print blank
  EXPECT_EQ(printer.rows[0][4], ".T.");
  EXPECT_EQ(Code(), "02");  // the record is back
  // An empty range has no row to print: the condition fails before the first line.
  brw->SetFilter("CODEMP", xb::Value("99"));
  EXPECT_TRUE(brw->Report());
  EXPECT_FALSE(printer.whileAtStart);
}

}  // namespace

// The column browses' editors for real: the borderless popup dialog over the cell driven from
// inside its loop (accepted, cancelled, Yes/No drop-down, the lookup button, Down in a TGet2),
// the memo editor, and the editing browse's trigger and move rules.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/cell_paint.h"
#include "controls/column_editor.h"
#include "controls/tget2.h"
#include "controls/tqzbrowse.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"

namespace {

using browse_test::BrowseTest;
using controls::TCBrowse;
using controls::TQZBrowse;
using kit::testing::Pump;
using kit::testing::Script;
using kit::testing::Watchdog;
using stock::TCColumn;

// The child windows of a dialog with a window class.
std::vector<HWND> ChildrenOf(HWND hDlg, const char* cClass) {
  std::vector<HWND> found;
  // Walks the direct children only, in Z order, and compares class names without regard to case.
  // No match gives an empty vector, which callers test before indexing.
  for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(h, name, sizeof name);
    if (_stricmp(name, cClass) == 0) found.push_back(h);
  }
  return found;
}

// Holds what the editor tests share: a host window, a font that decides the row height, and a
// watchdog, because the editors run modal loops that a stalled script would never end. The tests
// start a script first and then trigger the edit; the triggering call returns only when the dialog
// has closed, so results are checked after it.
class ColumnEditorTest : public BrowseTest {
 protected:
  template <typename Browse>
  std::shared_ptr<Browse> Make(const std::string& alias) {
    controls::BrowseArgs a = browse_test::PixelBrowseArgs(host_.get(), font_, 320, 160);
    // An empty alias leaves the arguments' alias alone; the tests that pass one attach an array
    // with SetArray instead.
    if (!alias.empty()) a.cAlias = alias;
    return Browse::New(a, true);
  }
  // An editable column of a field.
  std::shared_ptr<TCColumn> FieldColumn(const std::string& alias, int pos, int width) {
    auto col = browse_test::FieldColumn(alias, pos, width);
    // The shared helper's column is made editable here, since these tests need the browse to open
    // an editor on it.
    col->lEdit = true;
    return col;
  }
  void Show(TCBrowse& brw) { browse_test::ShowBrowse(brw); }

  std::shared_ptr<kit::TFont> font_ = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12});
  window::testing::HostWindow host_{browse_test::kHostArgs};
  Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(ColumnEditorTest, TheCellDialogAcceptsWithEnterAndCancelsWithEscape) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = Make<TCBrowse>("Empresa");
  brw->AddColumn(FieldColumn("Empresa", 1, 50));
  auto name = brw->AddColumn(FieldColumn("Empresa", 2, 200));
  name->nEditMove = 2;
  Show(*brw);
  // Columns count from 1, so this is the name column, and Enter on the browse will edit it.
  brw->nCell = 2;
  RECT placed{};
  std::string shownClass;
  Script accept;
  // The steps run inside the dialog's own loop. Position and class must be taken there, because
  // the window is gone once the edit returns.
  accept.WaitForDialog("")
      .Do("look at the editor",
          [&] {
            GetWindowRect(accept.Target(), &placed);
            shownClass = ChildrenOf(accept.Target(), "Edit").empty() ? "" : "Edit";
          })
      .Key(VK_HOME)
      .Chars("X")
      .Key(VK_RETURN);
  accept.Start();
  // Blocks until the script's Enter closes the editor, so the script has to be started before
  // this.
  SendMessageA(brw->hWnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(accept.Finished());
  EXPECT_EQ(shownClass, "Edit");
  // Over the cell: column 2 begins 50 pixels in, row 1 one row down.
  RECT win{};
  GetWindowRect(brw->hWnd, &win);
  const int h = controls::TCROWHEIGHT(brw->hWnd, nullptr, font_->hFont(), 0);
  // 50 pixels of the first column plus 1; the top below is likewise one header row plus 1.
  EXPECT_EQ(placed.left, win.left + 51);
  EXPECT_EQ(placed.top, win.top + h + 1);
  EXPECT_EQ(placed.bottom - placed.top, h);
  // Goes to the edited record explicitly, so the check does not depend on where the edit left the
  // work area.
  Area("Empresa").GoTo(1);
  // Home and X turn \"Empresa 1\" into \"Xmpresa 1\": the field overtypes, as inserting would give
  // \"XEmpresa \". Only the first 9 characters are compared, leaving out what follows in the
  // field.
  EXPECT_EQ(Field("Empresa", 2).substr(0, 9), "Xmpresa 1");
  // Escape: nothing stored.
  Area("Empresa").GoTo(2);
  Script cancel;
  cancel.WaitForDialog("").Chars("ZZ").Key(VK_ESCAPE);
  cancel.Start();
  // Opens the editor directly on column 2, without the key message; it too returns only after the
  // dialog is closed.
  brw->EditCell(2);
  EXPECT_TRUE(cancel.Finished());
  EXPECT_EQ(Field("Empresa", 2).substr(0, 9), "Empresa 2");
}

TEST_F(ColumnEditorTest, DownInTheEditingBrowsesFieldStoresAndMovesDown) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = Make<TQZBrowse>("Empresa");
  brw->AddColumn(FieldColumn("Empresa", 1, 50));
  auto name = brw->AddColumn(FieldColumn("Empresa", 2, 200));
  name->nEditMove = 2;
  Show(*brw);
  brw->nCell = 2;
  Script script;
  // Down takes the place of Enter here: it has to end the edit, store the text and move on.
  script.WaitForDialog("").Key(VK_HOME).Chars("Y").Key(VK_DOWN);
  script.Start();
  SendMessageA(brw->hWnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(script.Finished());
  // The work area and the highlighted row must agree after the move; either one alone could be
  // right while the other stayed behind.
  EXPECT_EQ(Area("Empresa").RecNo(), 2u);
  EXPECT_EQ(brw->nRowPos, 2);
  Area("Empresa").GoTo(1);
  EXPECT_EQ(Field("Empresa", 2).substr(0, 9), "Ympresa 1");
}

TEST_F(ColumnEditorTest, ALogicalCellOffersSiAndNoAndStoresTrueForSi) {
  auto brw = Make<TQZBrowse>("");
  // The array is shared by the browse, both column blocks and the test, so the stored value can be
  // read back after the edit.
  auto flags = std::make_shared<xb::Array>(xb::Array{xb::Value(false)});
  brw->SetArray(flags);
  auto col = TCColumn::New({.cHeading = "Activo", .nWidth = 80});
  col->bData = [flags] { return (*flags)[0]; };
  // Accepting the editor writes through this block; without it the last check would have nothing
  // to see.
  col->bAssign = [flags](const xb::Value& v) { (*flags)[0] = v; };
  col->lEdit = true;
  brw->AddColumn(col);
  Show(*brw);
  std::vector<std::string> items;
  Script script;
  script.WaitForDialog("")
      .Do("choose Si",
          [&] {
            const auto combos = ChildrenOf(script.Target(), "ComboBox");
            // A failed assertion leaves only this lambda; the script's later steps are not skipped
            // by it.
            ASSERT_EQ(combos.size(), 1u);
            char text[16] = {};
            for (int i = 0; i < SendMessageA(combos[0], CB_GETCOUNT, 0, 0); ++i) {
              SendMessageA(combos[0], CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
              items.push_back(text);
            }
            // Selecting by message does not send CBN_SELCHANGE, so the dialog is notified by hand,
            // as it would be after a user's choice.
            SendMessageA(combos[0], CB_SETCURSEL, 0, 0);
            SendMessageA(script.Target(), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(combos[0]), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combos[0]));
          })
      .Key(VK_RETURN);
  script.Start();
  SendMessageA(brw->hWnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(script.Finished());
  // The order matters: index 0, chosen above, is \"Si\" and must store true.
  EXPECT_EQ(items, (std::vector<std::string>{"Si", "No"}));
  EXPECT_EQ((*flags)[0], xb::Value(true));
}

TEST_F(ColumnEditorTest, TheLookupButtonRunsTheColumnsLookupWithKey43) {
  auto brw = Make<TQZBrowse>("");
  auto rows = std::make_shared<xb::Array>(xb::Array{xb::Value("abc")});
  brw->SetArray(rows);
  auto col = TCColumn::New({.cHeading = "Cliente", .nWidth = 120});
  col->bData = [rows] { return (*rows)[0]; };
  col->bAssign = [rows](const xb::Value& v) { (*rows)[0] = v; };
  col->lEdit = true;
  std::vector<int> keys;
  void* editorSeen = nullptr;
  // The block only records its key and editor and returns an empty value. It captures locals by
  // reference, so it may run only while this test is running.
  col->bChange = [&](int nKey, const xb::Value&, void* editor) {
    keys.push_back(nKey);
    editorSeen = editor;
    return xb::Value();
  };
  int postGets = 0;
  col->bPostGet = [&](void*) { ++postGets; };
  int lupaWidth = 0, lupaHeight = 0, rimPixels = 0;
  brw->AddColumn(col);
  Show(*brw);
  Script script;
  script.WaitForDialog("")
      .Do("click the magnifier",
          [&] {
            const auto statics = ChildrenOf(script.Target(), "TBITMAP");
            ASSERT_FALSE(statics.empty());
            // A square button of the cell's height less 2.
            RECT rc{};
            GetWindowRect(statics[0], &rc);
            lupaWidth = rc.right - rc.left;
            lupaHeight = rc.bottom - rc.top;
            // The button shows the magnifier: its blue rim.
            UpdateWindow(statics[0]);
            // The loop counts rim-coloured pixels over the whole button, so the check does not
            // depend on where the picture is placed in it.
            HDC hDC = GetDC(statics[0]);
            for (int y = 0; y < lupaHeight; ++y) {
              for (int x = 0; x < lupaWidth; ++x)
                rimPixels += GetPixel(hDC, x, y) == RGB(0, 51, 153);
            }
            ReleaseDC(statics[0], hDC);
            // Press and release at the same point inside the button make up one click.
            SendMessageA(statics[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            SendMessageA(statics[0], WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
          })
      .Key(VK_ESCAPE);
  script.Start();
  SendMessageA(brw->hWnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(script.Finished());
  ASSERT_FALSE(keys.empty());
  // Only the first call is required to carry key 43; later calls are not examined.
  EXPECT_EQ(keys.front(), 43);
  EXPECT_NE(editorSeen, nullptr);
  // The hook runs once for the edit, even though it is cancelled.
  EXPECT_EQ(postGets, 1);
  EXPECT_EQ(lupaWidth, lupaHeight);
  // A lower bound, enough to show that the picture is there without fixing its exact drawing.
  EXPECT_GE(rimPixels, 15);
  // The square is 2 pixels less than a row: with a row of 17 the button would be 15 by 15.
  EXPECT_EQ(lupaWidth, controls::TCROWHEIGHT(brw->hWnd, nullptr, font_->hFont(), 0) - 2);
  EXPECT_EQ((*rows)[0], xb::Value("abc"));  // cancelled
}

TEST_F(ColumnEditorTest, TheMemoEditorAcceptsAndCancels) {
  for (const bool accept : {true, false}) {
    Script script;
    // End puts the caret after \"Nota\", so the typed mark gives \"Nota!\". The dialog is awaited
    // by its title this time.
    script.WaitForDialog("Editing: Notas").Key(VK_END).Chars("!").Do("press a button", [&] {
      // The ampersand is part of the button's window text, so it must be in the search string.
      HWND button =
          FindWindowExA(script.Target(), nullptr, "Button", accept ? "&Aceptar" : "&Cancelar");
      ASSERT_NE(button, nullptr);
      SendMessageA(button, BM_CLICK, 0, 0);
    });
    script.Start();
    const auto text = controls::MEMOEDIT("Nota", "Editing: Notas", host_.get());
    EXPECT_TRUE(script.Finished());
    if (accept) {
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(*text, "Nota!");
    } else {
      // Cancelling returns no value at all, which keeps it distinct from accepting an empty text.
      EXPECT_FALSE(text.has_value());
    }
  }
}

TEST_F(ColumnEditorTest, TheRowEditorMovesTheLookupButtonToTheFocusedFieldAndChecksTheRow) {
  auto brw = Make<TQZBrowse>("");
  brw->SetArray(std::make_shared<xb::Array>(xb::Array{xb::Value(1)}));
  const int widths[] = {60, 80, 100};
  for (int i = 0; i < 3; ++i) {
    auto col = TCColumn::New({.cHeading = "C" + std::to_string(i + 1), .nWidth = widths[i]});
    col->bData = [] { return xb::Value("x"); };
    // The third column is read-only; the last lines of the test check what that does to its field.
    col->lEdit = i != 2;
    brw->AddColumn(col);
  }
  std::vector<int> keys;
  // GetColumn counts from 1 while editors counts from 0: this is the column behind editors[1], and
  // the only one with a lookup.
  brw->GetColumn(2)->bChange = [&](int nKey, const xb::Value&, void*) {
    keys.push_back(nKey);
    return xb::Value();
  };
  Show(*brw);
  bool rowOk = true;  // the first field validates while the focus leaves it
  TQZBrowse::Editors editors;
  // Called back by lEditLine, which passes the list already sized to the columns; this block fills
  // each place with a field.
  auto build = [&](window::TDialog& dlg, TQZBrowse::Editors& list,
                   const std::shared_ptr<kit::TFont>& font) {
    for (size_t i = 0; i < list.size(); ++i) {
      window::GetArgs g;
      g.oWnd = &dlg;
      g.lPixel = true;
      g.nWidth = 20;
      g.oFont = font;
      // Only the first field validates. It reads rowOk by reference, so later script steps can
      // change the verdict while the dialog is open.
      if (i == 0) g.bValid = [&](window::TWindow&) { return rowOk; };
      list[i] = controls::TGet2::New(g);
    }
  };
  RECT dialogRect{}, buttonRect{};
  bool buttonShown = false, stillOpen = false;
  HWND hDlg = nullptr;
  // Looks the button up at each call through hDlg, which the script's first step must have set.
  auto accept = [&] {
    HWND a = FindWindowExA(hDlg, nullptr, "Button", "&A");
    ASSERT_NE(a, nullptr);
    SendMessageA(a, BM_CLICK, 0, 0);
  };
  Script script;
  script.WaitForDialog("")
      .Do("focus the lookup field",
          [&] {
            hDlg = script.Target();
            GetWindowRect(hDlg, &dialogRect);
            ::SetFocus(editors[1]->hWnd);
          })
      .Do("look at its button",
          [&] {
            const auto bitmaps = ChildrenOf(hDlg, "TBITMAP");
            // One button serves the whole row and moves with the focus, so there is a single
            // TBITMAP although three fields exist.
            ASSERT_EQ(bitmaps.size(), 1u);
            buttonShown = IsWindowVisible(bitmaps[0]) != FALSE;
            GetWindowRect(bitmaps[0], &buttonRect);
            SendMessageA(bitmaps[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            SendMessageA(bitmaps[0], WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
          })
      .Do("accept a row that does not validate",
          [&] {
            rowOk = false;
            accept();
          })
      .Do("still open", [&] { stillOpen = IsWindow(hDlg) && IsWindowVisible(hDlg); })
      .Do("accept a valid row", [&] {
        rowOk = true;
        accept();
      });
  script.Start();
  // Runs the dialog to its end. It must return true only for the second acceptance, as the first
  // one is refused by the row check.
  const bool accepted = brw->lEditLine(editors, build);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(buttonShown);
  // The button stands at the second column's left (60 pixels in), square of the row's height.
  EXPECT_EQ(buttonRect.left, dialogRect.left + 61);
  EXPECT_EQ(buttonRect.right - buttonRect.left, buttonRect.bottom - buttonRect.top);
  // Exactly one call: moving the focus and accepting the row do not run the lookup.
  EXPECT_EQ(keys, (std::vector<int>{43}));
  ASSERT_EQ(editors.size(), 3u);
  // The build block set no bWhen, so the row editor added this one for the read-only column;
  // returning false keeps the focus out of the field.
  ASSERT_TRUE(editors[2]->bWhen);
  EXPECT_FALSE(editors[2]->bWhen(*editors[2]));
}

// ---- The editing browse's trigger and move rules ----

struct CountingEditor : controls::ColumnEditor {
  // Stands in for the dialog: it counts the request, notes the layout asked for and answers at
  // once, so no script is needed. An empty answer means the edit was cancelled.
  std::optional<xb::Value> Edit(const controls::ColumnEditRequest& r) override {
    ++asked;
    editingLayout = r.lEditingBrowse;
    return answer;
  }
  std::optional<xb::Value> answer;
  int asked = 0;
  bool editingLayout = false;
};

TEST_F(ColumnEditorTest, EditingBrowseTriggerAndMoveRules) {
  MakeCompanies(browse_test::CompanyNames(4));
  struct Rule {
    const char* what;
    bool table;  // else an array
    bool enter;  // else a double click
    bool when;   // the column's bWhen
    bool accept;
    bool lockedElsewhere;
    int asked, posted;
    bool stored, moved;
  };
  // Each row gives the trigger, the conditions and the expected result. A locked record still asks
  // the editor once but stores nothing, and Enter moves on even so while a double click stays. In
  // an array, a double click stores the value but neither runs bPostEdit nor moves, unlike Enter.
  const Rule rules[] = {
      {"table, Enter, accepted", true, true, true, true, false, 1, 1, true, true},
      {"table, Enter, bWhen false", true, true, false, true, false, 0, 0, false, false},
      {"table, Enter, cancelled", true, true, true, false, false, 1, 0, false, false},
      {"table, Enter, locked", true, true, true, true, true, 1, 0, false, true},
      {"table, double click, accepted", true, false, true, true, false, 1, 1, true, true},
      {"table, double click, locked", true, false, true, true, true, 1, 0, false, false},
      {"array, Enter, accepted", false, true, true, true, false, 1, 1, true, true},
      {"array, double click, accepted", false, false, true, true, false, 1, 0, true, false},
  };
  for (const Rule& r : rules) {
    auto rows = std::make_shared<xb::Array>(xb::Array{xb::Value("a"), xb::Value("b")});
    auto brw = Make<TQZBrowse>(r.table ? "Empresa" : "");
    if (!r.table) brw->SetArray(rows);
    auto col =
        r.table ? FieldColumn("Empresa", 2, 200) : TCColumn::New({.cHeading = "A", .nWidth = 200});
    if (!r.table) {
      // nAt counts from 1, the array from 0. The browse is captured as a plain pointer, since a
      // shared one would make the browse and its column keep each other alive.
      col->bData = [rows, b = brw.get()] { return (*rows)[static_cast<size_t>(b->nAt - 1)]; };
      col->bAssign = [rows, b = brw.get()](const xb::Value& v) {
        (*rows)[static_cast<size_t>(b->nAt - 1)] = v;
      };
      col->lEdit = true;
    }
    col->nEditMove = 2;
    col->bWhen = [&r] { return r.when; };
    int posted = 0;
    col->bPostEdit = [&](const xb::Value&) { ++posted; };
    brw->AddColumn(col);
    // An earlier rule may have left the area on record 2; this must come before Show so that the
    // first row is the one edited.
    Area("Empresa").GoTop();
    Show(*brw);
    CountingEditor editor;
    // Left empty for a cancelled edit; accepted ones all return the same text, which the stored
    // check looks for.
    if (r.accept) editor.answer = xb::Value("Nuevo");
    // Declared after the editor, so the override ends before the editor it points to is destroyed,
    // once per rule.
    kit::ScopedOverride<controls::ColumnEditor> use(editor);
    if (r.lockedElsewhere) {
      // Opens the same table under a second alias and locks record 1 there, so the browse cannot
      // lock the record it is about to store.
      ASSERT_TRUE(base::LNETUSE(folder_ / "Empresa.dbf", {.alias = "Otra"}));
      Area("Otra").GoTo(1);
      ASSERT_TRUE(Area("Otra").RLock());
    }
    const size_t boxesBefore = boxes_.shown().size();
    if (r.enter) {
      SendMessageA(brw->hWnd, WM_KEYDOWN, VK_RETURN, 0);
    } else {
      const int h = controls::TCROWHEIGHT(brw->hWnd, nullptr, font_->hFont(), 0);
      // The point is in the first data row, under the header: with h = 16, y is 24, halfway
      // between 16 and 32.
      SendMessageA(brw->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, h + h / 2));
    }
    EXPECT_EQ(editor.asked, r.asked) << r.what;
    if (r.asked > 0) {
      EXPECT_TRUE(editor.editingLayout) << r.what;
    }
    EXPECT_EQ(posted, r.posted) << r.what;
    EXPECT_EQ(brw->nRowPos, r.moved ? 2 : 1) << r.what;
    // The comma operator goes to record 1 before reading, as the edit may have moved the area on.
    const std::string first = r.table ? (Area("Empresa").GoTo(1), Field("Empresa", 2).substr(0, 5))
                                      : std::string((*rows)[0].TextOr());
    EXPECT_EQ(first == "Nuevo", r.stored) << r.what;
    if (r.lockedElsewhere) {
      ASSERT_EQ(boxes_.shown().size(), boxesBefore + 1) << r.what;
      EXPECT_EQ(boxes_.shown().back().text, "Registro en uso");
      EXPECT_EQ(boxes_.shown().back().title, "Reintente");
      // Ends the second use with its lock, and frees the alias for the next rule that opens it.
      Area("Otra").Close();
    }
    // All rules share one table, so the name is put back under a lock; otherwise a later rule that
    // stores nothing would still find \"Nuevo\".
    if (r.table && r.stored) {
      Area("Empresa").GoTo(1);
      Area("Empresa").RLock(1);
      Area("Empresa").FieldPut(2, xb::Value("Empresa 1"));
      Area("Empresa").Unlock();
    }
    // The host window lives on through the whole test, so each rule removes its own browse from
    // it.
    DestroyWindow(brw->hWnd);
  }
}

}  // namespace

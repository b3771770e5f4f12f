// The planning list window, its bar by access, and the edit, find and delete run as a user would.
#include "tools/planning_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/delete_record.h"
#include "base/process_state.h"
#include "base/testing/base_test.h"
#include "base/views.h"
#include "controls/tmeter.h"
#include "controls/twbrowse.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "menus/tbtnbmp.h"
#include "stock/dialog_classes.h"
#include "tools/planning_tables.h"
#include "window/testing/windows_test.h"
#include "window/twindow.h"
#include "xbase/area_guard.h"
#include "xbase/text_functions.h"

namespace {

using std::chrono::seconds;

// Answers the delete question in place of a user, so that the delete test does not stop at a
// prompt.
class YesToDelete final : public base::DeleteConfirmation {
 public:
  bool Confirm() override { return true; }
};

// Prepares control hooks, dialog classes and the start folder before a list can open. The teardown
// closes the list first, while its window, view and folder are still there, and only then clears
// the rest.
class PlanningWindowTest : public base::testing::BaseTest {
 protected:
  PlanningWindowTest() {
    controls::AddControlClassHooks();
    stock::RegisterDialogClasses();
    base::CPATHSTART(folder_.Folder());
  }
  ~PlanningWindowTest() override {
    tools::ClosePlanningList();
    window::testing::DestroyTableWindows();
    base::ResetViews();
    base::CPATHSTART("");
  }

  // The centre of a day's cell in the edit dialog, in its client pixels.
  static LPARAM CellPoint(HWND dialog, int month, int day) {
    RECT grid{tools::kPlanningGridLeft, tools::kPlanningGridTop,
              tools::kPlanningGridLeft + 31 * tools::kPlanningGridCellWidth,
              tools::kPlanningGridTop + 12 * tools::kPlanningGridCellHeight};
    // The grid's constants are dialog units; MapDialogRect turns them into pixels according to the
    // dialog's font.
    MapDialogRect(dialog, &grid);
    // The grid shares its pixels evenly: the cell's centre in proportion.
    const int x = grid.left + (2 * day - 1) * (grid.right - grid.left) / 62;
    // The centre lies at an odd number of half cells: with a height of 240, month 1 gives 1 * 240
    // / 24 = 10, the middle of a 20-pixel row. Multiplying before dividing keeps the rounding from
    // adding up over the rows.
    const int y = grid.top + (2 * month - 1) * (grid.bottom - grid.top) / 24;
    return MAKELPARAM(x, y);
  }
  static void ClickCell(HWND dialog, int month, int day, bool shift = false) {
    // Shift travels in the message's flags, so the real keyboard state is not touched.
    const WPARAM flags = MK_LBUTTON | (shift ? MK_SHIFT : 0);
    SendMessageA(dialog, WM_LBUTTONDOWN, flags, CellPoint(dialog, month, day));
    // The release no longer carries MK_LBUTTON, as with a real mouse. Both messages are sent, not
    // posted, so the click has been handled when this returns.
    SendMessageA(dialog, WM_LBUTTONUP, flags & ~MK_LBUTTON, CellPoint(dialog, month, day));
  }
  // The colour shown near the top left corner of a day's cell.
  static COLORREF CellPixel(HWND dialog, int month, int day) {
    RECT grid{tools::kPlanningGridLeft, tools::kPlanningGridTop,
              tools::kPlanningGridLeft + 31 * tools::kPlanningGridCellWidth,
              tools::kPlanningGridTop + 12 * tools::kPlanningGridCellHeight};
    MapDialogRect(dialog, &grid);
    // Two pixels in from the corner, to miss the frame and the letter. With a width of 620, day 4
    // starts at 3 * 620 / 31 = 60 and is read at 62.
    const int x = grid.left + (day - 1) * (grid.right - grid.left) / 31 + 2;
    const int y = grid.top + (month - 1) * (grid.bottom - grid.top) / 12 + 2;
    // Reads what is on the window at this moment, so the caller must have the dialog painted
    // first.
    const HDC dc = GetDC(dialog);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(dialog, dc);
    return colour;
  }
  static std::string Field(xb::WorkArea& area, const std::string& name) {
    // Fields come back padded. A month that ends in blanks, such as February, loses them here, so
    // expected values need the same trimming.
    return xb::RTrim(area.FieldGet(area.FieldPos(name)).TextOr());
  }
  static xb::WorkArea& Plannings(const tools::PlanningList& list) {
    return *xb::AreaOf(list.plannings);
  }

  // A new planning through the dialog: the title and year typed, the holiday on 4 January, a
  // range of the user concept H from 10 to 12 March.
  void AddOficina(tools::PlanningList& list) {
    // EditPlanning returns only when its dialog closes, so the script is started before the call
    // and works while the dialog is open. The watchdog limits the wait to 20 seconds if a step
    // never comes about.
    kit::testing::Watchdog watchdog(seconds(20));
    kit::testing::Script script;
    script.WaitForDialog(" Planning")
        .SetText(tools::kPlanningTitle, "Oficina")
        .SetText(tools::kPlanningYear, "2013")
        .Do("a holiday", [&] { ClickCell(script.Target(), 1, 4); })
        .Do("concept H",
            [&] {
              // The index counts from 0, so 5 is the sixth concept, H.
              SendDlgItemMessageA(script.Target(), tools::kPlanningConcepts, LB_SETCURSEL, 5, 0);
            })
        .Do("a range",
            [&] {
              // Shift marks the first corner and the next valid click closes the range. The click
              // on 30 February in between must neither close it nor cancel it.
              ClickCell(script.Target(), 3, 10, true);
              ClickCell(script.Target(), 2, 30);  // 30 February: ignored
              ClickCell(script.Target(), 3, 12);
            })
        .Do("what the user sees",
            [&] {
              // RDW_UPDATENOW has the window painted before the call returns; without it the
              // pixels below could still show the days as they were.
              RedrawWindow(script.Target(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
              seen_holiday_ = CellPixel(script.Target(), 1, 4);
              // 11 March was not clicked itself: it lies between the two corners, so its colour
              // shows that the range was filled. 13 March is the first day after it.
              seen_range_ = CellPixel(script.Target(), 3, 11);
              seen_working_ = CellPixel(script.Target(), 3, 13);
            })
        .Press(tools::kPlanningOk);
    script.Start();
    EXPECT_TRUE(tools::EditPlanning(list, tools::PlanningEditMode::kNew));
    EXPECT_TRUE(script.Finished());
  }

  // CLR_INVALID equals no real colour, so a step that never ran makes the comparisons in the test
  // fail.
  COLORREF seen_holiday_ = CLR_INVALID, seen_range_ = CLR_INVALID, seen_working_ = CLR_INVALID;
};

TEST_F(PlanningWindowTest, TheBarOffersEditingOnlyWithFullAccess) {
  for (const std::string access : {"2", "1"}) {
    auto list = tools::OpenPlanningList(access);
    ASSERT_TRUE(list) << access;
    EXPECT_EQ(list->window->GetText(), " Planning");
    // Its icon, the calendar page: the red band across its top.
    ASSERT_TRUE(list->window->oIcon) << access;
    HDC screen = GetDC(nullptr);
    HDC canvas = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a 1 x 1 monochrome bitmap
    // and anything compatible with it would lose the colours.
    HBITMAP picture = CreateCompatibleBitmap(screen, 32, 32);
    const HGDIOBJ previous = SelectObject(canvas, picture);
    const RECT all{0, 0, 32, 32};
    // A new bitmap's content is undefined, so it is painted white before the icon, whose
    // transparent parts let the background through.
    FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(canvas, 0, 0, list->window->oIcon->hIcon(), 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(canvas, 16, 8), RGB(200, 40, 40)) << access;
    EXPECT_EQ(GetPixel(canvas, 16, 5), RGB(40, 40, 40)) << access;
    // The bitmap has to be out of the context before it can be deleted.
    SelectObject(canvas, previous);
    DeleteObject(picture);
    DeleteDC(canvas);
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(tools::PlanningFilesMissing()) << "the tables were created";
    for (size_t i = 0; i < list->buttons.size(); ++i) {
      // Buttons 0 to 2 are add, modify and delete; from 3 on they are there for either access.
      const bool offered = access == "2" || i >= 3;
      ASSERT_EQ(list->buttons[i] != nullptr, offered) << access << " " << i;
      if (offered) {
        EXPECT_EQ(list->buttons[i]->cToolTipText, tools::kPlanningButtons[i]);
      }
    }
    tools::ClosePlanningList();
  }
}

TEST_F(PlanningWindowTest, TheListComesBackAsThisUserLeftIt) {
  auto list = tools::OpenPlanningList("2");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->browse->aColSizes, (std::vector<int>{250, 60}));
  // Changes the width in memory only. Closing has to store it, and the second opening has to
  // prefer it to the default of 250.
  list->browse->aColSizes[0] = 180;  // as a drag of the column's edge leaves it
  tools::ClosePlanningList();
  list = tools::OpenPlanningList("2");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->browse->aColSizes, (std::vector<int>{180, 60}));
}

TEST_F(PlanningWindowTest, TheLettersOfTheBarWorkOnTheList) {
  auto list = tools::OpenPlanningList("1");
  ASSERT_TRUE(list);
  kit::testing::Watchdog watchdog(seconds(20));
  kit::testing::Script script;
  // The script must be running before the letter is sent: SendMessage returns only after the find
  // dialog it opens has been closed.
  script.WaitForDialog("Localizar planning").Press(IDCANCEL);
  script.Start();
  SendMessageA(list->browse->hWnd, WM_CHAR, 'l', 0);
  EXPECT_TRUE(script.Finished()) << "L opened the find dialog";
  // Without full access "A" offers nothing: the call returns at once, no dialog in between.
  SendMessageA(list->browse->hWnd, WM_CHAR, 'a', 0);
  // The table is still empty, so the ignored letter appended no record.
  EXPECT_EQ(Plannings(*list).RecCount(), 0u);
}

TEST_F(PlanningWindowTest, ANewPlanningIsSavedWithTheDaysMarked) {
  auto list = tools::OpenPlanningList("2");
  ASSERT_TRUE(list);
  AddOficina(*list);
  xb::WorkArea& plannings = Plannings(*list);
  ASSERT_EQ(plannings.RecCount(), 1u);
  plannings.GoTo(1);
  EXPECT_EQ(Field(plannings, "cTitulo"), "Oficina");
  EXPECT_EQ(Field(plannings, "cAnio"), "2013");
  const std::string calendar_jan = (*tools::PlanningYearCalendar(2013))[0];
  // 4 January is at index 3: three days from the calendar, the A, then the calendar again from
  // index 4.
  EXPECT_EQ(Field(plannings, "Mes1"),
            xb::RTrim(calendar_jan.substr(0, 3) + "A" + calendar_jan.substr(4)));
  EXPECT_EQ(Field(plannings, "Mes2"), xb::RTrim((*tools::PlanningYearCalendar(2013))[1]));
  EXPECT_EQ(seen_holiday_, RGB(128, 0, 0)) << "concept A, 128";
  EXPECT_EQ(seen_range_, RGB(0, 0, 0)) << "concept H, 0";
  EXPECT_EQ(seen_working_, RGB(128, 128, 128)) << "concept C, 8421504";
  // Index 8 is 9 March. The range also replaced the E of Sunday the 10th, so a range overwrites
  // weekends as well.
  EXPECT_EQ(Field(plannings, "Mes3").substr(8, 5), "DHHHC")
      << "9 March 2013 a Saturday, then the range";

  // The same title again: refused.
  kit::testing::Watchdog watchdog(seconds(20));
  kit::testing::Script script;
  // The title differs in case and the year is another one, yet it counts as a duplicate: titles
  // are compared without regard to case, and the year does not help. The dialog stays open after
  // the refusal, so the script has to cancel it.
  script.WaitForDialog(" Planning")
      .SetText(tools::kPlanningTitle, "oficina")
      .SetText(tools::kPlanningYear, "2014")
      .Press(tools::kPlanningOk)
      .WaitFor("the refusal", [&] { return !boxes_.shown().empty(); })
      .Press(tools::kPlanningCancel);
  script.Start();
  EXPECT_FALSE(tools::EditPlanning(*list, tools::PlanningEditMode::kNew));
  ASSERT_TRUE(script.Finished());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Planning Duplicado");
  EXPECT_EQ(plannings.RecCount(), 1u);
}

TEST_F(PlanningWindowTest, ModifyKeepsTitleAndYearAndZoomOnlyShows) {
  auto list = tools::OpenPlanningList("2");
  ASSERT_TRUE(list);
  AddOficina(*list);
  xb::WorkArea& plannings = Plannings(*list);
  // Modify and zoom work on the table's current record, so the planning must be the current one
  // before the dialog opens.
  plannings.GoTop();
  // Title and year start as enabled, the opposite of what is expected, so a step that did not run
  // would be noticed.
  bool title_enabled = true, year_enabled = true, ok_enabled = false;
  {
    kit::testing::Watchdog watchdog(seconds(20));
    kit::testing::Script script;
    script.WaitForDialog(" Planning")
        .Do("look and mark 5 January as a local holiday",
            [&] {
              title_enabled = IsWindowEnabled(GetDlgItem(script.Target(), tools::kPlanningTitle));
              year_enabled = IsWindowEnabled(GetDlgItem(script.Target(), tools::kPlanningYear));
              // Index 1 is the concept with key B, the letter expected below for 5 January.
              SendDlgItemMessageA(script.Target(), tools::kPlanningConcepts, LB_SETCURSEL, 1, 0);
              ClickCell(script.Target(), 1, 5);
            })
        .Press(tools::kPlanningOk);
    script.Start();
    EXPECT_TRUE(tools::EditPlanning(*list, tools::PlanningEditMode::kModify));
    ASSERT_TRUE(script.Finished());
  }
  EXPECT_FALSE(title_enabled);
  EXPECT_FALSE(year_enabled);
  plannings.GoTo(1);
  // The A of 4 January comes from the first edit and the B of 5 January from this one: modifying
  // starts from the saved days, not from a fresh calendar.
  EXPECT_EQ(Field(plannings, "Mes1").substr(3, 2), "AB");
  EXPECT_EQ(Field(plannings, "cTitulo"), "Oficina");
  EXPECT_TRUE(plannings.RLock(1)) << "the record's lock was let go";
  plannings.Unlock(1);
  {
    kit::testing::Watchdog watchdog(seconds(20));
    kit::testing::Script script;
    script.WaitForDialog(" Planning")
        .Do("look and click",
            [&] {
              ok_enabled = IsWindowEnabled(GetDlgItem(script.Target(), tools::kPlanningOk));
              // 7 January 2013 is a Monday, so a click that took effect would replace its C.
              ClickCell(script.Target(), 1, 7);
            })
        .Press(tools::kPlanningCancel);
    script.Start();
    EXPECT_FALSE(tools::EditPlanning(*list, tools::PlanningEditMode::kZoom));
    ASSERT_TRUE(script.Finished());
  }
  EXPECT_FALSE(ok_enabled);
  plannings.GoTo(1);
  EXPECT_EQ(Field(plannings, "Mes1").substr(3, 4), "ABEC")
      << "zoom changes nothing (7 January stays C)";
}

// A double click on the concept list's item.
void DoubleClickConcept(HWND dialog, int index) {
  const HWND list = GetDlgItem(dialog, tools::kPlanningConcepts);
  // Selects the row before asking for its rectangle, which is in the list's own client pixels, as
  // the mouse messages below need.
  SendMessageA(list, LB_SETCURSEL, index, 0);
  RECT item{};
  SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  const LPARAM point = MAKELPARAM(item.left + 30, (item.top + item.bottom) / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageA(list, WM_LBUTTONUP, 0, point);
  // Windows makes this message from real mouse input; two sent presses would not produce it, so it
  // is sent explicitly in the place of the second press.
  SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
  SendMessageA(list, WM_LBUTTONUP, 0, point);
}

// Looks through the direct children only, in z-order, and returns null when none has exactly the
// class name Edit, ignoring case.
HWND FirstEdit(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Edit") == 0) return child;
  }
  return nullptr;
}

TEST_F(PlanningWindowTest, OnlyUserConceptsAreRenamed) {
  auto list = tools::OpenPlanningList("2");
  ASSERT_TRUE(list);
  kit::testing::Watchdog watchdog(seconds(20));
  kit::testing::Script script;
  HWND editor = nullptr;
  script.WaitForDialog(" Planning")
      .Do("a fixed concept",
          [&] {
            // Kept because Target() is another window once the "Concepto" prompt is up, and the
            // planning dialog is still needed for the last step.
            editor = script.Target();
            DoubleClickConcept(editor, 0);  // "Festivo nacional": no prompt
          })
      .Do("a user concept", [&] { DoubleClickConcept(editor, 5); })
      .WaitForDialog("Concepto")
      .Do("to the name", [&] { SetFocus(FirstEdit(script.Target())); })
      .Chars("Reuniones")
      .Do("accept",
          [&] {
            // The button is found by its exact caption, ampersand included, with any class.
            const HWND ok = FindWindowExA(script.Target(), nullptr, nullptr, "&A");
            ASSERT_NE(ok, nullptr);
            SendMessageA(ok, BM_CLICK, 0, 0);
          })
      .Do("cancel the planning", [&] { PostMessageA(editor, WM_COMMAND, IDCANCEL, 0); });
  script.Start();
  EXPECT_FALSE(tools::EditPlanning(*list, tools::PlanningEditMode::kNew));
  ASSERT_TRUE(script.Finished());
  xb::WorkArea& concepts = *xb::AreaOf(list->concepts);
  concepts.GoTo(1);
  EXPECT_EQ(Field(concepts, "cConcep"), "Festivo nacional");
  // Row 5 of the list is record 6, as records count from 1. The new name is stored although the
  // planning itself was cancelled.
  concepts.GoTo(6);
  EXPECT_EQ(Field(concepts, "cConcep"), "Reuniones");
}

TEST_F(PlanningWindowTest, FindingKeepsThePlaceWhenNothingMatchesAndDeleteRemoves) {
  auto list = tools::OpenPlanningList("2");
  ASSERT_TRUE(list);
  AddOficina(*list);
  xb::WorkArea& plannings = Plannings(*list);
  plannings.GoTop();
  {
    kit::testing::Watchdog watchdog(seconds(20));
    kit::testing::Script script;
    script.WaitForDialog("Localizar planning")
        .SetText(tools::kPlanningFindText, "Almacén")
        .Press(IDOK);
    script.Start();
    // False means nothing matched; the record number checked below shows that the failed search
    // went back to where it began.
    EXPECT_FALSE(tools::FindPlanning(*list));
    ASSERT_TRUE(script.Finished());
  }
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Registro no localizado");
  EXPECT_EQ(boxes_.shown()[0].title, "Información");
  EXPECT_EQ(plannings.RecNo(), 1u);
  {
    kit::testing::Watchdog watchdog(seconds(20));
    kit::testing::Script script;
    script.WaitForDialog("Localizar planning")
        .Click(tools::kPlanningFindByYear)
        .SetText(tools::kPlanningFindText, "2013")
        .Press(IDOK);
    script.Start();
    EXPECT_TRUE(tools::FindPlanning(*list));
  }
  YesToDelete yes;
  // The override lasts as long as this object, here until the end of the test.
  kit::ScopedOverride<base::DeleteConfirmation> confirm(yes);
  EXPECT_TRUE(tools::DeletePlanning(*list));
  // Deleting marks the record and leaves it in the table, so it can still be reached by its
  // number.
  plannings.GoTo(1);
  EXPECT_TRUE(plannings.Deleted());
}

}  // namespace

// The dictionary window's report list beside the window's own lists: the list works on the
// window's tables (no second set opened), the window's lists opened afterwards stay on them, the
// list closed leaves nothing open that keeps the relations check from having RelTab exclusively,
// and the window's end ends the report list with it. The lists' browses fill the room their
// window's side bar and tabs leave.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ttabs.h"
#include "controls/twbrowse.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "kit/seam.h"
#include "kit/testing/pump.h"
#include "menus/tbar.h"
#include "report_screens_test_support.h"
#include "report_tree_test_support.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/designer_screens.h"
#include "reports_ui/dictionary_window.h"
#include "reports_ui/report_entries.h"
#include "reports_ui/report_tree_links.h"
#include "window/twindow.h"
#include "window/window_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

class DictionaryReportListTest : public testing::ReportScreensTest {
 protected:
  DictionaryReportListTest()
      : shown_(reports::TDictQZ::lShowWindow),
        kept_folder_(xb::CurrentFolder()),
        design_(kit::Seam<ReportDesignActions>::Install(nullptr)) {
    reports::TDictQZ::lShowWindow = false;
    // The program's main window: the lists are its MDI children.
    frame_ = NewMainFrame();
    EXPECT_TRUE(frame_);
    if (frame_)
      window::SETWNDAPP(frame_->hWnd);  // the dialogs' owner, as the program's main window
    // The relations check writes its log into the current folder.
    EXPECT_TRUE(xb::SetCurrentFolder(folder_.Folder()).ok());
    InstallReportDesigner();
    before_ = UsedAreas();
    dict_ = std::make_unique<TDictWindow>(folder_.Folder() + "INFORMES", true, folder_.Folder());
    dict_->Activate();
    EXPECT_TRUE(dict_->lAbierto);
  }
  ~DictionaryReportListTest() override {
    dict_->End();
    dict_.reset();
    if (frame_ && frame_->oWndClient) frame_->oWndClient->aWnd.clear();
    window::SETWNDAPP(nullptr);
    if (frame_ && frame_->hWnd) DestroyWindow(frame_->hWnd);
    kit::testing::Pump();
    kit::Seam<ReportDesignActions>::Install(design_);
    (void)xb::SetCurrentFolder(kept_folder_);
    reports::TDictQZ::lShowWindow = shown_;
  }

  static int UsedAreas() {
    int used = 0;
    for (int n = 1; n <= xb::kMaxAreas; ++n) used += xb::Areas().Area(n).Used() ? 1 : 0;
    return used;
  }
  // The window's bar button of that caption, pressed.
  void Press(const std::string& caption) {
    for (const TDictWindow::BarAction& entry : dict_->BarActions()) {
      if (entry.caption == caption) {
        entry.action();
        kit::testing::Pump();
        return;
      }
    }
    ADD_FAILURE() << "no button " << caption;
  }
  static std::shared_ptr<TBrwDataQZ> ReportList() {
    return TBrwDataQZ::OpenList(BrwListNumber("Informes"));
  }
  // The relations check as its bar button runs it, its memo dialog closed when it is done;
  // the boxes it showed.
  std::vector<std::string> CheckRelations() {
    const size_t before = boxes_.shown().size();
    Script script;
    script.WaitForDialog(" Comprobación ... ").Press(IDOK);
    script.Start();
    Press("Comprobar relaciones");
    EXPECT_TRUE(script.Finished());
    std::vector<std::string> texts;
    for (size_t i = before; i < boxes_.shown().size(); ++i) texts.push_back(boxes_.shown()[i].text);
    return texts;
  }

  bool shown_;
  std::string kept_folder_;
  ReportDesignActions* design_;
  int before_ = 0;
  std::shared_ptr<desktop::TMdiFrame> frame_;
  std::unique_ptr<TDictWindow> dict_;
};

constexpr const char* kCheckDone =
    "Comprobación finalizada. Vea resultados en el fichero Chequeo.log";

// The report list takes the window's tables; a list of the window opened while it is up stays
// on them after it closes; then the relations check has RelTab exclusively.
TEST_F(DictionaryReportListTest, TheReportListWorksOnTheWindowsTables) {
  const std::string informes = dict_->Alias(reports::kVInformes);
  const std::string tablas = dict_->Alias(reports::kVTablas);
  const int used = UsedAreas();
  Press("Informes");
  const std::shared_ptr<TBrwDataQZ> reports_list = ReportList();
  ASSERT_NE(reports_list, nullptr);
  EXPECT_EQ(reports_list->cAlias, informes);
  EXPECT_EQ(UsedAreas(), used);
  const std::shared_ptr<TBrwDataQZ> tables = dict_->Tablas();
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->cAlias, tablas);

  ASSERT_TRUE(reports_list->oWnd != nullptr && reports_list->oWnd->hWnd != nullptr);
  reports_list->oWnd->End();
  kit::testing::Pump();
  EXPECT_EQ(ReportList(), nullptr);
  EXPECT_EQ(dict_->Alias(reports::kVTablas), tablas);
  EXPECT_NE(xb::Areas().AreaOfAlias(tables->cAlias), 0);

  EXPECT_EQ(CheckRelations(), std::vector<std::string>{kCheckDone});
  EXPECT_EQ(UsedAreas(), used);
}

// The relations check while the report list is up: the list is ended first, as the window's own
// lists are, so that it is not left on the tables the check opens again; RelTab is had
// exclusively. The list asked for again works on the window's new tables.
TEST_F(DictionaryReportListTest, TheRelationsCheckEndsTheReportListFirst) {
  Press("Informes");
  ASSERT_NE(ReportList(), nullptr);
  EXPECT_EQ(CheckRelations(), std::vector<std::string>{kCheckDone});
  EXPECT_EQ(ReportList(), nullptr);
  Press("Informes");
  const std::shared_ptr<TBrwDataQZ> again = ReportList();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->cAlias, dict_->Alias(reports::kVInformes));
  EXPECT_NE(xb::Areas().AreaOfAlias(again->cAlias), 0);
}

// The window's end ends the report list too and leaves no table of the dictionary open.
TEST_F(DictionaryReportListTest, TheWindowsEndLeavesNoTableOpen) {
  Press("Informes");
  ASSERT_NE(ReportList(), nullptr);
  dict_->End();
  kit::testing::Pump();
  EXPECT_EQ(ReportList(), nullptr);
  EXPECT_EQ(UsedAreas(), before_);
  EXPECT_FALSE(dict_->lAbierto);
}

}  // namespace
}  // namespace reports_ui

namespace reports_ui {
namespace {

// Where a window lies inside another one's client area.
RECT RectIn(HWND window, HWND parent) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A list's browse takes the room beside the bar its window stands at the side and above the
// order tabs: rows are shown (with a filter, where no tabs are made, as well).
TEST_F(DictionaryReportListTest, TheListsBrowseFillsTheRoomBesideItsBar) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<TBrwDataQZ>()> open;
  };
  const std::vector<Case> cases{{"Tablas", [this] { return dict_->Tablas(); }},
                                {"Campos", [this] { return dict_->Campos("CLIENTES"); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<TBrwDataQZ> list = c.open();
    ASSERT_NE(list, nullptr);
    kit::testing::Pump();
    ASSERT_TRUE(list->oBrw && list->oBrw->hWnd && list->oWnd && list->oWnd->oBar);
    const HWND owner = list->oWnd->hWnd;
    RECT client{};
    GetClientRect(owner, &client);
    const RECT browse = RectIn(list->oBrw->hWnd, owner);
    const RECT bar = RectIn(list->oWnd->oBar->Window()->hWnd, owner);
    ASSERT_EQ(list->oWnd->oBar->BarMode(), 2);  // at the left, the window's full height
    EXPECT_GE(browse.left, bar.right - 4);
    EXPECT_LE(browse.right, client.right);
    EXPECT_LE(browse.top, client.top + 2);
    EXPECT_GT(browse.bottom - browse.top, (client.bottom - client.top) / 2);
    if (list->oTabs) {
      EXPECT_LE(browse.bottom, RectIn(list->oTabs->hWnd, owner).top + 2);
    } else {
      EXPECT_LE(browse.bottom, client.bottom + 2);
    }
    EXPECT_GE(list->oBrw->nRowCount(), 10);
    list->oWnd->End();
    kit::testing::Pump();
  }
}

}  // namespace
}  // namespace reports_ui

namespace reports_ui {
namespace {

// The report list from the menu (no dictionary window) outlives the call that opened it: its
// tables stay open and the option's menu item checked while its window is, and both go when it
// closes.
TEST_F(DictionaryReportListTest, TheMenusReportListKeepsItsTablesWhileOpen) {
  dict_->End();
  const int used = UsedAreas();
  testing::RecordingMark marks;
  const kit::ScopedOverride<users_ui::OptionMark> use_marks{marks};
  ASSERT_TRUE(INFORMES({.folder = folder_.Folder() + "INFORMES", .tree = false}));
  kit::testing::Pump();
  EXPECT_EQ(marks.marks, std::vector<std::string>{"Informes+"});
  std::shared_ptr<TBrwDataQZ> list = ReportList();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(xb::Areas().AreaOfAlias(list->cAlias), 0);
  EXPECT_GT(UsedAreas(), used);
  ASSERT_TRUE(list->oWnd != nullptr && list->oWnd->hWnd != nullptr);
  list->oWnd->End();
  list.reset();  // the window's list was the last to hold it
  kit::testing::Pump();
  EXPECT_EQ(ReportList(), nullptr);
  EXPECT_EQ(UsedAreas(), used);
  EXPECT_EQ(marks.marks, (std::vector<std::string>{"Informes+", "Informes-"}));
}

}  // namespace
}  // namespace reports_ui

// The fixture of the report tree's tests: a report folder with every dictionary table (rows added
// by the test, indexed when the report object is made), recording doubles of the run hand-over,
// of the designer's and the dictionary maintenance's actions and of the popup menus, and readers
// of the tree on screen.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report_screens_test_support.h"
#include "reports_ui/report_tree.h"
#include "reports_ui/report_tree_links.h"
#include "users_ui/listing_launcher.h"

namespace reports_ui::testing {

using Fields = std::vector<std::pair<std::string, xb::Value>>;

// Runs recorded; a run from a tree takes the tree away and, unless `keep_running`, gives it back.
struct RecordingRuns final : ReportRunHandOver {
  void RunFromTree(reports::TInforme& informe, std::string_view code, RunningTree* tree) override;
  bool RunDirect(reports::TInforme& informe, std::string_view code, int view,
                 std::string_view alias, std::string_view title) override;
  std::vector<std::string> runs, direct;
  RunningTree* tree = nullptr;
  bool keep_running = false;
};

// Every action recorded as "Name(arguments)"; each answers `rebuild` after running `effect`.
struct RecordingDesign final : ReportDesignActions {
  void ShowReportList(reports::TInforme&) override { calls.push_back("ShowReportList"); }
  bool AddReport(reports::TInforme&, std::string_view category,
                 std::string_view subcategory) override {
    return Record("AddReport(" + std::string(category) + "," + std::string(subcategory) + ")");
  }
  bool ModifyReport(reports::TInforme&, std::string_view code) override {
    return Record("ModifyReport", code);
  }
  bool DeleteReport(reports::TInforme&, std::string_view code) override {
    return Record("DeleteReport", code);
  }
  bool ReportColumns(reports::TInforme&, std::string_view code) override {
    return Record("ReportColumns", code);
  }
  bool DuplicateReport(reports::TInforme&, std::string_view code) override {
    return Record("DuplicateReport", code);
  }
  bool RelatedReports(reports::TInforme&, std::string_view code) override {
    return Record("RelatedReports", code);
  }
  bool RestoreReports(reports::TInforme&) override { return Record("RestoreReports()"); }

  bool Record(const std::string& name, std::string_view code) {
    return Record(name + "(" + std::string(code) + ")");
  }
  bool Record(const std::string& call) {
    calls.push_back(call);
    if (effect) effect();
    return rebuild;
  }
  std::vector<std::string> calls;
  std::function<void()> effect;
  bool rebuild = false;
};

struct RecordingCatalogue final : ReportCatalogueActions {
  bool AddCategory(reports::TInforme&) override { return Record("AddCategory()"); }
  bool ModifyCategory(reports::TInforme&, std::string_view c) override {
    return Record("ModifyCategory(" + std::string(c) + ")");
  }
  bool DeleteCategory(reports::TInforme&, std::string_view c) override {
    return Record("DeleteCategory(" + std::string(c) + ")");
  }
  bool AddSubcategory(reports::TInforme&, std::string_view c) override {
    return Record("AddSubcategory(" + std::string(c) + ")");
  }
  bool ModifySubcategory(reports::TInforme&, std::string_view c, std::string_view s) override {
    return Record("ModifySubcategory(" + std::string(c) + "," + std::string(s) + ")");
  }
  bool DeleteSubcategory(reports::TInforme&, std::string_view c, std::string_view s) override {
    return Record("DeleteSubcategory(" + std::string(c) + "," + std::string(s) + ")");
  }
  void PageHeaders(reports::TInforme&) override { Record("PageHeaders()"); }
  bool Record(const std::string& call) {
    calls.push_back(call);
    return false;
  }
  std::vector<std::string> calls;
};

// Each menu's items recorded ("-" after a greyed one); answers the next scripted id (0: none).
struct ScriptedMenus final : TreeMenuChoice {
  int Choose(HMENU menu, HWND owner) override;
  std::vector<std::vector<std::string>> shown;
  std::deque<int> answers;
};

struct RecordingMark final : users_ui::OptionMark {
  void Mark(std::string_view option, bool on) override {
    marks.push_back(std::string(option) + (on ? "+" : "-"));
  }
  std::vector<std::string> marks;
};

class ReportTreeTest : public ReportScreensTest {
 protected:
  ReportTreeTest();
  ~ReportTreeTest() override;

  std::string Folder() const { return folder_.Folder(); }
  // Appends one row to the dictionary table of the report folder.
  void AddRow(std::string_view table, const Fields& fields) const;
  void AddCategory(const std::string& code, const std::string& description,
                   const std::string& visible = "") const;
  void AddSubcategory(const std::string& category, const std::string& code,
                      const std::string& description, const std::string& visible = "") const;
  void AddReport(const std::string& code, const std::string& category,
                 const std::string& subcategory, const std::string& description,
                 const Fields& more = {}) const;
  // Gives the current user that access to the menu option "Informes".
  static void MenuAccess(char access);

  // The tree's items, depth first, two blanks of indentation per level.
  static std::vector<std::string> TreeTexts(HWND tree);
  // Selects the item with that text; false when there is none.
  static bool SelectText(HWND tree, const std::string& text);
  static HWND TreeOf(HWND dialog) { return GetDlgItem(dialog, 100); }

  RecordingRuns runs_;
  kit::ScopedOverride<ReportRunHandOver> use_runs_{runs_};
  RecordingDesign design_;
  kit::ScopedOverride<ReportDesignActions> use_design_{design_};
  RecordingCatalogue catalogue_;
  kit::ScopedOverride<ReportCatalogueActions> use_catalogue_{catalogue_};
  ScriptedMenus menus_;
  kit::ScopedOverride<TreeMenuChoice> use_menus_{menus_};
  RecordingMark mark_;
  kit::ScopedOverride<users_ui::OptionMark> use_mark_{mark_};
};

}  // namespace reports_ui::testing

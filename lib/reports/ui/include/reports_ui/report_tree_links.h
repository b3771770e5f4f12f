// What the report tree window, the report runs and the maintenance screens ask of each other.
// The tree window hands a run over to RunGenInforme (report_run_tree.cpp) and is given back when
// the run ends; the tree's maintenance actions go through two seams that answer "nothing done"
// until the report designer and the dictionary maintenance screens install theirs.
#pragma once

#include <string_view>

#include "kit/seam.h"

namespace reports {
class TInforme;
}
namespace window {
class TWindow;
}

namespace reports_ui {

// The tree window a run was started from. The run takes it away while it runs and gives it back
// when the run ends (EndPreviewReport) or fails.
class RunningTree {
 public:
  virtual ~RunningTree() = default;
  // DISABLEBUTTONS(off): every bar button and the tree disabled.
  virtual void DisableForRun() = 0;
  // Shown, enabled and focused again, the tree refreshed, each button enabled by its condition.
  virtual void RestoreAfterRun() = 0;
  // The tree's dialog, which a modal preview of the run hides while it shows.
  virtual window::TWindow* TreeDialog() { return nullptr; }
};

// The tree window the object's current run was started from (null for none).
RunningTree* TreeOfRun(const reports::TInforme& informe);

// Runs the current Informes row (`code`) started from a tree window, or from the report list when
// `tree` is null. Returns nothing: refusals are shown to the user.
void RunGenInforme(reports::TInforme& informe, std::string_view code, RunningTree* tree);

// Runs one direct report (a grid its initial function lays out). View 0 and an empty alias: the
// report's first initial function hands the grid over. True when the grid was printed.
bool RunDirectInforme(reports::TInforme& informe, std::string_view code, int view,
                      std::string_view alias, std::string_view title);

// The end of a run: the tree given back, the run flag cleared, the object's folder current again.
void EndPreviewReport(reports::TInforme& informe);

// The report designer's actions offered by the report tree and the report list. Each answers true
// when the tree must be built again. The production actions do nothing and answer false.
class ReportDesignActions {
 public:
  virtual ~ReportDesignActions() = default;
  // The report list window over Informes (INFORMES without the tree).
  virtual void ShowReportList(reports::TInforme& informe);
  virtual bool AddReport(reports::TInforme& informe, std::string_view category,
                         std::string_view subcategory);
  virtual bool ModifyReport(reports::TInforme& informe, std::string_view code);
  virtual bool DeleteReport(reports::TInforme& informe, std::string_view code);
  virtual bool ReportColumns(reports::TInforme& informe, std::string_view code);
  virtual bool DuplicateReport(reports::TInforme& informe, std::string_view code);
  virtual bool RelatedReports(reports::TInforme& informe, std::string_view code);
  // The Supervisor's restore of a report from the delivered copies.
  virtual bool RestoreReports(reports::TInforme& informe);

  static ReportDesignActions& Production();
};

// The dictionary maintenance's actions offered by the report tree: categories, subcategories and
// the page-header models ("Cabeceras"). Same answers as above.
class ReportCatalogueActions {
 public:
  virtual ~ReportCatalogueActions() = default;
  virtual bool AddCategory(reports::TInforme& informe);
  virtual bool ModifyCategory(reports::TInforme& informe, std::string_view category);
  virtual bool DeleteCategory(reports::TInforme& informe, std::string_view category);
  virtual bool AddSubcategory(reports::TInforme& informe, std::string_view category);
  virtual bool ModifySubcategory(reports::TInforme& informe, std::string_view category,
                                 std::string_view subcategory);
  virtual bool DeleteSubcategory(reports::TInforme& informe, std::string_view category,
                                 std::string_view subcategory);
  virtual void PageHeaders(reports::TInforme& informe);

  static ReportCatalogueActions& Production();
};

inline ReportDesignActions& CurrentDesignActions() { return kit::Seam<ReportDesignActions>::Get(); }
inline ReportCatalogueActions& CurrentCatalogueActions() {
  return kit::Seam<ReportCatalogueActions>::Get();
}

}  // namespace reports_ui

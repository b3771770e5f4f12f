// The tree's maintenance actions before the designer and the dictionary maintenance install
// theirs: nothing is done and the tree stays as it is.
#include "reports_ui/report_tree_links.h"

namespace reports_ui {

// Supplies the default answers for maintaining reports and categories from the tree. The bodies
// ignore their arguments and touch neither the report object nor the dictionary; those that return
// a value answer false. Each of the two classes has a Production function that hands out one
// shared default object.
void ReportDesignActions::ShowReportList(reports::TInforme&) {}
bool ReportDesignActions::AddReport(reports::TInforme&, std::string_view, std::string_view) {
  return false;
}
bool ReportDesignActions::ModifyReport(reports::TInforme&, std::string_view) { return false; }
bool ReportDesignActions::DeleteReport(reports::TInforme&, std::string_view) { return false; }
bool ReportDesignActions::ReportColumns(reports::TInforme&, std::string_view) { return false; }
bool ReportDesignActions::DuplicateReport(reports::TInforme&, std::string_view) { return false; }
bool ReportDesignActions::RelatedReports(reports::TInforme&, std::string_view) { return false; }
bool ReportDesignActions::RestoreReports(reports::TInforme&) { return false; }

// The object is created on the first call and lives until the program ends, so the reference stays
// valid and each caller gets the same one.
ReportDesignActions& ReportDesignActions::Production() {
  static ReportDesignActions none;
  return none;
}

bool ReportCatalogueActions::AddCategory(reports::TInforme&) { return false; }
bool ReportCatalogueActions::ModifyCategory(reports::TInforme&, std::string_view) { return false; }
bool ReportCatalogueActions::DeleteCategory(reports::TInforme&, std::string_view) { return false; }
bool ReportCatalogueActions::AddSubcategory(reports::TInforme&, std::string_view) { return false; }
bool ReportCatalogueActions::ModifySubcategory(reports::TInforme&, std::string_view,
                                               std::string_view) {
  return false;
}
bool ReportCatalogueActions::DeleteSubcategory(reports::TInforme&, std::string_view,
                                               std::string_view) {
  return false;
}
void ReportCatalogueActions::PageHeaders(reports::TInforme&) {}

// Separate from the object of the report actions, so these two defaults do not depend on each
// other.
ReportCatalogueActions& ReportCatalogueActions::Production() {
  static ReportCatalogueActions none;
  return none;
}

}  // namespace reports_ui

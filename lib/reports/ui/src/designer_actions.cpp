// The report list window and the designer's actions for the report tree.
#include <memory>

#include "reports/designer_tables.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/designer_screens.h"
#include "reports_ui/report_tree_links.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Places Informes on the report of the code; false when it is not there.
bool SeekDesignReport(reports::TInforme& informe, std::string_view code) {
  xb::WorkArea* const found = xb::AreaOf(informe.Alias(reports::kVInformes));
  if (found == nullptr) return false;
  xb::WorkArea& informes = *found;
  // The report's code is looked up in the first order, which keeps the focus afterwards. When the
  // code is found the record stays on it, and that is what the callers need.
  xb::OrderSetFocus(informes, 1);
  return informes.Seek(xb::Value(reports::CodeKey(code)));
}

// Reads the code from the record the list stands on at the moment of the call.
std::string CurrentReportCode(reports::TInforme& informe) {
  return reports::ReportText(reports::ReadReportFields(informe.Alias(reports::kVInformes)),
                             "INFORME");
}

// Holds no state and passes each request on to the designer's screens. MngInformes and DelInforme
// take no code but work on the current record, so changing and deleting first place Informes on
// the report and stop with false when it is not there.
class DesignerActions final : public ReportDesignActions {
 public:
  void ShowReportList(reports::TInforme& informe) override { ActivateReportList(informe); }
  bool AddReport(reports::TInforme& informe, std::string_view category,
                 std::string_view subcategory) override {
    return MngInformes(informe, false, category, subcategory);
  }
  bool ModifyReport(reports::TInforme& informe, std::string_view code) override {
    return SeekDesignReport(informe, code) && MngInformes(informe, true);
  }
  bool DeleteReport(reports::TInforme& informe, std::string_view code) override {
    return SeekDesignReport(informe, code) && DelInforme(informe);
  }
  bool ReportColumns(reports::TInforme& informe, std::string_view code) override {
    return Columnas(informe, code);
  }
  bool DuplicateReport(reports::TInforme& informe, std::string_view code) override {
    return DuplicateInforme(informe, code, true);
  }
  bool RelatedReports(reports::TInforme& informe, std::string_view code) override {
    return RelInforme(informe, code);
  }
  bool RestoreReports(reports::TInforme& informe) override { return RESTOREINF(informe); }
};

}  // namespace

// Opens the dictionary when needed and shows the report list. Kind 'D' stops after the opening,
// and a dictionary that would not open ends it too.
void ActivateReportList(reports::TInforme& informe, char kind) {
  if (!informe.lAbierto) informe.Activate();
  if (kind == 'D' || !informe.lAbierto) return;
  // The title is also the key to the layout: "Informes" is list 7. If that list is already open,
  // Activate brings it forward and this new one is dropped.
  auto list = TBrwDataQZ::New("Informes", informe.Alias(reports::kVInformes), "Informes");
  // The blocks keep only this pointer, so the report object must outlive the list window.
  reports::TInforme* owner = &informe;
  list->bAdd = [owner] { MngInformes(*owner, false); };
  list->bEdit = [owner] { MngInformes(*owner, true); };
  list->bDel = [owner] { DelInforme(*owner); };
  // Printing is offered only in debug mode.
  list->lPrint = reports::TDictQZ::lDebug;
  // Each block asks for the report's code when it is clicked, so it acts on the row chosen then,
  // not on the one current now.
  list->aExtraButtons = {{"", "Columnas de este informe", "Columnas de este informe",
                          [owner] { Columnas(*owner, CurrentReportCode(*owner)); }},
                         {"", "Ejecutar informe", "Ejecutar informe",
                          [owner] { RunGenInforme(*owner, CurrentReportCode(*owner), nullptr); }},
                         {"", "Duplicar informe", "Duplicar informe",
                          [owner] { DuplicateInforme(*owner, CurrentReportCode(*owner), false); }}};
  // The local pointer ends with this function; from Activate on, an open list keeps itself alive.
  list->Activate();
}

void InstallReportDesigner() {
  // Static because only its address is handed over, so it must last as long as the program may use
  // it. A second call installs the same object again.
  static DesignerActions actions;
  kit::Seam<ReportDesignActions>::Install(&actions);
}

}  // namespace reports_ui

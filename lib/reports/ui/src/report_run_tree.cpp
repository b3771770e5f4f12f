// Runs started from the report tree or the report list: the access and running-report guards,
// the tree taken away while the run lasts and given back at its end, and direct reports.
#include <algorithm>
#include <map>

#include "base/kept_position.h"
#include "base/named_fields.h"
#include "base/program_hooks.h"
#include "base/views.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_codes.h"
#include "reports/dictionary_tables.h"
#include "reports/report_access.h"
#include "reports/report_options.h"
#include "reports/report_run_ports.h"
#include "reports_ui/direct_list.h"
#include "reports_ui/report_tree_links.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Starts report runs and makes sure the tree comes back afterwards. RunGenInforme checks access
// and the lRunning flag, marks the run, disables the tree and remembers it in RunTrees, then calls
// RunInforme or, for a row flagged DIRECTO, RunDirectInforme. EndPreviewReport undoes those marks,
// called either by the direct list when it ends or by RunGenInforme when the run failed or is
// still marked as running. RunTrees is keyed by the object's address, so an entry has to be erased
// before that object goes away.
constexpr std::string_view kRunningReportText =
    "¡ Hay un informe en ejecución, por favor, espere a que finalize.!";

// The description of the current report's category (the current row of `informes`).
std::string RunTreeCategory(xb::WorkArea& informes, xb::WorkArea* categories) {
  if (categories == nullptr) return "";
  const std::string wanted = xb::Upper(base::FieldTrimmed(informes, "CATEGORIA"));
  // The search changes the selected area and the current row, which other code also uses; these
  // two guards put them back on return.
  const xb::AreaGuard selected(categories->number());
  const base::KeptPosition kept(*categories);
  // The key is padded to five characters, so "AB" is sought as "AB" and three blanks. A category
  // that is not found gives an empty description.
  if (xb::OrderSetFocus(*categories, "Categoria") &&
      categories->Seek(xb::Value(xb::PadR(wanted, 5)))) {
    return base::FieldTrimmed(*categories, "DESCRIPC");
  }
  return "";
}

// The name of the report's first initial function (its FUNCION up to the first "(").
std::string FirstInitialFunction(xb::WorkArea* initials, const std::string& code) {
  if (initials == nullptr) return "";
  const std::string key = reports::CodeKey(code) + "I";
  const xb::AreaGuard selected(initials->number());
  const base::KeptPosition kept(*initials);
  std::string function;
  int lowest = 0;
  // The soft seek may stop on a later key when there is no match; the comparison in the loop then
  // ends it on the first row.
  if (xb::OrderSetFocus(*initials, "Informe") && initials->Seek(xb::Value(key), true)) {
    for (; !initials->Eof(); initials->Skip()) {
      if (xb::Upper(xb::PadR(base::FieldTrimmed(*initials, "INFORME"), reports::kCodeWidth)) +
              base::FieldTrimmed(*initials, "INFDOC") !=
          key)
        break;
      const int orden = static_cast<int>(base::RequiredFieldValue(*initials, "ORDEN").NumberOr(0));
      // Keeps the row with the lowest ORDEN, whatever order the rows come in: 3, 1, 2 ends with
      // the function of 1. On a tie the earlier row stays. A row that gave an empty name is
      // replaced by the next one.
      if (!function.empty() && orden >= lowest) continue;
      const std::string text = base::FieldTrimmed(*initials, "FUNCION");
      // "LISTA(1)" gives "LISTA"; without a bracket, find returns npos and the whole text is
      // taken.
      function = xb::AllTrim(text.substr(0, text.find('(')));
      lowest = orden;
    }
  }
  return function;
}

// The tree each running object was started from.
std::map<const reports::TInforme*, RunningTree*>& RunTrees() {
  static std::map<const reports::TInforme*, RunningTree*> trees;
  return trees;
}

}  // namespace

RunningTree* TreeOfRun(const reports::TInforme& informe) {
  const auto found = RunTrees().find(&informe);
  return found == RunTrees().end() ? nullptr : found->second;
}

void EndPreviewReport(reports::TInforme& informe) {
  // The tree has to be read before its entry is erased. A second call for the same run finds no
  // tree and so does not restore it twice.
  RunningTree* tree = TreeOfRun(informe);
  informe.lRunning = false;
  RunTrees().erase(&informe);
  if (tree != nullptr) tree->RestoreAfterRun();
  (void)xb::SetCurrentFolder(informe.cCurDir);
}

void RunGenInforme(reports::TInforme& informe, std::string_view code, RunningTree* tree) {
  reports::TI_ASTATIC(nullptr, {}, true);
  xb::WorkArea* informes = informe.SlotArea(reports::kVInformes);
  if (informes == nullptr || informes->Eof()) return;
  if (reports::CACCESOINFORME(informe.Alias(reports::kVInformes)) == "0") {
    kit::ShowBox(kit::BoxKind::Alert, std::string(reports::kNoAccessText), "Acceso denegado.");
    return;
  }
  if (informe.lRunning) {
    kit::ShowBox(kit::BoxKind::Alert, std::string(kRunningReportText), "Atención.");
    return;
  }
  // Set before the tree is disabled and the run begins, so a second start on the same object while
  // this one lasts is refused above.
  informe.lRunning = true;
  if (tree != nullptr) {
    tree->DisableForRun();
    RunTrees()[&informe] = tree;
  }
  const bool direct = base::FieldFlag(*informes, "DIRECTO");
  // View 0 with an empty alias tells the direct run to get its grid from the report's initial
  // function.
  const bool reached =
      direct ? RunDirectInforme(informe, code, 0, "", "") : informe.RunInforme(code);
  // A run that failed gives the tree back here; one that reached the engine did at the engine's
  // end, unless its printing was cancelled before the end (then it is given back now).
  if (!reached || informe.lRunning) EndPreviewReport(informe);
}

bool RunDirectInforme(reports::TInforme& informe, std::string_view code, int view,
                      std::string_view alias, std::string_view title) {
  xb::WorkArea* informes = informe.SlotArea(reports::kVInformes);
  if (informes == nullptr || informes->Eof()) return false;
  const std::string report = std::string(xb::AllTrim(code));
  int grid_view = view;
  std::string grid_alias(alias);
  std::string condition(title);
  // Only a caller that passes neither view nor alias gets here; otherwise the grid given is used
  // as it is.
  if (grid_view == 0 && grid_alias.empty()) {
    const std::string function = FirstInitialFunction(informe.SlotArea(reports::kVInicial), report);
    if (function.empty() || !base::HookSupplied(function)) return false;
    const xb::Value result = xb::Functions().Call(function, {xb::Value(informe.nEntorno)});
    if (!result.IsArray()) return false;
    const xb::Array& handed = *result.AsArray();
    // The function must return {view, alias} or {view, alias, condition}, with a number first and
    // a text second. Any other shape ends the run before a destination is asked for. A third
    // element that is not text is passed over and the title stays as the condition.
    if ((handed.size() != 2 && handed.size() != 3) || !handed[0].IsNumber() || !handed[1].IsText())
      return false;
    grid_view = static_cast<int>(handed[0].AsNumber());
    grid_alias = xb::AllTrim(handed[1].AsText());
    if (handed.size() == 3 && handed[2].IsText()) condition = std::string(handed[2].AsText());
  }
  reports::DestinationRecord destination = reports::CurrentReportRunPorts().SelectDestination(
      report, RunTreeCategory(*informes, informe.SlotArea(reports::kVCategor)),
      base::FieldTrimmed(*informes, "TITULO"));
  if (!destination.lOk) {
    // A grid the initial function handed over is closed unprinted.
    if (view == 0 && alias.empty()) {
      if (grid_view != 0) base::RESTOREVIEW(grid_view);
      if (xb::WorkArea* grid = xb::AreaOf(grid_alias)) grid->Close();
    }
    return false;
  }
  // Written only once a destination has been accepted, so a cancelled choice leaves these fields
  // of the report object as they were.
  informe.oStDestino = destination;
  informe.cSPTitulo = base::FieldTrimmed(*informes, "TITULO");
  informe.cCondLis = condition;
  // The callback lets the list clear the running mark and give the tree back when it ends.
  TDirectList list(informe, report, grid_view, grid_alias, destination,
                   [](reports::TInforme& ended) { EndPreviewReport(ended); });
  const bool printed = list.Execute();
  list.End();
  return printed;
}

}  // namespace reports_ui

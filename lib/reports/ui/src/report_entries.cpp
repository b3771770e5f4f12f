// The report generator's entry points and their registration by name.
#include "reports_ui/report_entries.h"

#include <windows.h>

#include <memory>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "controls/tsay.h"
#include "report_tree_parts.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_reindex.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/report_family.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/graph_tree.h"
#include "reports_ui/model_lookup.h"
#include "reports_ui/pick_lists.h"
#include "reports_ui/report_tree.h"
#include "reports_ui/report_tree_links.h"
#include "users_ui/listing_launcher.h"
#include "window/tget.h"
#include "window/window_table.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"

namespace reports_ui {
namespace {

std::string EntryFolder(const std::string& folder) {
  return folder.empty() ? base::CPATHINFORME() : folder;
}

// The menu option may open its window (LCHKMENU, called by name: a program without it allows).
bool EntryOptionAllowed(std::string_view option) {
  if (!base::HookSupplied("LCHKMENU")) return true;
  const xb::Value answer = base::CallHook("LCHKMENU", {xb::Value(std::string(option))});
  return answer.IsTrue();
}

// The option's menu item checked for the scope.
using EntryOptionMark = users_ui::ScopedOptionMark;

// Positions the open Informes table on the report (tag Informe); false when it is not there.
bool EntryOnReport(reports::TInforme& informe, const std::string& code) {
  xb::WorkArea* reports_area = informe.SlotArea(reports::kVInformes);
  if (reports_area == nullptr) return false;
  xb::OrderSetFocus(*reports_area, "Informe");
  return reports_area->Seek(xb::Value(reports::CodeKey(code)));
}

// The report of the code's family, run.
bool RunFamilyReport(reports::TInforme& informe, const InformesArgs& args) {
  informe.Activate();
  if (!informe.lAbierto) return false;
  bool ran = false;
  const std::optional<std::string> chosen = reports::TI_UFINDINFORME(
      informe.Alias(reports::kVInformes), args.code, &PickFromList, reports::TDictQZ::lDebug);
  if (chosen && EntryOnReport(informe, *chosen)) {
    ran = informe.RunInforme(*chosen, false, args.parameters, args.prepared_alias,
                             args.condition_text, args.euros);
  }
  informe.End();
  return ran;
}

// The designer's report list from the menu. The list's window stays open after this returns: the
// report object (and with it the dictionary's tables) and the option's menu mark go with the list
// when its window closes, not before.
void ShowEntryReportList(const std::string& folder) {
  auto mark = std::make_shared<EntryOptionMark>("Informes");
  auto informe = std::make_shared<reports::TInforme>(folder);
  CurrentDesignActions().ShowReportList(*informe);
  const std::shared_ptr<TBrwDataQZ> list = TBrwDataQZ::OpenList(BrwListNumber("Informes"));
  if (!list || list->oBrw == nullptr || list->cAlias != informe->Alias(reports::kVInformes)) return;
  list->bValid = [mark, informe, valid = std::move(list->bValid)] { return !valid || valid(); };
}

std::string EntryText(std::span<const xb::Value> args, size_t n) {
  return n < args.size() && args[n].IsText() ? std::string(args[n].AsText()) : std::string();
}

int EntryNumber(std::span<const xb::Value> args, size_t n) {
  return n < args.size() && args[n].IsNumber() ? static_cast<int>(args[n].AsNumber()) : 0;
}

// A window of the process given by its handle (a number), as the type asked for.
template <class Window>
Window* EntryWindow(std::span<const xb::Value> args, size_t n) {
  if (n >= args.size() || !args[n].IsNumber()) return nullptr;
  const auto handle = reinterpret_cast<HWND>(static_cast<intptr_t>(args[n].AsNumber()));
  return dynamic_cast<Window*>(window::OWNDFROMHWND(handle).get());
}

}  // namespace

bool INFORMES(const InformesArgs& args) {
  const std::string folder = EntryFolder(args.folder);
  if (args.code.empty()) {
    if (!EntryOptionAllowed("Informes")) return false;
    reports::DICTREINDEX(folder);
    if (!args.tree) {
      ShowEntryReportList(folder);
      return true;
    }
    const EntryOptionMark mark("Informes");
    reports::TInforme informe(folder);
    ActivateArbol(informe);
    return true;
  }
  reports::DICTREINDEX(folder);
  reports::TInforme informe(folder);
  return RunFamilyReport(informe, args);
}

bool INFGRAFICOS(const std::string& folder) {
  if (!EntryOptionAllowed("InfGraficos")) return false;
  const EntryOptionMark mark("InfGraficos");
  const std::string path = EntryFolder(folder);
  reports::DICTREINDEX(path);
  reports::TInforme informe(path);
  ArbolGraficos(informe);
  return true;
}

bool INFDIRECTO(const std::string& folder, const std::string& code, int view,
                const std::string& alias, const std::string& title) {
  const std::string path = EntryFolder(folder);
  reports::DICTREINDEX(path);
  reports::TInforme informe(path);
  informe.Activate();
  if (!informe.lAbierto) return false;
  const bool printed =
      EntryOnReport(informe, code) &&
      kit::Seam<ReportRunHandOver>::Get().RunDirect(informe, code, view, alias, title);
  informe.End();
  return printed;
}

void RegisterReportEntryFunctions(xb::FunctionRegistry& registry) {
  registry.Register("INFORMES", [](std::span<const xb::Value> args) {
    InformesArgs informes;
    informes.folder = EntryText(args, 0);
    informes.code = EntryText(args, 1);
    informes.view = EntryNumber(args, 2);
    if (args.size() > 3 && args[3].IsArray()) informes.parameters = args[3].AsArray();
    informes.prepared_alias = EntryText(args, 4);
    if (args.size() > 5 && args[5].IsLogical()) informes.tree = args[5].AsLogical();
    informes.condition_text = EntryText(args, 6);
    if (args.size() > 7 && args[7].IsLogical()) informes.euros = args[7].AsLogical();
    return xb::Value(INFORMES(informes));
  });
  registry.Register("INFGRAFICOS", [](std::span<const xb::Value> args) {
    return xb::Value(INFGRAFICOS(EntryText(args, 0)));
  });
  registry.Register("INFDIRECTO", [](std::span<const xb::Value> args) {
    return xb::Value(INFDIRECTO(EntryText(args, 0), EntryText(args, 1), EntryNumber(args, 2),
                                EntryText(args, 3), EntryText(args, 4)));
  });
  // The edit field and the label by their window handles.
  registry.Register("UFINDCABEZA", [](std::span<const xb::Value> args) {
    return xb::Value(UFINDCABEZA(EntryNumber(args, 0), EntryWindow<window::TGet>(args, 2),
                                 EntryWindow<controls::TSay>(args, 3), EntryText(args, 4)));
  });
  registry.Register("UFIND", [](std::span<const xb::Value> args) {
    return xb::Value(UFIND(EntryText(args, 0)));
  });
}

}  // namespace reports_ui

// The dictionary window: its bar, message and menu, and the bar's actions.
#include "reports_ui/dictionary_window.h"

#include <windows.h>

#include "base/config_paths.h"
#include "base/data_paths.h"
#include "base/file_dialogs.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_frame.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports_ui/brw_data_qz.h"
#include "reports_ui/dictionary_check.h"
#include "reports_ui/dictionary_edit_dialogs.h"
#include "reports_ui/dictionary_import.h"
#include "reports_ui/dictionary_lookups.h"
#include "reports_ui/report_tree_links.h"
#include "stock/tmsgbar.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Hosts the report dictionary in a window whose button bar opens the table lists, the checks and
// the report trees. One list of captions and actions feeds the bar, and the context menu is given
// that same bar. The lists and the report object work on this object's own tables, so they must be
// closed before those tables are reopened or the object goes away. CloseLists does that part, and
// CloseWindows adds the window and its controls.
constexpr const char* kDictMessage = "Generador de informes";
constexpr const char* kDictHotLetters = "MACIREFXPT";

// Runs an entry point of the report trees when the program has it (called by name).
void CallTreeEntry(const char* name, const std::string& folder) {
  if (xb::Functions().Contains(name)) xb::Functions().Call(name, {xb::Value(folder)});
}

}  // namespace

// A plain dictionary, or a window created without a company folder, falls back to the program's
// data path, so callers need not know which kind they hold.
std::string DictCompanyFolder(const reports::TDictQZ& dict) {
  if (const auto* window = dynamic_cast<const TDictWindow*>(&dict);
      window != nullptr && !window->cCompanyFolder.empty())
    return window->cCompanyFolder;
  return base::CPATHDBF();
}

TDictWindow::TDictWindow(std::string_view folder, bool debug, std::string_view company_folder)
    : reports::TDictQZ(folder, debug), cCompanyFolder(company_folder) {}

// Order matters: CloseWindows still uses informe_ to close the report list, and informe_ was built
// on this object, so it is released before the base part is destroyed.
TDictWindow::~TDictWindow() {
  CloseWindows();
  informe_.reset();
}

// The actions capture this, so they must not be run after the object is gone. The company folder
// is copied when the list is built, and a later change to cCompanyFolder does not reach the two
// check actions.
std::vector<TDictWindow::BarAction> TDictWindow::BarActions() {
  const std::string company = DictCompanyFolder(*this);
  return {
      {"Tablas", [this] { Tablas(); }},
      {"Campos", [this] { Campos(); }},
      {"Indices", [this] { Indices(); }},
      {"Relaciones", [this] { Relaciones(); }},
      {"Expresiones", [this] { Expresiones(); }},
      {"Entornos", [this] { Entornos(); }},
      {"Ca(B)eceras de informes", [this] { CabInformes(); }},
      {"Informes",
       [this] {
         // The report list works on this object's tables.
         if (!informe_) informe_ = std::make_unique<reports::TInforme>(*this, true);
         CurrentDesignActions().ShowReportList(*informe_);
       }},
      {"Categorías", [this] { Categorias(); }},
      {"Subcategorías", [this] { SubCat(); }},
      {"Categorías de gráficos", [this] { GrafCate(); }},
      {"Gráficos", [this] { Graficos(); }},
      {"Comprobar estructuras",
       [this, company] { CheckFiles(*this, DictionaryCheck::kStructures, company); }},
      {"Comprobar relaciones",
       [this, company] {
         // The check opens the tables again: the lists would be left on the old ones.
         CloseLists();
         CheckFiles(*this, DictionaryCheck::kRelations, company);
       }},
      {"Terminar",
       [this] {
         if (oWnd_ && oWnd_->hWnd != nullptr) oWnd_->End();
       }},
      {"Inspector", [this] { ObjectData(); }},
      {"Informes", [this] { CallTreeEntry("INFORMES", cPath); }},
      {"Graficos", [this] { CallTreeEntry("INFGRAFICOS", cPath); }},
  };
}

// Brings a live window to the front instead of building a second one. Otherwise it creates the
// window, then the bar, the buttons and the message bar, and activates it last, when the handlers
// are in place.
void TDictWindow::ShowWindow() {
  if (oWnd_ && oWnd_->hWnd != nullptr) {
    BringWindowToTop(oWnd_->hWnd);
    return;
  }
  window::WindowArgs args;
  args.cTitle = cTitle;
  // With a main frame present the window becomes its child; without one, or if that creation gives
  // nothing, it becomes a frame of its own and frame_ records it.
  if (desktop::GETWNDFRAME() != nullptr) {
    oWnd_ = desktop::TMdiChild::New(args);
  }
  if (!oWnd_) {
    oWnd_ = desktop::TMdiFrame::New({.cTitle = cTitle});
    frame_ = true;
  }
  if (!oWnd_) return;
  bar_ = menus::TBar::New({.oWnd = oWnd_.get()});
  for (const BarAction& entry : BarActions()) {
    // The action is copied into the button because the list from BarActions is a temporary that
    // ends with this loop.
    auto button =
        menus::TBtnBmp::NewBar({.bAction = [action = entry.action](menus::TBtnBmp&) { action(); },
                                .oBar = bar_.get(),
                                .cToolTip = entry.caption,
                                .cPrompt = entry.caption});
    if (button) keep_.push_back(button);
  }
  keep_.push_back(stock::TMsgBar::New({.oWnd = oWnd_.get(), .cMsg = kDictMessage}));
  window::ActivateArgs activate;
  activate.bRClicked = [this](int row, int col, WPARAM, window::TWindow*) { PopUp(row, col); };
  // Closing the window takes its open lists along; the answer is true in all cases, so the lists
  // cannot hold the window open.
  activate.bValid = [this](window::TWindow&) {
    for (auto& list : lists_) {
      if (list && list->oWnd != nullptr && list->oWnd->hWnd != nullptr) list->oWnd->End();
    }
    return true;
  };
  oWnd_->Activate(activate);
}

void TDictWindow::PopUp(int row, int col) {
  if (!oWnd_ || !bar_) return;
  menus::POPUPMENU(row, col, oWnd_.get(), *bar_, kDictHotLetters);
}

void TDictWindow::CloseLists() {
  const auto close = [](TBrwDataQZ& list) {
    // A window still alive is ended before its list. For a list marked lDialog only the list
    // itself is ended here.
    if (list.oWnd != nullptr && list.oWnd->hWnd != nullptr && !list.lDialog) list.oWnd->End();
    list.End();
  };
  for (auto& list : lists_) {
    if (list) close(*list);
  }
  lists_.clear();
  // The report list made from here sits on this object's tables too.
  if (informe_) {
    const auto reports_list = TBrwDataQZ::OpenList(BrwListNumber("Informes"));
    // The alias comparison limits this to a report list on this object's tables; one opened over
    // another dictionary stays open.
    if (reports_list && reports_list->cAlias == Alias(reports::kVInformes)) close(*reports_list);
    informe_->End();
  }
}

void TDictWindow::CloseWindows() {
  CloseLists();
  if (oWnd_ && oWnd_->hWnd != nullptr) {
    // The handle is saved first because End may change the window object; if the system window
    // still exists afterwards, it is destroyed directly.
    const HWND handle = oWnd_->hWnd;
    oWnd_->End();
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  // Buttons and message bar are released first, then the bar, then the window that owns them.
  keep_.clear();
  bar_.reset();
  oWnd_.reset();
}

void TDictWindow::ObjectData() { TI_OBJECTINSPECTOR(*this); }

void TDictWindow::ImportTables() {
  const std::string folder =
      base::CGETFOLDER("Seleccione directorio", base::CGETCONFIGPATH(kImportFolderKey));
  // An empty folder means there is nothing to import, so the method stops before touching the
  // tables.
  if (folder.empty()) return;
  // List 1 is refreshed only when the import returns a count above zero and that list is open.
  if (ImportTablesFrom(*this, folder, lAccounting) > 0) {
    if (auto list = TBrwDataQZ::OpenList(1)) list->Refresh();
  }
}

}  // namespace reports_ui

/*
 * Connects the library's parts when a program starts. InstallLibraryLinks puts the working objects
 * behind the seams, fills the registry of functions that are called by name and hooks in the
 * control classes for resource dialogs. LibraryLinks goes over the same ground afterwards and
 * reports, item by item, what is in place. UpdateProgramTableSettings is a separate step that sets
 * the defaults for table access.
 */
#include "services/program_start.h"

#include <windows.h>

#include "base/base_functions.h"
#include "base/error_policy.h"
#include "base/receipt_lookups.h"
#include "base/support_hooks.h"
#include "base/error_report_link.h"
#include "controls/browse_functions.h"
#include "controls/browse_links.h"
#include "controls/error_report.h"
#include "controls/message_box.h"
#include "controls/rich_tooltip_link.h"
#include "controls/tmeter.h"
#include "controls/twbrowse.h"
#include "desktop/main_menu.h"
#include "desktop/window_arrangements.h"
#include "kit/message_boxes.h"
#include "kit/seam.h"
#include "menus/menus_start.h"
#include "printing/list_report.h"
#include "printing/printing_functions.h"
#include "reports/reports_data_functions.h"
#include "services/panel_link.h"
#include "services/product_record.h"
#include "services/about_box.h"
#include "services/trazmen.h"
#include "services/web_links.h"
#include "stock/dialog_classes.h"
#include "window/edit_menu.h"
#include "tools/tools_functions.h"
#include "users/users_functions.h"
#include "xbase/error.h"
#include "xbase/rdd.h"
#include "xbase/settings.h"
#include "xbase/registry.h"

namespace services {
namespace {

// Looks first among the classes of the program's own module, then, with a null module, among those
// of the system. cbSize has to be filled in before the call.
bool ClassKnown(const std::string& name) {
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExA(GetModuleHandleA(nullptr), name.c_str(), &info) != 0 ||
         GetClassInfoExA(nullptr, name.c_str(), &info) != 0;
}

bool Registered(const char* name) { return xb::Functions().Contains(name); }

}  // namespace

void InstallLibraryLinks() {
  base::ERRORSYS();
  controls::InstallMessageBoxes();
  controls::InstallErrorReport();
  controls::InstallRichTooltips();
  menus::InstallMenus();
  InstallPanelLink();
  InstallProductRecordLink();
  printing::InstallBrowseReport();

  // This is the same registry that Registered looks into, so what is added here shows up in
  // LibraryLinks.
  xb::FunctionRegistry& registry = xb::Functions();
  base::RegisterBaseFunctions(registry);
  controls::RegisterMessageBoxFunctions(registry);
  controls::RegisterBrowseFunctions(registry);
  tools::RegisterToolsFunctions(registry);
  users::RegisterUsersDataFunctions(registry);
  reports::RegisterReportsDataFunctions(registry);
  printing::RegisterPrintingFunctions(registry);
  // The menu rights and the closing of every window that the library's screens ask by name.
  desktop::RegisterMainMenuFunctions(registry);
  desktop::RegisterWindowArrangements(registry);
  // The hooks both update programs answer alike (record copy, version file, program folder).
  base::RegisterSupportHooks(registry);
  base::RegisterReceiptLookupFunctions(registry);
  // Adds APPHWND, QZCC_SENDHWND and QZCCWEBBROWSE, three of the names LibraryLinks checks.
  RegisterPanelFunctions(registry);
  RegisterWebLinkFunctions(registry);
  RegisterAboutBoxFunctions(registry);
  RegisterTrazmenFunctions(registry);

  // The resource dialogs hold our own controls: their classes must exist before "DLGINS".
  controls::AddControlClassHooks();
  controls::AddBrowseClassHook();
  stock::RegisterDialogClasses();
}

// These settings hold for the whole process, and a default driver matters only to tables opened
// after it is set, so this belongs before the first table is opened.
void UpdateProgramTableSettings() {
  (void)xb::settings::SetCollationName("ESWIN");
  (void)xb::RddSetDefault("DBFCDX");
  // Two-digit years fall in the hundred years from 1950: 50 is read as 1950 and 49 as 2049.
  xb::settings::SetEpoch(1950);
}

// Only looks and installs nothing. A missing piece gives an entry with false instead of an error,
// so the caller sees the complete list.
std::vector<LibraryLink> LibraryLinks() {
  std::vector<LibraryLink> links;
  // Whatever handler is set counts; which one it is goes unchecked.
  links.push_back({"error policy", static_cast<bool>(xb::GetErrorHandler())});
  links.push_back({"error report window", kit::Seam<base::ErrorReportLink>::Get().Installed()});
  // Passes only if the seam holds this very object. The cast turns its address into the
  // interface's type, so that both sides of the comparison are the same kind of pointer.
  links.push_back({"message boxes", &kit::Seam<kit::MessageBoxes>::Get() ==
                                        static_cast<kit::MessageBoxes*>(&controls::SystemBoxes())});
  links.push_back({"rich tooltips", controls::RichTooltipsInstalled()});
  // A looser test than the one for message boxes: anything other than the default object counts as
  // installed. The browse report below is tested the same way.
  links.push_back({"edit context menu", &kit::Seam<window::EditPopupMenu>::Get() !=
                                            &window::EditPopupMenu::Production()});
  links.push_back({"management panel", PanelLinkInstalled()});
  links.push_back({"product record", ProductRecordLinkInstalled()});
  links.push_back({"browse report",
                   &kit::Seam<controls::ReportLink>::Get() != &controls::ReportLink::Production()});
  // The names come from the stock code, so a class added there is checked here without a change to
  // this loop.
  for (const std::string& name : stock::ResourceControlClasses()) {
    links.push_back({"window class " + name, ClassKnown(name)});
  }
  // This list is kept by hand. A function that is registered but not named here goes unreported,
  // as TRAZMEN_LOGIN does.
  for (const char* name : {"CPATHSTART",     "LNETUSE",
                           "CPATHDBF",       "MSGSTOP",
                           "MSGYESNO",       "SACARDEMAIN",
                           "CPATHGESTDOC",   "RECCOPY",
                           "CURDIRS",        "CCODUSUARIO",
                           "DICTREINDEX",    "APPHWND",
                           "QZCC_SENDHWND",  "QZCCWEBBROWSE",
                           "PUESTAENMARCHA", "DOCADICIONAL",
                           "SHOWDATADIALOG", "CENTRODESOLUCIONES",
                           "ACERCADE",       "TRAZMEN_GLOBAL_LOGOUT",
                           "LCHKMENU",       "LFREEMENU",
                           "CERRARTODASWND", "FLAGFILE",
                           "_EMAILPDFBEGIN"}) {
    links.push_back({std::string("function ") + name, Registered(name)});
  }
  return links;
}

}  // namespace services

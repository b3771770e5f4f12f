// Importing one table's description chosen in the file dialog.
#include "reports_ui/dictionary_import.h"

#include <string>

#include "base/config_paths.h"
#include "base/file_dialogs.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_maintenance.h"
#include "xbase/file_services.h"

namespace reports_ui {

bool Import1Table(reports::TDictQZ& dict, bool accounting_layout) {
  std::string folder = base::CGETCONFIGPATH(kImportFolderKey);
  // Nothing remembered yet: the current folder, so that the classic dialog opens on a folder.
  if (folder.empty()) folder = xb::CurrentFolder();
  const std::string file = base::CGETFILEEX(
      {.filter = "*.DBF", .title = "Seleccione un fichero", .initial_folder = folder});
  if (file.empty()) return false;
  if (!xb::FileExists(file)) {
    kit::ShowBox(kit::BoxKind::Alert, "Fichero no existe", "Atención");
    return false;
  }
  const size_t slash = file.find_last_of("\\/");
  if (slash != std::string::npos) base::SETCONFIGPATH(kImportFolderKey, file.substr(0, slash + 1));
  const reports::ImportResult result = reports::ImportTable(
      [&dict](int slot) { return dict.Alias(slot); }, file, accounting_layout);
  if (result.kind != reports::ImportResult::kImported) {
    kit::ShowBox(kit::BoxKind::Alert, result.message);
    return false;
  }
  return true;
}

}  // namespace reports_ui

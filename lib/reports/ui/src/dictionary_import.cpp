// Importing one table's description chosen in the file dialog.
#include "reports_ui/dictionary_import.h"

#include <string>

#include "base/config_paths.h"
#include "base/file_dialogs.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_maintenance.h"
#include "xbase/file_services.h"

namespace reports_ui {
namespace {

// The remembered folder of a key (the current folder when none, so that the classic dialog
// opens on a folder), and the folder of a chosen file remembered.
std::string RememberedImportFolder(const char* key) {
  std::string folder = base::CGETCONFIGPATH(key);
  return folder.empty() ? xb::CurrentFolder() : folder;
}

// The cut keeps the separator: for "C:\DATA\CLI.DBF" the last one is at 7, so substr(0, 8) stores
// "C:\DATA\". A name without a separator leaves the remembered folder as it was.
void RememberImportFolder(const char* key, const std::string& file) {
  const size_t slash = file.find_last_of("\\/");
  if (slash != std::string::npos) base::SETCONFIGPATH(key, file.substr(0, slash + 1));
}

}  // namespace

// True means the table was imported, which is what makes the Tablas list refresh itself. A
// cancelled file dialog gives an empty name and returns false without a message, while a missing
// file or a failed import shows a box first.
bool Import1Table(reports::TDictQZ& dict, bool accounting_layout) {
  const std::string file =
      base::CGETFILEEX({.filter = "*.DBF",
                        .title = "Seleccione un fichero",
                        .initial_folder = RememberedImportFolder(kImportFolderKey)});
  if (file.empty()) return false;
  if (!xb::FileExists(file)) {
    kit::ShowBox(kit::BoxKind::Alert, "Fichero no existe", "Atención");
    return false;
  }
  // The folder is remembered before the import runs, so a file that is then refused still sets
  // where the next dialog opens.
  RememberImportFolder(kImportFolderKey, file);
  const reports::ImportResult result =
      reports::ImportTable([&dict](int slot) { return dict.Alias(slot); }, file, accounting_layout);
  if (result.kind != reports::ImportResult::kImported) {
    kit::ShowBox(kit::BoxKind::Alert, result.message);
    return false;
  }
  return true;
}

// Nothing is returned for a "no", a cancelled file dialog or a failed refresh, and the failure has
// shown its message by then. A caller that gets a result can therefore go straight on to show the
// differences.
std::optional<reports::RefreshResult> RefreshTableAction(reports::TDictQZ& dict,
                                                         std::string_view table, bool tags_only) {
  // Tags-only and full refreshes remember their folders under separate keys, so the key chosen
  // here must serve both the reading and the storing below.
  const char* key = tags_only ? kRefreshTagsKey : kRefreshTableKey;
  if (!kit::AskBox(kit::BoxKind::YesNo,
                   tags_only ? "¿ Desea actualizar la los indices de la tabla?"
                             : "¿ Desea actualizar la estructura del fichero y sus indices ?"))
    return std::nullopt;
  const std::string file = base::CGETFILEEX({.filter = "*.DBF",
                                             .title = "Seleccione fichero",
                                             .initial_folder = RememberedImportFolder(key)});
  if (file.empty()) return std::nullopt;
  RememberImportFolder(key, file);
  reports::RefreshResult result = reports::RefreshTableFromFile(
      [&dict](int slot) { return dict.Alias(slot); }, table, file, tags_only);
  if (!result.ok) {
    kit::ShowBox(kit::BoxKind::Alert, result.message);
    return std::nullopt;
  }
  return result;
}

}  // namespace reports_ui

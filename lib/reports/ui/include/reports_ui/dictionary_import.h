// Import1Table: the choice of one DBF file (starting in the folder remembered under
// "tdictqz.import1table") and the import of its description into the open dictionary, with the
// refusals shown.
#pragma once

#include <optional>
#include <string_view>

#include "reports/dict_qz.h"
#include "reports/dictionary_maintenance.h"

namespace reports_ui {

inline constexpr const char* kImportFolderKey = "tdictqz.import1table";

// True when a table was imported. A cancelled choice does nothing; a missing file says "Fichero
// no existe" titled "Atención"; the chosen file's folder is remembered.
bool Import1Table(reports::TDictQZ& dict, bool accounting_layout);

inline constexpr const char* kRefreshTableKey = "tdictqz.actualtabla";
inline constexpr const char* kRefreshTagsKey = "tdictqz.actualindices";

// ActualTabla (fields and tags) and, with `tags_only`, ActualIndices: the question, the choice of
// the file ("Seleccione fichero", from the folder remembered under the action's key, which keeps
// the chosen file's folder), and the refresh of the table's description. The old and new fields
// for the "Diferencias" list when it was done; nothing when the user declined or cancelled, or
// after the refusal shown.
std::optional<reports::RefreshResult> RefreshTableAction(reports::TDictQZ& dict,
                                                         std::string_view table, bool tags_only);

}  // namespace reports_ui

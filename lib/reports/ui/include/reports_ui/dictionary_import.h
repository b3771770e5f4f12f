// Import1Table: the choice of one DBF file (starting in the folder remembered under
// "tdictqz.import1table") and the import of its description into the open dictionary, with the
// refusals shown.
#pragma once

#include "reports/dict_qz.h"

namespace reports_ui {

inline constexpr const char* kImportFolderKey = "tdictqz.import1table";

// True when a table was imported. A cancelled choice does nothing; a missing file says "Fichero
// no existe" titled "Atención"; the chosen file's folder is remembered.
bool Import1Table(reports::TDictQZ& dict, bool accounting_layout);

}  // namespace reports_ui

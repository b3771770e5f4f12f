/*
 * Tells whether a reference is found in one of three tables of a company folder, opened
 * exclusively one after the other. A table that does not open is recorded as skipped and the
 * search goes on, so false speaks only for the tables that opened.
 */
#include "migration/document_moves.h"

#include <string>

#include "base/table_access.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"

namespace migration {

bool LMOVIMENDOCUMENTOS(std::string_view reference, std::string_view company_folder) {
  for (const char* table : {"AlbProL", "FacProL", "CabProd"}) {
    const std::string file = xb::PathJoin(company_folder, std::string(table) + ".dbf");
    xb::AreaGuard keep;
    if (!base::LNETUSE(file, {.exclusive = true, .seconds = 2, .order = 2})) {
      RecordSkipped(file, "no se ha podido abrir en exclusiva");
      continue;
    }
    xb::WorkArea& area = xb::Areas().Current();
    const bool found = SeekKey(area, std::string(reference));
    // Closed before the answer is tested, so a hit does not leave the table open.
    area.Close();
    if (found) return true;
  }
  return false;
}

}  // namespace migration

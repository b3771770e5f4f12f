// Kits: the rows of a Windows origin, field by field.
#include "migration/master_files.h"
#include "migration/origin_tables.h"

namespace migration {

bool ConvertKits(const StepContext& context) {
  std::vector<FieldMapEntry> fields;
  // Each listed field is mapped to the origin field of the same name, so a new Kits column is
  // carried over only once it is added to this list.
  for (const char* field : {"CREF", "CREFCOMP", "NCANTIDAD", "NUNIDADES", "NPRECIO", "CDETALLE"}) {
    fields.push_back({.field = field, .from = field});
  }
  return RunTableStep({.table = "Kits",
                       .tags = {{"cRefKit", "Upper( cRef ) + Upper( cRefComp )"},
                                {"cKitRef", "Upper( cRefComp )"},
                                {"cRefDet", "Upper( cRef ) + Upper( cDetalle )"}},
                       .pattern = Pattern::ZF,
                       .fill_if =
                           [](const StepContext& c) {
                             // Level 9 alone fills the table: a level 7 origin that holds Kits.dbf
                             // does not have its rows taken.
                             return c.run.origin_level == 9 &&
                                    FolderHolds(c.folders.origin, "Kits.dbf");
                           },
                       .fields = fields},
                      context);
}

}  // namespace migration

// The structure check of the dictionary tables.
#include "reports/structure_check.h"

#include <string>

#include "base/table_access.h"
#include "base/table_files.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_progress.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace reports {
namespace {

// Copies the open old table (current area) into a new table at `copy` with `fields`; both are
// closed at the end. True when every row was copied.
bool CopyIntoNewStructure(const std::string& copy, const std::vector<xb::DbfFieldSpec>& fields) {
  // Held by reference before the copy is opened, because opening it makes the new table the
  // current area.
  xb::WorkArea& old_area = xb::Areas().Current();
  bool ok = xb::DbfTable::Create(copy, fields) &&
            xb::Areas().Use(copy, true, {.alias = "CHKFILE", .shared = false});
  if (ok) {
    xb::WorkArea& new_area = xb::Areas().Current();
    ok = base::CopyAllRecords(old_area, new_area);
    // Close stands to the left of the && so that it runs even after a failed copy; the files must
    // be closed before they are replaced or erased.
    ok = new_area.Close() && ok;
  }
  return old_area.Close() && ok;
}

// Erase results are ignored, as a half-made copy may lack some of its files.
void EraseTable(const std::string& dbf) {
  for (const std::string& file : base::TableFiles(dbf)) (void)xb::EraseFile(file);
}

}  // namespace

// Field order counts, letter case does not: "codigo" c 6 equals "CODIGO" C 6, but a length of 8,
// or the same fields in another order, makes the structures differ.
bool SameStructure(const std::vector<xb::DbfFieldSpec>& have,
                   const std::vector<xb::DbfFieldSpec>& want) {
  if (have.size() != want.size()) return false;
  for (size_t i = 0; i < have.size(); ++i) {
    if (xb::Upper(have[i].name) != xb::Upper(want[i].name) ||
        xb::Upper(std::string(1, have[i].type)) != xb::Upper(std::string(1, want[i].type)) ||
        have[i].length != want[i].length || have[i].decimals != want[i].decimals) {
      return false;
    }
  }
  return true;
}

// Creates a missing table, leaves a matching one alone, and otherwise rebuilds it through a copy
// that then takes its place.
StructureOutcome BringToStructure(std::string_view folder, std::string_view name,
                                  const std::vector<xb::DbfFieldSpec>& fields) {
  const std::string dbf = TablePath(folder, name);
  // Must precede the existence check, so that a table whose files still carry the backup suffix is
  // not taken for missing and created empty.
  if (!base::RecoverTableFiles(dbf, kBackupSuffix)) return StructureOutcome::kFailed;
  if (!xb::FileExists(dbf)) {
    return xb::DbfTable::Create(dbf, fields) ? StructureOutcome::kCreated
                                             : StructureOutcome::kFailed;
  }
  xb::AreaGuard selected;
  // A table that cannot be opened exclusively counts as busy, whatever the reason, and is left for
  // another time.
  if (!base::LNETUSE(dbf, {.exclusive = true, .alias = "CHKOLD"})) return StructureOutcome::kBusy;
  if (SameStructure(xb::Areas().Current().Struct(), fields)) {
    xb::Areas().Current().Close();
    return StructureOutcome::kUnchanged;
  }
  // The copy has one fixed name per folder, so two rebuilds in the same folder must not overlap.
  const std::string copy = xb::WithTrailingSeparator(folder) + std::string(kRebuildFile);
  // Replacement starts only when every row was copied and both tables closed without error.
  if (CopyIntoNewStructure(copy, fields) &&
      base::ReplaceTableFiles(dbf, copy, {.backup_suffix = std::string(kBackupSuffix)})) {
    return StructureOutcome::kRebuilt;
  }
  EraseTable(copy);
  return StructureOutcome::kFailed;
}

// One table's failure does not stop the others. The result is true when at least one table was
// created or rebuilt; failed and busy tables do not count.
bool CheckDictionaryStructures(std::string_view folder) {
  DictionaryProgress& progress = CurrentDictionaryProgress();
  progress.Begin(" Comprobando estructuras", static_cast<int>(DictionaryTables().size()));
  bool changed = false;
  for (const DictTable& table : DictionaryTables()) {
    progress.Item("Comprobando : " + std::string(table.name));
    switch (BringToStructure(folder, table.name, table.fields)) {
      case StructureOutcome::kCreated:
      case StructureOutcome::kRebuilt:
        changed = true;
        break;
      case StructureOutcome::kFailed:
        kit::ShowBox(kit::BoxKind::Alert, "No se ha podido actualizar la estructura de " +
                                              std::string(table.name) +
                                              ". La tabla queda como estaba.");
        break;
      // A busy table passes without a message, unlike a failed one.
      case StructureOutcome::kUnchanged:
      case StructureOutcome::kBusy:
        break;
    }
    progress.Step();
  }
  progress.End();
  return changed;
}

}  // namespace reports

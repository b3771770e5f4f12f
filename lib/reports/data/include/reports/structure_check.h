// The structure check: brings the dictionary tables of a folder to the current formats.
#pragma once

#include <string_view>
#include <vector>

#include "xbase/dbf_structure.h"

namespace reports {

// What the check did to one table.
enum class StructureOutcome {
  kUnchanged,  // already the current structure
  kCreated,    // the table was missing: created empty
  kRebuilt,    // rebuilt in the current structure with every row
  kBusy,       // could not be opened exclusively: left as it was
  kFailed,     // the rebuild failed: the old table is in place as it was
};

// The name of the rebuilt copy (in the table's folder) and the suffix of the set-aside files.
inline constexpr std::string_view kRebuildFile = "chkfile.dbf";
inline constexpr std::string_view kBackupSuffix = ".bak";

// Whether the open table has exactly these fields: the same count, and at each position the same
// name, type, length and decimals.
bool SameStructure(const std::vector<xb::DbfFieldSpec>& have,
                   const std::vector<xb::DbfFieldSpec>& want);

// Brings the table `name` of `folder` (ending in "\") to the structure `fields`. A missing table
// is created empty. An existing one is opened exclusively (LNETUSE) and, when its structure
// differs, copied row by row, field by field by name (fields it lacks stay empty, fields no longer
// listed are dropped, deleted rows keep their mark) into kRebuildFile of the same folder; then the
// old files (DBF, memo, index) are renamed aside (+ kBackupSuffix), the copy takes the table's
// name and the set-aside files are erased. Whatever fails on the way, the old table ends in place
// as it was and the copy is erased; no step erases the old table before the new one is in place.
// A table left half-way by an ended process (its DBF only set aside) is put back first.
StructureOutcome BringToStructure(std::string_view folder, std::string_view name,
                                  const std::vector<xb::DbfFieldSpec>& fields);

// CheckStruct: the 23 tables of the folder in file-list order, each brought to its format, with
// progress to the installed DictionaryProgress (" Comprobando estructuras", then
// "Comprobando : " and the table's name). A table whose rebuild failed is named in an alert.
// True when at least one table was created or rebuilt (its index must then be built again).
bool CheckDictionaryStructures(std::string_view folder);

}  // namespace reports

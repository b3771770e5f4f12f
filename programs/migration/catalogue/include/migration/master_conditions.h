// The conditions and small helpers the master-file catalogue shares.
#pragma once

#include "migration/table_steps.h"

namespace migration {

// Level 7 or later and the origin holds the table (name with extension).
StepCondition LaterLevelHolding(std::string file);

// Level 7 or later.
bool LaterLevel();
// Levels 4 to 6: the previous generation's positional tables.
bool PreviousGeneration();

// The number as text of the width with leading zeros ("7" to 3 -> "007").
std::string ZeroPadded(double number, int width);

// Opens the table (path with extension) in a new area under the alias: read-only, or
// exclusively for writing. False after the report and the skipped-step record. The current area
// is kept.
bool OpenUnder(const std::string& file, std::string_view alias, bool write);

// The company's provinces (Provinc.dbf of the destination folder) read-only under the alias
// "Provincias" that CGETPROV reads.
bool OpenProvinces(const StepFolders& folders);

// Closes the alias's work area when a table is open in it.
void CloseAlias(std::string_view alias);

}  // namespace migration

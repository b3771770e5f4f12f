// The conditions and small helpers the master-file catalogue shares.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "migration/table_steps.h"
#include "xbase/work_area.h"

namespace migration {

// Level 7 or later and the origin holds the table (name with extension).
StepCondition LaterLevelHolding(std::string file);

// Level 7 or later and the origin keeps versions of articles (lConVersion).
bool VersionedLevel(const RunFacts& run);

// The fill condition of a step whose table is only emptied, never filled.
bool NeverFill(const StepContext&);

// The number as text of the width with leading zeros ("7" to 3 -> "007").
std::string ZeroPadded(double number, int width);

// Opens the table (path with extension) in a new area under the alias: read-only, or
// exclusively for writing. False after the report and the skipped-step record. The current area
// is kept.
bool OpenUnder(const std::string& file, std::string_view alias, bool write);

// The company's provinces (Provinc.dbf of the destination folder) read-only under the alias
// "Provincias" that CGETPROV reads.
bool OpenProvinces(const StepContext& context);

// Opens the origin's table (name with extension) read-only under the alias, calls `row` with
// each of its visible records in natural order, and closes it. False (reported and recorded)
// when it did not open. The current area is kept.
bool ForEachOriginRow(const StepContext& context, const std::string& file, std::string_view alias,
                      const std::function<void(xb::WorkArea&)>& row);

// After a fill of the step's emptied destination from its origin: calls `row` with each filled
// record (current in the table) and the origin record it came from, pairing them in natural
// order. Nothing when the step opened no origin.
void ForEachFilledRecord(
    const StepContext& context,
    const std::function<void(xb::WorkArea& filled, xb::WorkArea& origin)>& row);
// The same with the origin open under the alias, whatever the step opened: nothing when no table
// is open under it (a previous-generation origin, filled from a table of another name).
void ForEachFilledRecord(
    const StepContext& context, std::string_view origin_alias,
    const std::function<void(xb::WorkArea& filled, xb::WorkArea& origin)>& row);

// Closes the alias's work area when a table is open in it.
void CloseAlias(std::string_view alias);

}  // namespace migration

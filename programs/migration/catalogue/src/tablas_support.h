// Small pieces the TABLAS groups share: conditions on the origin, walks over a table,
// the origin opened for a post-step, and the origin's company parameters read once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "migration/table_steps.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {

// The run's origin is of level 7 or 9, and `also` holds.
StepCondition Level7And(StepCondition also);

// Runs `body` on every record of the area in its current order (the pump runs per record).
void ForEachRecord(xb::WorkArea& area, const std::function<void()>& body);
using FieldValues = std::vector<std::pair<std::string, xb::Value>>;
// Sets the fields of the area's current record.
void PutFields(xb::WorkArea& area, const FieldValues& values);
// Sets the fields of every record of the area.
void SetOnEveryRecord(xb::WorkArea& area, const FieldValues& values);

// Opens the origin table of the folder read-only under `alias`, runs `body` on it, closes it;
// the selected work area is kept. A table that does not open has been reported (LNETUSE) and is
// recorded as skipped; false then.
bool WithOriginTable(const std::string& folder, std::string_view table, std::string_view alias,
                     const std::function<void(xb::WorkArea&)>& body);

// Whether the origin table (open under its step's alias "<table>Ant", or in the folder) has the
// field; false when there is no such table.
bool OriginTableHasField(const std::string& folder, std::string_view table, std::string_view field);
// The same for a post-step's own origin `table`: the table its pattern opened (context.origin)
// when it opened one, else as above in the step's origin folder.
bool OriginTableHasField(const StepContext& context, std::string_view table,
                         std::string_view field);

// The origin's company parameters: the first record of its Claves (texts as FromOrigin gives
// them) and its field count; empty when the folder holds no Claves.
struct OriginParameters {
  int field_count = 0;
  std::map<std::string, xb::Value> values;      // upper-case field names
  xb::Value Get(std::string_view field) const;  // NIL when absent
  double Number(std::string_view field) const;
  std::string Text(std::string_view field) const;  // "" when absent
  bool Flag(std::string_view field) const;
};
OriginParameters ReadOriginParameters(const std::string& folder);

// A number as text of the width with leading zeros ("26" -> "0026").
std::string Zeros(double number, int width);

}  // namespace migration

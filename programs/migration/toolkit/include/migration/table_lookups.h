// Small reads of open work areas by alias, shared by the conversion helpers.
#pragma once

#include <string>
#include <string_view>

#include "xbase/area_guard.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {

// The work area of the alias when a table is open in it; nullptr otherwise.
using xb::AreaOf;

// Seeks the key in the area's current order; false when it has no order or the key is missing.
bool SeekKey(xb::WorkArea& area, const xb::Value& key);

// The field's value in the area's current record; NIL when the table has no such field.
xb::Value FieldOf(xb::WorkArea& area, std::string_view field);
double NumberOf(xb::WorkArea& area, std::string_view field);
bool FlagOf(xb::WorkArea& area, std::string_view field);
// The same by the field's position (FieldPos, found once for a walk of the table); position 0,
// a field the table lacks, reads NIL.
xb::Value FieldAt(xb::WorkArea& area, int pos);
// The field's text without its outer blanks ("" when it is not text), by name or by position.
std::string TrimmedText(xb::WorkArea& area, std::string_view field);
std::string TrimmedAt(xb::WorkArea& area, int pos);
// The field's date, by name or by position; the empty date when it holds none (or is missing).
xb::Date DateOf(xb::WorkArea& area, std::string_view field);
xb::Date DateAt(xb::WorkArea& area, int pos);

// Stores the value in the field of the current record; false when the field is missing or the
// value was not stored.
bool PutField(xb::WorkArea& area, std::string_view field, const xb::Value& value);
bool PutFieldAt(xb::WorkArea& area, int pos, const xb::Value& value);

}  // namespace migration

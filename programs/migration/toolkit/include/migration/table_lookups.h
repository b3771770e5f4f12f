// Small reads of open work areas by alias, shared by the conversion helpers.
#pragma once

#include <string>
#include <string_view>

#include "base/named_fields.h"
#include "xbase/area_guard.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {

// The work area of the alias when a table is open in it; nullptr otherwise.
using xb::AreaOf;

// Seeks the key in the area's current order; false when it has no order or the key is missing.
bool SeekKey(xb::WorkArea& area, const xb::Value& key);

// A field of the area's current record by name, tolerant of a table without it (NIL, "", 0,
// false or the empty date; a write then stores nothing and answers false).
using base::FieldDate;
using base::FieldFlag;
using base::FieldNumber;
using base::FieldPut;
using base::FieldText;
using base::FieldTrimmed;
using base::FieldValue;

// The same by the field's position (FieldPos, found once for a walk of the table); position 0,
// a field the table lacks, reads NIL.
xb::Value FieldAt(xb::WorkArea& area, int pos);
// The field's text without its outer blanks ("" when it is not text).
std::string TrimmedAt(xb::WorkArea& area, int pos);
// The field's date; the empty date when it holds none (or is missing).
xb::Date DateAt(xb::WorkArea& area, int pos);

// Stores the value in the field of the current record; false when the position is 0 (a missing
// field) or the value was not stored.
bool PutFieldAt(xb::WorkArea& area, int pos, const xb::Value& value);

}  // namespace migration

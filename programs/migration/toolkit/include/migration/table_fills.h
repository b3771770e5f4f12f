// The three fills of a converted table: every record of the origin table (opened in its own work
// area) added to the destination table by field name (A), from a field map (F) or
// by field position (M). Origin texts are read through FromOrigin; the pump runs per record.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {

// One destination field of a field map: from an origin field or from a value computed with the
// origin's record current (a value the migration writes itself: not converted).
struct FieldMapEntry {
  std::string field;
  std::string from;  // origin field name; "" when `value` gives it
  std::function<xb::Value(xb::WorkArea& origin)> value;
};

// The field-map entry that copies an origin field.
FieldMapEntry From(std::string field, std::string from);

// A field-map value that is always the same.
std::function<xb::Value(xb::WorkArea&)> Fixed(xb::Value value);

// The origin's field by name, as its own type holds it (OwnValue, origin_values.h), through
// FromOrigin. A field the origin does not have is NIL; while a FieldTypeStop lives (a table
// step), a field the origin installation's own table of that kind holds (a damaged structure,
// as the fills say it: MissingFieldCause) throws FieldOfOtherType ("en el origen le falta el
// campo X"): the rule that reads it is said, not read as 0, "" or false.
xb::Value OriginField(xb::WorkArea& origin, std::string_view name);

// The same for a field the rule reads only when the origin has it: NIL when it does not.
xb::Value OptionalOriginField(xb::WorkArea& origin, std::string_view name);

// A (__DBAPP): appends every visible origin record by field name (fields missing in the origin
// stay empty; a field of another type converts as APPEND FROM converts it, exactly or not at all
// during a table step: origin_values.h); deleted records stay deleted. False when a record could
// not be added.
bool AppendByName(xb::WorkArea& destination, xb::WorkArea& origin);

// F: appends one record per visible origin record and assigns the map's fields (an origin value
// of another type is repaired as FieldValueFor does, read exactly during a table step:
// origin_values.h). False when a record could not be added.
bool FillByFieldMap(xb::WorkArea& destination, xb::WorkArea& origin,
                    const std::vector<FieldMapEntry>& fields);

// M: appends one record per visible origin record and copies it with COPIAREG (the type lists
// built once for the table). With `positions` only the first that many fields by position, the
// later ones by name (CopyPlan). False when a record could not be added.
bool CopyByPosition(xb::WorkArea& destination, xb::WorkArea& origin, bool shifted = false,
                    int positions = 0);

}  // namespace migration

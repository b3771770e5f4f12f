// COPIAREG: the copy of a record by field POSITION from an origin table into the selected work
// area, with the type repair of fields whose type changed between versions.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "migration/origin_values.h"

#include "xbase/value.h"
#include "xbase/work_area.h"

namespace migration {

// What the copy of one table needs per destination field, built on its first record (while
// `first` is true) and reused for every later record of the same table.
struct CopyPlan {
  bool first = true;
  // Set before the first record: only the first `positions` fields are the origin's at the same
  // position (a layout the two share up to there); each later field takes the origin's field of
  // its own name, wherever the origin holds it, and stays blank when it holds none. 0: every field
  // by position.
  int positions = 0;
  // Every field takes the one at its own position, of its own type (text, number, date or
  // logical) and read as it is stored: the data core copies the record (CopyRecordFrom).
  bool as_stored = false;
  struct Field {
    char destination_type = 'C';
    char source_type = 0;  // 0: no source field at this position
    int source_pos = 0;
    bool names_match = false;  // the two names are equal after their first letter
  };
  std::vector<Field> fields;
  // The fields whose origin values are read exactly (origin_values.h: PositionRead).
  ExactRecord exact;

  // The (destination, source) positions the copy writes.
  std::vector<std::pair<int, int>> Copied() const;
};

// COPIAREG: copies the current record of the source area into the current record of the
// selected work area, position by position. Equal types copy (N and F are one type); different
// types whose names are equal after the first letter are repaired (FieldValueFor); anything else
// stays blank. With `shifted` on a point-of-sale origin (lOrigenTpv) every position after the
// first reads the next source field (those origins carry one more field in second place). The
// source's texts are read through FromOrigin; during a table step its numbers, dates and
// logicals are read exactly (a value that is not one leaves as FieldOfOtherType, before
// anything of the record is written). The pump runs after each field (after the record
// when the plan copies it as stored). False when either
// area is not in use or a field could not be stored (the other fields are copied all the same).
bool COPIAREG(xb::WorkArea& source, CopyPlan& plan, bool shifted = false);
// The same into the current record of the given destination area.
bool CopyRecord(xb::WorkArea& destination, xb::WorkArea& source, CopyPlan& plan,
                bool shifted = false);

// The value the destination field at `pos` takes from a value of another type: a number becomes
// its text (as Str gives it, trimmed) padded on the left with "0" to the field's width (a longer
// text is cut to the width, as the field would cut it); a text becomes a number by VAL; a value of
// the field's own type is kept; any other pair gives the field's blank value.
xb::Value FieldValueFor(xb::WorkArea& destination, int pos, const xb::Value& value);

}  // namespace migration

// Reading or writing a field of a work area's current record by name, tolerant of a table
// without that field: a read gives NIL, "", false, 0 or the empty date then, a write stores
// nothing and says so. The required forms at the end are for fields the table must have.
#pragma once

#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/text_functions.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace base {

// The field's value; `missing` when the table has no such field.
inline xb::Value FieldValueOr(xb::WorkArea& area, std::string_view name, xb::Value missing) {
  const int pos = area.FieldPos(name);
  return pos == 0 ? missing : area.FieldGet(pos);
}

inline xb::Value FieldValue(xb::WorkArea& area, std::string_view name) {
  return FieldValueOr(area, name, xb::Value());
}

// The field's text as stored (trailing blanks kept); "" for a field that is not text.
inline std::string FieldText(xb::WorkArea& area, std::string_view name) {
  return std::string(FieldValue(area, name).TextOr());
}

// True only for a logical field holding true.
inline bool FieldFlag(xb::WorkArea& area, std::string_view name) {
  const xb::Value value = FieldValue(area, name);
  return value.IsTrue();
}

// The field's text without leading or trailing blanks.
inline std::string FieldTrimmed(xb::WorkArea& area, std::string_view name) {
  return xb::AllTrim(FieldValue(area, name).TextOr());
}

inline double FieldNumber(xb::WorkArea& area, std::string_view name) {
  return FieldValue(area, name).NumberOr(0);
}
inline int FieldInt(xb::WorkArea& area, std::string_view name) {
  return static_cast<int>(FieldNumber(area, name));
}

// The field's date; the empty date when it holds none.
inline xb::Date FieldDate(xb::WorkArea& area, std::string_view name) {
  return FieldValue(area, name).DateOr();
}

// Stores the value in the field of the current record; false when the table has no such field
// or the value was not stored. Callers for whom a missing field is no fault ignore the answer.
inline bool FieldPut(xb::WorkArea& area, std::string_view name, const xb::Value& value) {
  const int pos = area.FieldPos(name);
  return pos != 0 && area.FieldPut(pos, value);
}

// A field the table must have: a missing one raises the data core's error for a field position
// out of range ("no field 0", operation FIELDGET or FIELDPUT), as the positional access does; the
// answer is then the handler's substitute for the read, false for the write.
inline xb::Value RequiredFieldValue(xb::WorkArea& area, std::string_view name) {
  return area.FieldGet(area.FieldPos(name));
}
inline bool RequiredFieldPut(xb::WorkArea& area, std::string_view name, const xb::Value& value) {
  return area.FieldPut(area.FieldPos(name), value);
}
// The required field's text without leading or trailing blanks.
inline std::string RequiredFieldTrimmed(xb::WorkArea& area, std::string_view name) {
  return xb::AllTrim(RequiredFieldValue(area, name).TextOr());
}

}  // namespace base

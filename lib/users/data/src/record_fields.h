// Reading a field of a work area's current record by name (NIL, "", false or 0 when the table
// has no such field): how the users' tables are read.
#pragma once

#include <string>
#include <string_view>

#include "xbase/work_area.h"

namespace users {

inline xb::Value FieldNamed(xb::WorkArea& area, std::string_view name) {
  const int pos = area.FieldPos(name);
  return pos ? area.FieldGet(pos) : xb::Value();
}
inline std::string FieldText(xb::WorkArea& area, std::string_view name) {
  return std::string(FieldNamed(area, name).TextOr());
}
inline bool FieldFlag(xb::WorkArea& area, std::string_view name) {
  const xb::Value value = FieldNamed(area, name);
  return value.IsLogical() && value.AsLogical();
}
inline double FieldNumber(xb::WorkArea& area, std::string_view name) {
  return FieldNamed(area, name).NumberOr(0);
}

}  // namespace users

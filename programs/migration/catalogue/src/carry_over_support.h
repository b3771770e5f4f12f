// What the report and permission carry-overs share: walks over the visible rows of a table in
// natural order (no order is followed, so rows may change their keys on the way) and trimmed
// field texts.
#pragma once

#include <string>
#include <string_view>

#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {

// Runs `each` on every row of the area not marked deleted, in natural order (the pump after each).
template <typename Each>
void ForEachVisible(xb::WorkArea& area, Each each) {
  const uint32_t count = area.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    area.GoTo(recno);
    if (area.Deleted()) continue;
    each();
    LCAMBIAICO();
  }
}

// The field's text, trimmed and in upper case ("" when the table has no such field).
inline std::string Code(xb::WorkArea& area, std::string_view field) {
  return xb::Upper(FieldTrimmed(area, field));
}

}  // namespace migration

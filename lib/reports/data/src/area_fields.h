// Reading a field of a work area's current record by name, tolerant of a missing field (the
// empty value of the reading).
#pragma once

#include <string>
#include <string_view>

#include "base/named_fields.h"
#include "reports/dictionary_codes.h"
#include "xbase/collation.h"
#include "xbase/expression.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports {

using base::FieldFlag;
using base::FieldInt;
using base::FieldNumber;
using base::FieldText;
using base::FieldValue;

// A missing field is passed over: its write stores nothing.
using base::FieldPut;

// A code field as dictionary keys hold it: upper-cased and padded to the code width.
inline std::string CodeOf(xb::WorkArea& area, std::string_view field) {
  return xb::Upper(xb::PadR(FieldText(area, field), kCodeWidth));
}

// A stored expression compiled over the process's work areas (its names reach the fields of the
// area current when it runs).
inline xb::CompiledBlockPtr CompileOnAreas(std::string_view text) {
  return xb::Compile(text, {.areas = &xb::Areas()});
}

}  // namespace reports

#include "base/kept_position.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"

namespace reports {

// The area open under the alias, or nullptr: the data core's one lookup.
using xb::AreaOf;

// Walks the rows of the alias in the order of `tag` from the soft seek of `key` while `belongs`
// holds for the row, calling `visit` with the area current; order and record are put back.
template <class Belongs, class Visit>
void WalkKeyed(std::string_view alias, std::string_view tag, const std::string& key,
               Belongs belongs, Visit visit) {
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return;
  xb::AreaGuard selected(area->number());
  base::KeptPosition place(*area);
  if (!xb::OrderSetFocus(*area, tag)) return;
  area->Seek(xb::Value(key), true);
  for (; !area->Eof() && belongs(*area); area->Skip()) visit(*area);
}

}  // namespace reports

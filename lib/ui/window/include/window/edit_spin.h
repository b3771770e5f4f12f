// The spinner steps of an edit field (TGet's Inc and Dec), as pure logic: the next number or
// date for a step up or down from the cursor's place, checked against the field's bounds.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "xbase/date.h"

namespace window {

// One step of a number field: nStep is +1 (up) or -1 (down). When the template has a decimal
// point (`nDecimalPos`, 0-based; unset without one) and the cursor (`nCursor`, 0-based) is at or
// after it, the step is 10^-k with k = max(1, cursor - point - 1) in 1-based terms; else 1.
// Unset when the result goes above nMax (up) or below nMin (down): the field beeps instead.
std::optional<double> ScrollNumberValue(double nValue, int nStep, size_t nCursor,
                                        std::optional<size_t> nDecimalPos,
                                        std::optional<double> nMin, std::optional<double> nMax);

// One step of a date field: the part of the date under the cursor (the letter of the date
// format at the cursor, or before it on a separator, or the last one beyond the end) moves by
// nStep days, months or years; a day the new month lacks becomes its last day. The bounds as
// for numbers. The result also says which part to select and where the cursor goes (0-based).
struct DateStep {
  std::optional<xb::Date> dDate;  // unset: beyond a bound (or an empty date, which does not move)
  size_t nSelStart = 0, nSelEnd = 0;
  size_t nCursor = 0;
};
DateStep ScrollDateValue(xb::Date dDate, int nStep, size_t nCursor, std::string_view cFormat,
                         std::optional<xb::Date> dMin, std::optional<xb::Date> dMax);

}  // namespace window

/*
 * Works out the next value when a number or date is stepped up or down, with the cursor choosing
 * the decimal place or date part that moves. Nothing is stored here: the caller gets the new
 * value, or none when a limit stops the step. For dates the cursor and selection come back as
 * well.
 */
#include "window/edit_spin.h"

#include <algorithm>
#include <cmath>

#include "xbase/date_functions.h"

namespace window {
namespace {

bool IsDateLetter(char c) {
  const char lower = static_cast<char>(c | 0x20);
  return lower == 'd' || lower == 'm' || lower == 'y';
}

// The index of the format letter that names the part under the cursor; npos when the format
// has no letter at all.
size_t PartIndex(std::string_view cFormat, size_t nCursor) {
  if (cFormat.empty()) return std::string_view::npos;
  // A cursor past the end counts as on the last character. From a separator the search goes left:
  // in dd/mm/yyyy, index 2 gives the day.
  size_t i = std::min(nCursor, cFormat.size() - 1);
  while (!IsDateLetter(cFormat[i])) {
    if (i == 0) return cFormat.find_first_of("dDmMyY");
    --i;
  }
  return i;
}

}  // namespace

std::optional<double> ScrollNumberValue(double nValue, int nStep, size_t nCursor,
                                        std::optional<size_t> nDecimalPos,
                                        std::optional<double> nMin, std::optional<double> nMax) {
  double nDelta = nStep;
  if (nDecimalPos && nCursor >= *nDecimalPos) {
    // In 1-based terms k = max(1, cursor - point - 1); the 0-based difference is the same.
    const int k = std::max(1, static_cast<int>(nCursor - *nDecimalPos) - 1);
    // With the point at 3, cursors 3 to 5 step by 0.1 and cursor 6 by 0.01.
    nDelta = nStep * std::pow(10.0, -k);
  }
  // Rounded at the tenth decimal, so that 0.1 + 0.2 stays 0.3.
  const double nNew = std::round((nValue + nDelta) * 1e10) / 1e10;
  // Only the limit in the direction of the step is checked, so a value already outside can still
  // move back.
  if (nStep > 0 && nMax && nNew > *nMax) return std::nullopt;
  if (nStep < 0 && nMin && nNew < *nMin) return std::nullopt;
  return nNew;
}

DateStep ScrollDateValue(xb::Date dDate, int nStep, size_t nCursor, std::string_view cFormat,
                         std::optional<xb::Date> dMin, std::optional<xb::Date> dMax) {
  DateStep step;
  step.nCursor = nCursor;
  const size_t nPart = PartIndex(cFormat, nCursor);
  if (nPart == std::string_view::npos || dDate.IsEmpty()) return step;
  const char letter = static_cast<char>(cFormat[nPart] | 0x20);
  size_t nStart = nPart;
  while (nStart > 0 && static_cast<char>(cFormat[nStart - 1] | 0x20) == letter) --nStart;
  size_t nEnd = nPart + 1;
  while (nEnd < cFormat.size() && static_cast<char>(cFormat[nEnd] | 0x20) == letter) ++nEnd;

  xb::Date dNew;
  if (letter == 'd') {
    dNew = dDate + nStep;
  } else if (letter == 'm') {
    dNew = xb::AddMonths(dDate, nStep);
    step.nCursor = nEnd - 1;
  } else {
    dNew = xb::AddMonths(dDate, 12 * nStep);
    // In dd/mm/yyyy the year runs from 6 up to 10, so the cursor goes to 8; a two-letter year
    // keeps it on its last letter.
    step.nCursor = std::min(nStart + 2, nEnd - 1);
  }
  step.nSelStart = nStart;
  step.nSelEnd = nEnd;
  // From here on a refused step still returns the selected part, only without a date.
  if (dNew.IsEmpty()) return step;
  if (nStep > 0 && dMax && dNew > *dMax) return step;
  if (nStep < 0 && dMin && dNew < *dMin) return step;
  step.dDate = dNew;
  return step;
}

}  // namespace window

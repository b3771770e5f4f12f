/*
 * Builds the key that links a rectification to an invoice: the series' first character and the
 * number right-aligned in the given width. A stored link is brought to the same form, so the two
 * can be compared.
 */
#include "migration/rectification_links.h"

#include <algorithm>
#include <cctype>

#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {

std::string RectificationLink(std::string_view series, double number, int width) {
  return xb::Left(series, 1) + xb::Str(number, width);
}

std::string RectificationLink(std::string_view stored, int width) {
  const std::string kept = xb::RTrim(stored);
  const std::string number = xb::AllTrim(xb::SubStr(kept, 2));
  const bool digits =
      !number.empty() && std::all_of(number.begin(), number.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; });
  // Without a series, or with anything but digits after it, the text is only right-trimmed:
  // "A12/3" stays "A12/3".
  if (kept.empty() || kept[0] == ' ' || !digits) return kept;
  return RectificationLink(kept, xb::Val(number), width);
}

}  // namespace migration

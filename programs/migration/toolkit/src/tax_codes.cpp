/*
 * Sorts a tax code by its first two characters: 2 for a prefix in the European list, 1 for
 * anything else.
 */
#include "migration/tax_codes.h"

#include <algorithm>
#include <array>
#include <string>

#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration {

int NCLAVEIDEN(std::string_view tax_code) {
  static constexpr std::array<std::string_view, 26> kEuropeanPrefixes = {
      "DE", "AT", "BE", "BG", "CY", "CZ", "DK", "EE", "FI", "FR", "EL", "GB", "NL",
      "HU", "IT", "IE", "LT", "LU", "LV", "MT", "PL", "PT", "RO", "SE", "SI", "SK"};
  // Trimming and upper-casing come first, so " de123" gives "DE"; an empty code matches nothing.
  const std::string prefix = xb::Upper(xb::AllTrim(tax_code)).substr(0, 2);
  const bool european = std::find(kEuropeanPrefixes.begin(), kEuropeanPrefixes.end(), prefix) !=
                        kEuropeanPrefixes.end();
  return european ? 2 : 1;
}

}  // namespace migration

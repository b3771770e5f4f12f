// Currency values of converted records.
#pragma once

#include <string_view>

namespace migration {

// NVALEURO: the euro value of a currency: 0 for "PTS", 1 for "EUR", otherwise the value divided
// by the peseta-euro rate 166.386, rounded to 6 decimals (codes compared trimmed).
double NVALEURO(double value, std::string_view currency);

// NVALDIV: the conversion value of the currency record current in the alias (its CCODDIV). For a
// company in euros (LEMPEURO): a currency of the euro zone in the "Divisas" table (LZONAEURO)
// gives 1 / its NTASACONV rounded to 20 decimals (1 when NTASACONV is 0); any other gives the
// record's NVALEURO99, or its NVALEURO when the table has no NVALEURO99. For a company in
// another currency: the record's NVALDIV. 0 when the alias is not open.
double NVALDIV(std::string_view alias);

}  // namespace migration

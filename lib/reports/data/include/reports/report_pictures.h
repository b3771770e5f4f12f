// The pictures, numbers and empty values of report columns: European numeric pictures, a
// column's picture from its mask, currency and euro choice, the printed width of a field, the
// European reading of a printed number, the euro conversion of a value to print, the empty
// value of a type code, and the hours-and-minutes conversions.
#pragma once

#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace reports {

// TI_CPICTURE: "@E 999,999.99" for length 10 and 2 decimals: the integer digits (length less the
// decimals and their point) lose one in four for the grouping commas. "@EZ " when blank-when-zero.
std::string TI_CPICTURE(int length, int decimals, bool blank_when_zero = false);

// TI_MASCARA: a mask with both "(" and ")" is an expression whose value is the picture; an empty
// mask becomes TI_CPICTURE (numeric flag), "" (a type other than "N"/"H"), or "@E " and plain
// nines; with the euro choice on, a currency beginning with "P" takes the euro picture.
std::string TI_MASCARA(std::string_view mask, bool numeric_picture, std::string_view currency,
                       bool euros, int width, int decimals, std::string_view type);

// TI_CALMASCARA: the euro picture of `picture` when the formula's first "Colum<n>" reference that
// names a column in pesetas is found (descriptors' first element is the currency code);
// otherwise the picture unchanged.
std::string TI_CALMASCARA(std::string_view formula, std::string_view picture,
                          const xb::Array& column_names, const xb::Array& descriptors);

// CMASCARANUMEROS: the grouped European picture of that many integer digits and decimals
// (both given as texts).
std::string CMASCARANUMEROS(std::string_view digits, std::string_view decimals);

// TI_LENCAMPO: the printed width of a number of n digits with d decimals and its separators.
int TI_LENCAMPO(int digits, int decimals);

// _US: the European printed number as the data core reads numbers: "." dropped, "," turned into
// ".", blanks dropped. "" for anything that is not a text.
std::string _US(const xb::Value& text);

// TI_NEUROS: with a peseta rate other than 1, the euro choice on and the currency "P", the value
// (a text read as a European number) divided by the rate, rounded to 2 decimals; anything else
// unchanged.
xb::Value TI_NEUROS(const xb::Value& value, bool euros, std::string_view currency);

// TI_UVALTIPO: the empty value of a type code: " " (C), 0 (N), false (L), the empty date (D, F),
// NIL for any other code.
xb::Value TI_UVALTIPO(std::string_view type);
// TI_NVALTON / TI_LVALTOL: the value when it is a number / a logical, else 0 / false.
double TI_NVALTON(const xb::Value& value);
bool TI_LVALTOL(const xb::Value& value);

// TI_NMINTOHORA: minutes as "hhmm" (or "hh:mm"), the hours with at least two digits.
std::string TI_NMINTOHORA(double minutes = 0, bool colon = false);
// TI_CHORATOMIN: "hhmm" (first two characters hours, last two minutes) as minutes.
double TI_CHORATOMIN(std::string_view text = "0000");

void RegisterReportPictureFunctions(xb::FunctionRegistry& registry);

}  // namespace reports

// Small text helpers of the conversions.
#pragma once

#include <string>
#include <string_view>

namespace migration {

// CSUMASEGUNDOS: the time "hh:mm:ss" plus the seconds, in the same form with two digits a part
// (hours are not wrapped at 24; a total below 0 gives "00:00:00"); parts that are not numbers
// count as 0.
std::string CSUMASEGUNDOS(std::string_view time, double seconds);

// CCLAVE: the part of the text from the position (from 1) up to its first blank ("" when the
// position is past the end).
std::string CCLAVE(std::string_view text, int position);

// A value of the origin as a box quotes it: between double quotes, every control byte written so
// that it shows and cuts nothing ("\0" for a NUL, "\t", "\n", "\r", "\xNN" for the others).
std::string QuotedValue(std::string_view value);

}  // namespace migration

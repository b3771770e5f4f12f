// Field bytes of a DBF record to and from plain C++ values, one function per storage form. All
// take the field's bytes as a span of exactly the field's length and never read outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace xb {

// N and F fields: right-aligned text with a decimal point; blanks mean an empty number (0).
// Parsing is lenient like VAL: a leading number is taken, anything else is 0.
double ParseDbfNumber(std::string_view text);
bool IsDbfBlank(std::string_view text);

// Writes `value` rounded half away from zero at `decimals` (on its shortest decimal form, so
// 1.005 gives 1.01), right-aligned in `out`. Returns false, with `out` filled with '*', when the
// value is not finite or does not fit; "-0" is written as "0".
bool FormatDbfNumber(double value, int decimals, std::span<char> out);

// L fields: 'T'/'t'/'Y'/'y' true, 'F'/'f'/'N'/'n' false, anything else (' ', '?') unknown.
std::optional<bool> ParseDbfLogical(char c);

// D fields are "YYYYMMDD" or blanks: DToS and SToD (date_functions.h) read and write them.

// Memo pointers: length 4 holds a little-endian block number; other lengths hold it as digits,
// right-aligned, blanks when the field has no memo. Answers 0 for no memo and nullopt for bytes
// that are neither.
std::optional<uint32_t> ParseDbfMemoBlock(std::span<const uint8_t> field);
void FormatDbfMemoBlock(uint32_t block, std::span<uint8_t> field);

// Binary fields of Visual FoxPro tables, read only: I (int32), B (double, length 8), Y (currency:
// int64 in units of 1/10000), T (Julian day and milliseconds since midnight). Each needs its
// exact length and answers nullopt otherwise.
std::optional<int32_t> ParseDbfInteger(std::span<const uint8_t> field);
std::optional<double> ParseDbfDouble(std::span<const uint8_t> field);
std::optional<double> ParseDbfCurrency(std::span<const uint8_t> field);
struct DbfDateTime {
  int32_t julian_day = 0;  // 0 when empty
  int32_t milliseconds = 0;
};
std::optional<DbfDateTime> ParseDbfDateTime(std::span<const uint8_t> field);

}  // namespace xb

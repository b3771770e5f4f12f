// Field bytes to and from C++ values.
#include "xbase/dbf_field_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "values/decimal_digits.h"
#include "xbase/collation.h"
#include "xbase/dbf_bytes.h"

namespace xb {

namespace {

// Digits with an optional point and at most 15 digits in all: the whole number of them is exact
// as a double and so is the power of ten, and their quotient is the correctly rounded value, as
// from_chars reads it. False (nothing read) for longer texts.
bool ReadShortNumber(const char* begin, const char* end, double* value) {
  uint64_t whole = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (const char* p = begin; p < end; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    if (++digits > 15) return false;
    whole = whole * 10 + static_cast<uint64_t>(*p - '0');
    if (point) ++decimals;
  }
  *value = static_cast<double>(whole) / detail::ExactPowerOfTen(decimals);
  return true;
}

}  // namespace

bool IsDbfBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

double ParseDbfNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '+') ++i;
  const char* begin = text.data() + i;
  const char* end = text.data() + text.size();
  // Take the longest plain number (sign, digits, point, digits): no exponents, hex or inf/nan.
  const bool negative = begin < end && *begin == '-';
  const char* digits_start = negative ? begin + 1 : begin;
  const char* q = digits_start;
  while (q < end && IsAsciiDigit(*q)) ++q;
  if (q < end && *q == '.') {
    ++q;
    while (q < end && IsAsciiDigit(*q)) ++q;
  }
  if (q == digits_start || (q == digits_start + 1 && *digits_start == '.')) return 0.0;
  double value = 0.0;
  if (!ReadShortNumber(digits_start, q, &value)) {
    const auto res = std::from_chars(digits_start, q, value, std::chars_format::fixed);
    if (res.ec != std::errc()) return 0.0;
  }
  if (value == 0.0) return 0.0;  // no negative zero
  return negative ? -value : value;
}

bool FormatDbfNumber(double value, int decimals, std::span<char> out) {
  std::fill(out.begin(), out.end(), ' ');
  if (std::isfinite(value) && decimals >= 0) {
    char text[64];
    size_t n = 0;
    if (const std::optional<int64_t> count = detail::RoundedCount(value, decimals)) {
      n = detail::WriteCount(*count, decimals, text);
    } else {
      detail::DecimalDigits digits(value);
      digits.RoundTo(decimals);
      n = digits.WriteFixed(decimals, text);
    }
    if (n > 0 && n <= out.size()) {
      std::copy(text, text + n, out.end() - static_cast<std::ptrdiff_t>(n));
      return true;
    }
  }
  std::fill(out.begin(), out.end(), '*');
  return false;
}

std::optional<bool> ParseDbfLogical(char c) {
  switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
      return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      return false;
    default:
      return std::nullopt;
  }
}

std::optional<uint32_t> ParseDbfMemoBlock(std::span<const uint8_t> field) {
  if (field.size() == 4) return ReadLe32(field.data());
  uint64_t block = 0;
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == 0)) ++i;
  if (i == field.size()) return 0u;
  for (; i < field.size() && IsAsciiDigit(static_cast<char>(field[i])); ++i) {
    block = block * 10 + (field[i] - '0');
    if (block > UINT32_MAX) return std::nullopt;
  }
  for (; i < field.size(); ++i) {
    if (field[i] != ' ' && field[i] != 0) return std::nullopt;
  }
  return static_cast<uint32_t>(block);
}

void FormatDbfMemoBlock(uint32_t block, std::span<uint8_t> field) {
  if (field.size() == 4) {
    WriteLe32(field.data(), block);
    return;
  }
  std::fill(field.begin(), field.end(), static_cast<uint8_t>(' '));
  if (block == 0) return;
  for (size_t i = field.size(); i > 0 && block > 0; --i, block /= 10) {
    field[i - 1] = static_cast<uint8_t>('0' + block % 10);
  }
}

std::optional<int32_t> ParseDbfInteger(std::span<const uint8_t> field) {
  if (field.size() != 4) return std::nullopt;
  return static_cast<int32_t>(ReadLe32(field.data()));
}

std::optional<double> ParseDbfDouble(std::span<const uint8_t> field) {
  if (field.size() != 8) return std::nullopt;
  return ReadLeDouble(field.data());
}

std::optional<double> ParseDbfCurrency(std::span<const uint8_t> field) {
  if (field.size() != 8) return std::nullopt;
  return static_cast<double>(static_cast<int64_t>(ReadLe64(field.data()))) / 10000.0;
}

std::optional<DbfDateTime> ParseDbfDateTime(std::span<const uint8_t> field) {
  if (field.size() != 8) return std::nullopt;
  return DbfDateTime{static_cast<int32_t>(ReadLe32(field.data())),
                     static_cast<int32_t>(ReadLe32(field.data() + 4))};
}

}  // namespace xb

// Field bytes to and from C++ values.
#include "xbase/dbf_field_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "values/decimal_digits.h"
#include "dbf_byte_copy.h"
#include "xbase/collation.h"
#include "xbase/dbf_bytes.h"

namespace xb {

namespace {

// 10^n for 0 <= n <= 15: a number of at most 15 digits over one of these is the correctly
// rounded value, as from_chars reads it (both are exact as doubles).
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

// Zero bytes count as blanks too, and an empty text is blank because all_of holds over an empty
// range.
bool IsDbfBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// Reads the leading number and ignores whatever follows it. For " -12.50" the digits gather to
// 1250 with 2 decimals, 1250 / 100 gives 12.5, and the sign is applied last.
double ParseDbfNumber(std::string_view text) {
  // One pass over the longest plain number (blanks, sign, digits, point, digits): no exponents,
  // hex or inf/nan. Its digits are gathered as they are read; past 15 of them from_chars reads
  // the text instead.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && *p == ' ') ++p;
  if (p < end && *p == '+') ++p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // The sign is already behind this point, so from_chars sees an unsigned number and both paths
  // share the negation at the end.
  const char* const start = p;
  uint64_t whole = 0;  // wraps past 19 digits, when it is not used
  int digits = 0;
  int decimals = 0;
  for (; p < end && IsAsciiDigit(*p); ++p, ++digits) whole = whole * 10 + (*p - '0');
  if (p < end && *p == '.') {
    for (++p; p < end && IsAsciiDigit(*p); ++p, ++digits, ++decimals) {
      whole = whole * 10 + (*p - '0');
    }
  }
  // Blank fields, a lone sign and a lone point all end here as zero.
  if (digits == 0) return 0.0;
  double value = 0.0;
  // Leading zeros count as digits too. Because `decimals` is never more than `digits`, the index
  // stays within the 16 entries of the table.
  if (digits <= 15) {
    value = static_cast<double>(whole) / kExactPowersOfTen[decimals];
  } else if (std::from_chars(start, p, value, std::chars_format::fixed).ec != std::errc()) {
    return 0.0;
  }
  if (value == 0.0) return 0.0;  // no negative zero
  return negative ? -value : value;
}

// Writes the number right-aligned with blanks before it; a text of 4 characters in a 6-byte field
// gets 2 blanks. A number that does not fit is never cut: the whole field becomes asterisks and
// the answer is false, as it is for infinities, NaN and negative decimals.
bool FormatDbfNumber(double value, int decimals, std::span<char> out) {
  if (std::isfinite(value) && decimals >= 0) {
    char text[64];
    size_t n = 0;
    // RoundedCount may have no answer for a value; the decimal digits are then worked out and
    // rounded instead.
    if (const std::optional<int64_t> count = detail::RoundedCount(value, decimals)) {
      n = detail::WriteCount(*count, decimals, text);
    } else {
      detail::DecimalDigits digits(value);
      digits.RoundTo(decimals);
      n = digits.WriteFixed(decimals, text);
    }
    // A length of 0, or one beyond the field or the buffer, falls through to the asterisks. This
    // check also keeps `out.size() - n` below from wrapping.
    if (n > 0 && n <= out.size() && n <= sizeof text) {
      FillBytes(out.data(), ' ', out.size() - n);
      CopyBytes(out.data() + (out.size() - n), text, n);
      return true;
    }
  }
  FillBytes(out.data(), '*', out.size());
  return false;
}

// Any other character, a blank included, gives nullopt, so that a caller can tell an unset field
// from false.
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

// A 4-byte field holds the block number in binary, any other width holds it as text. Blank or
// empty text means block 0, while stray characters or a number beyond 32 bits give nullopt.
std::optional<uint32_t> ParseDbfMemoBlock(std::span<const uint8_t> field) {
  if (field.size() == 4) return ReadLe32(field.data());
  uint64_t block = 0;
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == 0)) ++i;
  if (i == field.size()) return 0u;
  for (; i < field.size() && IsAsciiDigit(static_cast<char>(field[i])); ++i) {
    block = block * 10 + (field[i] - '0');
    // Tested after every digit, so the 64-bit sum stops long before it could wrap.
    if (block > UINT32_MAX) return std::nullopt;
  }
  // Only padding may follow the digits: "12  " reads as 12, but "12 3" is refused.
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
  // Block 0 is left as blanks, which ParseDbfMemoBlock reads back as 0.
  if (block == 0) return;
  // Digits go in from the right: 305 in a 10-byte field puts 5 at index 9, 0 at 8 and 3 at 7. Ten
  // bytes hold every 32-bit number.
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
  // The field is a signed count of ten-thousandths, so a stored 12345 reads as 1.2345. The cast to
  // int64_t must come before the one to double, or negative amounts would turn into huge positive
  // ones.
  return static_cast<double>(static_cast<int64_t>(ReadLe64(field.data()))) / 10000.0;
}

std::optional<DbfDateTime> ParseDbfDateTime(std::span<const uint8_t> field) {
  if (field.size() != 8) return std::nullopt;
  // The two halves are handed over as stored, without a range check.
  return DbfDateTime{static_cast<int32_t>(ReadLe32(field.data())),
                     static_cast<int32_t>(ReadLe32(field.data() + 4))};
}

}  // namespace xb

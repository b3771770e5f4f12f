#include "xbase/number_functions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "decimal_digits.h"
#include "xbase/error.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

using detail::DecimalDigits;

// Integer positions STR gives a number that carries no width.
constexpr int kDefaultIntegerPositions = 10;
// Decimals past this place are zeros for every double (the smallest is 5e-324).
constexpr int kSignificantDecimals = 330;
// Below 2^53 every whole double is an exact integer.
constexpr double kExactIntegerLimit = 9007199254740992.0;

bool IsIntegral(double number) { return std::isfinite(number) && std::trunc(number) == number; }

// Width of the point and decimals in a fixed text.
int DecimalPartWidth(int decimals) { return decimals > 0 ? decimals + 1 : 0; }

// The fixed text "[-]iii[.ddd]" of a number rounded half away from zero to some decimals, in a
// buffer of its own (no allocation). Decimals past kSignificantDecimals are zeros: they are
// counted, not written.
struct FixedText {
  char text[1 + 309 + 1 + kSignificantDecimals];  // sign, integer digits, point, decimals
  size_t length = 0;                              // 0: the number is not finite
  size_t trailing_zeros = 0;
  size_t Size() const { return length + trailing_zeros; }
};

FixedText Fix(double number, int decimals) {
  FixedText fixed;
  if (!std::isfinite(number)) return fixed;
  if (decimals > kSignificantDecimals) {
    fixed.trailing_zeros = static_cast<size_t>(decimals - kSignificantDecimals);
    decimals = kSignificantDecimals;
  }
  if (IsIntegral(number) && std::fabs(number) < kExactIntegerLimit) {
    // Whole numbers (invoice and line numbers in keys) need no rounding: integer digits, then
    // the decimals as zeros. -0.0 gives "0".
    const auto written =
        std::to_chars(fixed.text, fixed.text + sizeof fixed.text, static_cast<int64_t>(number));
    fixed.length = static_cast<size_t>(written.ptr - fixed.text);
    if (decimals > 0) {
      fixed.text[fixed.length++] = '.';
      std::memset(fixed.text + fixed.length, '0', static_cast<size_t>(decimals));
      fixed.length += static_cast<size_t>(decimals);
    }
    return fixed;
  }
  if (const std::optional<int64_t> count = detail::RoundedCount(number, decimals)) {
    fixed.length = detail::WriteCount(*count, decimals, fixed.text);
    return fixed;
  }
  DecimalDigits digits(number);
  digits.RoundTo(decimals);
  fixed.length = digits.WriteFixed(decimals, fixed.text);
  return fixed;
}

// Decimals of STR(n) for a number carrying `carried` decimals (see StrLayout).
int ResolveDecimals(double number, int carried) {
  if (carried == 0) return 0;
  if (settings::Fixed()) return settings::Decimals();
  if (carried == Value::kNoDecimals) return IsIntegral(number) ? 0 : settings::Decimals();
  return carried;
}

// STR's default width for the fixed text with `decimals` decimals: ten integer positions, or as
// many as the integer part needs.
int DefaultWidth(const FixedText& fixed, int decimals) {
  const int integer_part = static_cast<int>(fixed.Size()) - DecimalPartWidth(decimals);
  const int positions =
      integer_part > kDefaultIntegerPositions ? integer_part : kDefaultIntegerPositions;
  return positions + DecimalPartWidth(decimals);
}

// The common body of STR: `width` below 1 takes the default width.
void AppendFormatted(std::string& out, double number, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  const FixedText fixed = Fix(number, decimals);
  if (width < 1) width = DefaultWidth(fixed, decimals);
  const size_t field = static_cast<size_t>(width);
  if (fixed.length == 0 || fixed.Size() > field) {
    out.append(field, '*');
    return;
  }
  out.append(field - fixed.Size(), ' ');
  out.append(fixed.text, fixed.length);
  out.append(fixed.trailing_zeros, '0');
}

// STRZERO from the STR text: leading blanks become zeros, a minus sign goes in front.
std::string ZeroFilled(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos || text[first] == '*') return text;
  if (text[first] == '-') {
    text[first] = '0';
    std::memset(text.data(), '0', first);
    text[0] = '-';
  } else {
    std::memset(text.data(), '0', first);
  }
  return text;
}

// A double truncated toward zero into the int64 range (NaN gives 0).
int64_t TruncatedInteger(double number) {
  if (!(number == number)) return 0;
  constexpr double kLimit = 9223372036854775807.0;  // 2^63
  if (number >= kLimit) return std::numeric_limits<int64_t>::max();
  if (number <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(number);
}

std::string LittleEndianBytes(uint32_t bits, size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return bytes;
}

uint32_t LittleEndianValue(std::string_view bytes, size_t count) {
  uint32_t bits = 0;
  for (size_t i = 0; i < count && i < bytes.size(); ++i) {
    bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return bits;
}

// The number VAL reads, and the decimals written after its point.
struct ReadNumber {
  double value = 0.0;
  int decimals = 0;
};

ReadNumber ReadLeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t start = i;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
    digits = true;
  }
  ReadNumber read;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
      ++read.decimals;
      digits = true;
    }
  }
  if (!digits) return read;
  // "12", "12.", "12.50" and ".5" are all forms from_chars reads, correctly rounded.
  double magnitude = 0.0;
  const auto parsed = std::from_chars(text.data() + start, text.data() + i, magnitude);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too large when the integer part has a significant digit, else too small.
    const std::string_view integer_part = text.substr(start, text.find('.', start) - start);
    magnitude = integer_part.find_first_not_of('0') != std::string_view::npos ? HUGE_VAL : 0.0;
  }
  read.value = negative && magnitude != 0.0 ? -magnitude : magnitude;
  return read;
}

}  // namespace

NumberLayout LayoutOf(const Value& value) {
  if (!value.IsNumber()) return {};
  return {value.NumberWidth(), value.NumberDecimals()};
}

NumberLayout StrLayout(double number, NumberLayout carried) {
  const int decimals = ResolveDecimals(number, carried.decimals);
  if (carried.width > 0) {
    // The integer positions stay; the decimals may change under SET FIXED.
    const int carried_decimals = carried.decimals > 0 ? carried.decimals : 0;
    int integer_positions = carried.width - DecimalPartWidth(carried_decimals);
    if (integer_positions < 1) integer_positions = 1;
    return {integer_positions + DecimalPartWidth(decimals), decimals};
  }
  return {DefaultWidth(Fix(number, decimals), decimals), decimals};
}

std::string Str(double number, NumberLayout carried) {
  const NumberLayout layout = StrLayout(number, carried);
  return Str(number, layout.width, layout.decimals);
}

std::string Str(const Value& number) {
  if (!number.IsNumber()) {
    const Value args[] = {number};
    return std::string(RaiseArgumentError("STR", args).TextOr());
  }
  return Str(number.AsNumber(), LayoutOf(number));
}

std::string Str(double number, int width, int decimals) {
  std::string out;
  AppendStr(out, number, width, decimals);
  return out;
}

void AppendStr(std::string& out, double number, int width, int decimals) {
  AppendFormatted(out, number, width, decimals);
}

std::string StrZero(double number, NumberLayout carried) {
  return ZeroFilled(Str(number, carried));
}

std::string StrZero(double number, int width, int decimals) {
  return ZeroFilled(Str(number, width, decimals));
}

double Val(std::string_view text) { return ReadLeadingNumber(text).value; }

Value ValNumber(std::string_view text) {
  const ReadNumber read = ReadLeadingNumber(text);
  return Value::Number(read.value, Value::kNoWidth, read.decimals);
}

double Round(double number, int decimals) {
  if (!std::isfinite(number)) return number;
  if (const std::optional<int64_t> count = detail::RoundedCount(number, decimals)) {
    // The count x 10^-decimals read correctly rounded, as the digits' text would be read.
    return static_cast<double>(*count) / detail::ExactPowerOfTen(decimals);
  }
  DecimalDigits digits(number);
  digits.RoundTo(decimals);
  return digits.ToDouble();
}

double Int(double number) {
  const double integer = std::trunc(number);
  return integer == 0.0 ? 0.0 : integer;  // no negative zero
}

double Mod(double dividend, double divisor) {
  if (divisor == 0.0) {
    const Value substitute =
        RaiseBaseError(GenCode::ZeroDivide, 1341, "%", {Value(dividend), Value(divisor)});
    return substitute.NumberOr(0.0);
  }
  double remainder = std::fmod(dividend, divisor);
  if (remainder != 0.0 && ((remainder < 0.0) != (divisor < 0.0))) remainder += divisor;
  return remainder == 0.0 ? 0.0 : remainder;
}

double Abs(double number) { return std::fabs(number); }

double Max(double a, double b) { return a >= b ? a : b; }
double Min(double a, double b) { return a <= b ? a : b; }
Date Max(Date a, Date b) { return a >= b ? a : b; }
Date Min(Date a, Date b) { return a <= b ? a : b; }

std::string I2Bin(double number) {
  return LittleEndianBytes(static_cast<uint32_t>(static_cast<uint64_t>(TruncatedInteger(number))),
                           2);
}

std::string L2Bin(double number) {
  return LittleEndianBytes(static_cast<uint32_t>(static_cast<uint64_t>(TruncatedInteger(number))),
                           4);
}

int32_t Bin2I(std::string_view bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(LittleEndianValue(bytes, 2)));
}

int32_t Bin2L(std::string_view bytes) { return static_cast<int32_t>(LittleEndianValue(bytes, 4)); }

}  // namespace xb

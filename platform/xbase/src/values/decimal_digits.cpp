#include "decimal_digits.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace xb::detail {

DecimalDigits::DecimalDigits(double finite_value) {
  // Scientific shortest form: "-d.ddddde+XX" (at most 17 significant digits).
  char text[40];
  const auto result =
      std::to_chars(text, text + sizeof text, finite_value, std::chars_format::scientific);
  const char* p = text;
  const char* end = result.ptr;
  if (p < end && *p == '-') {
    negative_ = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && count_ < kMaxDigits) digits_[count_++] = *p;
  }
  int exponent = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  point_ = exponent + 1;
  StripTrailingZeros();
}

void DecimalDigits::StripTrailingZeros() {
  while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
  if (count_ == 0) {
    negative_ = false;
    point_ = 0;
  }
}

void DecimalDigits::RoundTo(int decimals) {
  const int keep = point_ + decimals;  // significant digits that stay
  if (keep >= count_) return;
  if (keep < 0) {
    count_ = 0;
    StripTrailingZeros();
    return;
  }
  const bool round_up = digits_[keep] >= '5';
  count_ = keep;
  if (round_up) {
    int i = count_ - 1;
    while (i >= 0 && digits_[i] == '9') digits_[i--] = '0';
    if (i >= 0) {
      ++digits_[i];
    } else {
      // All nines (or nothing kept): the carry adds a digit in front.
      digits_[0] = '1';
      count_ = 1;
      ++point_;
    }
  }
  StripTrailingZeros();
}

size_t DecimalDigits::WriteFixed(int decimals, std::span<char> out) const {
  const size_t needed = (negative_ ? 1u : 0u) + static_cast<size_t>(IntegerDigits()) +
                        (decimals > 0 ? 1u + static_cast<size_t>(decimals) : 0u);
  if (needed > out.size()) return 0;
  size_t n = 0;
  if (negative_) out[n++] = '-';
  for (int position = IntegerDigits() - 1; position >= 0; --position) {
    out[n++] = DigitAtPosition(position);
  }
  if (decimals > 0) {
    out[n++] = '.';
    for (int position = -1; position >= -decimals; --position) out[n++] = DigitAtPosition(position);
  }
  return n;
}

double DecimalDigits::ToDouble() const {
  if (count_ == 0) return 0.0;
  // "-ddd" followed by "e<point - count>", which from_chars reads correctly rounded.
  char text[48];
  size_t n = 0;
  if (negative_) text[n++] = '-';
  for (int i = 0; i < count_; ++i) text[n++] = digits_[i];
  text[n++] = 'e';
  const auto written = std::to_chars(text + n, text + sizeof text, point_ - count_);
  double value = 0.0;
  const auto parsed = std::from_chars(text, written.ptr, value);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Rounding carried past the largest double (infinity), or a value below the smallest (zero).
    const double magnitude = point_ > 0 ? HUGE_VAL : 0.0;
    return negative_ ? -magnitude : magnitude;
  }
  return value;
}

size_t WriteCount(int64_t count, int decimals, char* out) {
  // The digits from the last, at least one before the point.
  char digits[24];
  int k = 0;
  uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  do {
    digits[k++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (k < decimals + 1) digits[k++] = '0';
  size_t n = 0;
  if (count < 0) out[n++] = '-';
  for (int i = k - 1; i >= 0; --i) {
    out[n++] = digits[i];
    if (i == decimals && decimals > 0) out[n++] = '.';
  }
  return n;
}

double ExactPowerOfTen(int n) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return kPowers[n];
}

std::optional<int64_t> RoundedCount(double finite_value, int decimals) {
  if (decimals < 0 || decimals > 15) return std::nullopt;
  const double scale = ExactPowerOfTen(decimals);
  const double scaled = finite_value * scale;
  if (!(std::fabs(scaled) < 1e14)) return std::nullopt;
  // The nearest whole count (a half either way: then it is not exact anyway). Below 10^14 the
  // conversion to a whole number is safe, and cheaper than the library's nearbyint.
  const double nearest =
      static_cast<double>(static_cast<int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5)));
  // Exact to the decimals: `nearest` x 10^-decimals reads back as the value, and below 10^14
  // counts no shorter text does (two texts of that many decimals would lie further apart than
  // the value's rounding interval), so those are its shortest digits and rounding leaves them.
  if (nearest / scale == finite_value) return static_cast<int64_t>(nearest);
  // Otherwise the shortest digits lie within a millionth of a count of `scaled` (below 10^9
  // counts); away from a half, both round half away from zero to the same count.
  const double magnitude = std::fabs(scaled);
  if (!(magnitude < 1e9)) return std::nullopt;
  const double fraction = magnitude - std::floor(magnitude);
  if (std::fabs(fraction - 0.5) < 1e-3) return std::nullopt;
  const double rounded = std::floor(magnitude + 0.5);
  return static_cast<int64_t>(finite_value < 0 ? -rounded : rounded);
}

}  // namespace xb::detail

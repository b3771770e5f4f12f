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

}  // namespace xb::detail

// DecimalDigits: the decimal value of a double as xBase shows it, for STR, ROUND and TRANSFORM.
//
// A double is read through its shortest round-trip decimal text, so 1.005 is the decimal 1.005
// (not 1.00499999999999989...) and rounds half away from zero to 1.01. Everything lives in a small
// fixed buffer: no allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace xb::detail {

class DecimalDigits {
 public:
  // The shortest digits that read back as `finite_value` (must be finite: no NaN, no infinity).
  explicit DecimalDigits(double finite_value);

  // Rounds half away from zero to `decimals` places; a negative count rounds to tens, hundreds...
  void RoundTo(int decimals);

  // The value is -0.d1d2...dn x 10^Point(); zero has no digits and is never negative.
  bool Negative() const { return negative_; }
  bool IsZero() const { return count_ == 0; }
  int Point() const { return point_; }
  // Digits left of the decimal point as written in fixed notation (at least 1: "0.5").
  int IntegerDigits() const { return point_ > 0 ? point_ : 1; }
  // The digit at `index` (0 = the first significant digit); '0' outside the significant digits.
  char DigitAt(int index) const {
    return index >= 0 && index < count_ ? digits_[static_cast<size_t>(index)] : '0';
  }
  // The digit of fixed notation at `position` counted from the decimal point: 0 is the units,
  // 1 the tens, -1 the tenths.
  char DigitAtPosition(int position) const { return DigitAt(point_ - 1 - position); }

  // Writes [-]iii[.ddd] with exactly `decimals` (>= 0) decimals, the rest of the digits cut
  // (round first); answers the length written, or 0 when `out` is too small.
  size_t WriteFixed(int decimals, std::span<char> out) const;

  // The double nearest to the (rounded) decimal value.
  double ToDouble() const;

 private:
  static constexpr int kMaxDigits = 20;  // 17 significant digits of a double, with room to spare
  void StripTrailingZeros();

  bool negative_ = false;
  int point_ = 0;
  int count_ = 0;
  char digits_[kMaxDigits] = {};
};

// The value rounded to `decimals` places as DecimalDigits rounds it, as a whole count of
// 10^-decimals, when plain arithmetic settles it: 0 to 15 decimals, the value already exact to
// them (below 10^14 counts), or clearly away from a half (below 10^9 counts). Empty otherwise
// (the digits decide). Tables and totals store amounts of two to six decimals millions of times;
// this spares them the shortest-digits conversion.
std::optional<int64_t> RoundedCount(double finite_value, int decimals);

// Writes count x 10^-decimals as WriteFixed writes it ([-]iii[.ddd], "0.50", no sign on zero)
// into `out` (40 characters are enough for any count and decimals up to 15); answers the length.
size_t WriteCount(int64_t count, int decimals, char* out);

// 10^n for 0 <= n <= 22 (exact as a double).
double ExactPowerOfTen(int n);

}  // namespace xb::detail

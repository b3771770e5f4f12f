// DecimalDigits: the decimal value of a double as xBase shows it, for STR, ROUND and TRANSFORM.
//
// A double is read through its shortest round-trip decimal text, so 1.005 is the decimal 1.005
// (not 1.00499999999999989...) and rounds half away from zero to 1.01. Everything lives in a small
// fixed buffer: no allocation.
#pragma once

#include <cstddef>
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

}  // namespace xb::detail

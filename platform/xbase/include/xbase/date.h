// xb::Date: a calendar date held as its Julian day number (2451545 is 1 January 2000), the number
// the product's files store; 0 is the empty date, which is less than every date.
#pragma once

#include <compare>
#include <cstdint>

namespace xb {

class Date {
 public:
  constexpr Date() = default;
  static constexpr Date FromDayNumber(int32_t day_number) { return Date(day_number); }

  constexpr int32_t DayNumber() const { return day_; }
  constexpr bool IsEmpty() const { return day_ == 0; }

  friend constexpr auto operator<=>(Date, Date) = default;

  friend constexpr Date operator+(Date d, int32_t days) { return Date(d.day_ + days); }
  friend constexpr Date operator-(Date d, int32_t days) { return Date(d.day_ - days); }
  friend constexpr int32_t operator-(Date a, Date b) { return a.day_ - b.day_; }

 private:
  constexpr explicit Date(int32_t day_number) : day_(day_number) {}
  int32_t day_ = 0;
};

}  // namespace xb

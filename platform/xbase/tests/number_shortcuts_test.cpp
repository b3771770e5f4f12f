// ROUND, STR and the numeric fields' text take plain arithmetic where it settles the answer and the
// shortest decimal digits elsewhere: over a few hundred thousand numbers of every kind (amounts,
// halves, neighbours a few units of the last place away, large, tiny, negative, zero) each answer
// is the one the digits give, bit for bit and byte for byte.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "values/decimal_digits.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/number_functions.h"

namespace xb {
namespace {

using detail::DecimalDigits;

// What the digits alone give.
double DigitsRound(double number, int decimals) {
  DecimalDigits digits(number);
  digits.RoundTo(decimals);
  return digits.ToDouble();
}

std::string DigitsField(double number, int decimals, size_t width) {
  std::string out(width, ' ');
  DecimalDigits digits(number);
  digits.RoundTo(decimals);
  char text[64];
  const size_t n = digits.WriteFixed(decimals, text);
  if (n == 0 || n > width) return std::string(width, '*');
  std::memcpy(out.data() + (width - n), text, n);
  return out;
}

double CharsRead(const std::string& text) {
  double value = 0;
  const char* begin = text.data();
  while (*begin == ' ') ++begin;
  const bool negative = *begin == '-';
  if (negative) ++begin;
  const auto res =
      std::from_chars(begin, text.data() + text.size(), value, std::chars_format::fixed);
  if (res.ec != std::errc() || value == 0.0) return 0.0;
  return negative ? -value : value;
}

uint64_t Bits(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// Numbers of every kind the tables and totals meet, and their awkward neighbours.
std::vector<double> Numbers() {
  std::mt19937_64 random(20261216);
  std::vector<double> numbers = {0.0,    -0.0,   0.5,     -0.5, 1.005, 2.675,    1e-20,
                                 -1e-20, 1e14,   1e15,    1e16, 9.995, 0.045,    999999999.995,
                                 1.0049, 12.345, -12.345, 4.35, 0.015, 1e9 + 0.5};
  std::uniform_int_distribution<int64_t> whole(-2000000000LL, 2000000000LL);
  std::uniform_int_distribution<int> places(0, 9);
  std::uniform_int_distribution<int> ulps(-3, 3);
  std::uniform_real_distribution<double> wide(-1e17, 1e17);
  std::uniform_real_distribution<double> exponent(-20, 18);
  for (int i = 0; i < 20000; ++i) {
    // An amount of a few decimals, exact or a few units of the last place away from it.
    double amount = static_cast<double>(whole(random)) / std::pow(10.0, places(random));
    numbers.push_back(amount);
    for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1)
      amount = std::nextafter(amount, k > 0 ? HUGE_VAL : -HUGE_VAL);
    numbers.push_back(amount);
    // A half of the last place kept, as a product of a price and a rate leaves it.
    numbers.push_back((static_cast<double>(whole(random) / 1000) + 0.5) / 100);
    numbers.push_back(static_cast<double>(whole(random) % 100000) * 1.21 / 100);
    // Anything, large or small.
    numbers.push_back(wide(random));
    numbers.push_back(std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1));
  }
  return numbers;
}

TEST(NumberShortcuts, RoundStrAndFieldTextAreWhatTheDigitsGive) {
  const std::vector<double> numbers = Numbers();
  int checked = 0;
  for (double number : numbers) {
    for (int decimals : {-2, 0, 1, 2, 3, 4, 6, 9, 15, 16}) {
      const double rounded = Round(number, decimals);
      ASSERT_EQ(Bits(rounded), Bits(DigitsRound(number, decimals)))
          << "ROUND(" << number << ", " << decimals << ")";
      if (decimals < 0) continue;
      const size_t width = 20;
      std::string field(width, '?');
      const bool fits = FormatDbfNumber(number, decimals, field);
      const std::string expected = DigitsField(number, decimals, width);
      ASSERT_EQ(field, expected) << number << " with " << decimals << " decimals";
      ASSERT_EQ(fits, expected[0] != '*');
      if (decimals <= 15) {
        ASSERT_EQ(Str(number, 30, decimals), DigitsField(number, decimals, 30))
            << "STR(" << number << ", 30, " << decimals << ")";
      }
      if (fits) {
        ASSERT_EQ(Bits(ParseDbfNumber(field)), Bits(CharsRead(field))) << "[" << field << "]";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 500000);
}

TEST(NumberShortcuts, FieldTextReadsAsFromCharsReadsIt) {
  // Digit strings of every length, with the point anywhere, and signs and blanks around them.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> length(1, 20), digit(0, 9);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int n = length(random);
    const int point = std::uniform_int_distribution<int>(-1, n)(random);
    for (int k = 0; k < n; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    if (i % 3 == 0) text = "-" + text;
    text = "  " + text;
    ASSERT_EQ(Bits(ParseDbfNumber(text)), Bits(CharsRead(text))) << "[" << text << "]";
  }
}

}  // namespace
}  // namespace xb

// STR, STRZERO, VAL, ROUND, INT, MOD, ABS, MAX/MIN and the binary conversions, with the edges
// that break naive versions: rounding ties read from the decimal value, negative zero, overflow,
// values near the limit of a double's digits, and the layout a field value carries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "xbase/error.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// Checks the number functions against exact expected results, first through their C++ entry points
// and then by name through a function registry. The larger sets of cases are tables of small
// structs, each run row by row through one parameterized test. Results are compared with plain
// equality, so a double one unit off in its last place fails. SET DECIMALS, SET FIXED and the
// error handler outlive a call, so a test that changes one holds a scope object that puts the old
// state back.
struct StrCase {
  double number;
  int width;
  int decimals;
  const char* expected;
};

class StrSized : public testing::TestWithParam<StrCase> {};

// The width covers sign, point and decimals together, and the result fills it exactly, with blanks
// on the left or asterisks throughout.
TEST_P(StrSized, FormatsRoundsAndOverflows) {
  const StrCase& c = GetParam();
  EXPECT_EQ(Str(c.number, c.width, c.decimals), c.expected)
      << c.number << " in " << c.width << "," << c.decimals;
}

// Rounding comes before the width check: 99.995 becomes 100.00, six characters for a width of
// five, hence the asterisks. Doubles near 1e10 lie about 0.0000019 apart, so 9999999999.999999 is
// held as a neighbour whose shortest digits end in 998. A default width is ten positions, plus the
// point and the decimals if there are any: 10 for 42 and 12 for -1.5 with one decimal.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrSized,
    testing::Values(
        // Plain widths, right-aligned; no decimals given rounds to an integer.
        StrCase{5, 3, 0, "  5"}, StrCase{123, 3, 0, "123"}, StrCase{3.7, 5, 0, "    4"},
        StrCase{-3.5, 5, 0, "   -4"}, StrCase{12.5, 8, 2, "   12.50"}, StrCase{0.5, 5, 2, " 0.50"},
        StrCase{-0.25, 6, 1, "  -0.3"},
        // Ties on the decimal value, not the binary one (1.005 is 1.00499999... in binary).
        StrCase{1.005, 5, 2, " 1.01"}, StrCase{2.675, 5, 2, " 2.68"}, StrCase{0.285, 4, 2, "0.29"},
        StrCase{1.15 * 100, 6, 2, "115.00"}, StrCase{1e15 + 0.5, 17, 0, " 1000000000000001"},
        // Negative zero never prints "-0".
        StrCase{-0.0, 4, 0, "   0"}, StrCase{-0.001, 5, 2, " 0.00"},
        StrCase{-0.004999, 6, 2, "  0.00"},
        // Overflow: the whole field is asterisks, the sign counts.
        StrCase{123456, 3, 0, "***"}, StrCase{-5, 1, 0, "*"}, StrCase{-12, 2, 0, "**"},
        StrCase{1.5, 3, 2, "***"}, StrCase{99.995, 5, 2, "*****"},
        StrCase{std::numeric_limits<double>::infinity(), 4, 0, "****"},
        StrCase{std::nan(""), 3, 0, "***"},
        // The largest quantities of the key expressions: 16 significant digits.
        StrCase{9999999999.999999, 17, 6, "9999999999.999998"},
        StrCase{9999999999.999999 - 1.5, 17, 6, "9999999998.499998"},
        StrCase{9999999999.999999 - 0.0, 18, 6, " 9999999999.999998"},
        StrCase{1234567.125, 16, 3, "     1234567.125"},
        // Huge values are written in full, not in exponent form.
        StrCase{1e20, 21, 0, "100000000000000000000"}, StrCase{1e20, 20, 0, "********************"},
        // Width below 1: the default width for those decimals.
        StrCase{42, 0, 0, "        42"}, StrCase{-1.5, 0, 1, "        -1.5"}));

TEST(Str, DecimalsBeyondADoublesDigitsAreZeros) {
  // The text takes 1 + 1 + 350 = 352 characters, which leaves 48 blanks in a width of 400.
  EXPECT_EQ(Str(1.5, 400, 350), std::string(48, ' ') + "1.5" + std::string(349, '0'));
  // The smallest positive double is really about 4.94e-324; the digits used are its shortest ones,
  // a single 5 in decimal place 324. That is why the next case is a tie and does not round down to
  // zero.
  EXPECT_EQ(Str(5e-324, 330, 328), "0." + std::string(323, '0') + "50000");
  // 5e-324 is a tie at 323 decimals: away from zero.
  EXPECT_EQ(Str(5e-324, 330, 323), std::string(5, ' ') + "0." + std::string(322, '0') + "1");
  EXPECT_EQ(Str(5e-324, 330, 324), std::string(4, ' ') + "0." + std::string(323, '0') + "5");
}

TEST(Str, CarriedLayoutGivesTheWidth) {
  // Puts the settings back at the end of the test, since SetDecimals below would otherwise change
  // what later tests print.
  settings::Restorer restore;
  // A field value N 12.2 shows in its own width; an N 4.0 value in 4.
  EXPECT_EQ(Str(Value::Number(1234.5, 12, 2)), "     1234.50");
  EXPECT_EQ(Str(Value::Number(-7, 4, 0)), "  -7");
  // A value wider than its field overflows the field's width.
  EXPECT_EQ(Str(Value::Number(123456, 4, 0)), "****");
  // An integer gets ten positions; a computed number its SET DECIMALS.
  EXPECT_EQ(Str(Value(42)), "        42");
  // A double without a fraction is laid out like an integer, with no decimals.
  EXPECT_EQ(Str(Value(42.0)), "        42");
  // Ten integer positions, the point and two decimals make 13 characters. This relies on SET
  // DECIMALS being 2 when the test starts.
  EXPECT_EQ(Str(Value(1.0 / 3)), "         0.33");
  settings::SetDecimals(4);
  EXPECT_EQ(Str(Value(1.0 / 3)), "         0.3333");
  // VAL's decimals are carried.
  EXPECT_EQ(Str(ValNumber("12.50")), "        12.50");
  // More than ten integer digits widen the default instead of overflowing.
  EXPECT_EQ(Str(Value(12345678901.0)), "12345678901");
}

TEST(Str, FixedShowsSetDecimalsForNumbersWithDecimals) {
  settings::Restorer restore;
  settings::SetFixed(true);
  settings::SetDecimals(3);
  // 10 + 1 + 3 = 14 characters: under SET FIXED the setting decides the decimals, not the number.
  // The field below goes from a width of 8 to 5 + 1 + 3 = 9.
  EXPECT_EQ(Str(Value(2.5)), "         2.500");
  // A field N 8.2 keeps its five integer positions and shows three decimals.
  EXPECT_EQ(Str(Value::Number(12.25, 8, 2)), "   12.250");
  // Integers (0 decimals) are not touched.
  EXPECT_EQ(Str(Value::Number(12, 5, 0)), "   12");
}

TEST(Str, AppendsWithoutReallocatingWhenThereIsRoom) {
  std::string key = "A";
  key.reserve(64);
  // Kept to compare addresses at the end: the 1 + 9 + 17 = 27 characters fit in the 64 reserved,
  // so the buffer must not move.
  const char* storage = key.data();
  AppendStr(key, 1234, 9);
  AppendStr(key, 9999999999.999999 - 2, 17, 6);
  EXPECT_EQ(key, "A     12349999999997.999998");
  EXPECT_EQ(key.data(), storage);
}

TEST(StrZero, LeadingBlanksBecomeZerosAndTheSignGoesFirst) {
  // Works on the text Str gives: "   5" has its blanks turned into zeros, and in "  -5" the sign
  // also moves to the front.
  EXPECT_EQ(StrZero(5, 4), "0005");
  EXPECT_EQ(StrZero(-5, 4), "-005");
  EXPECT_EQ(StrZero(3.14159, 6, 2), "003.14");
  // Rounds to zero at one decimal, so no sign is left to move.
  EXPECT_EQ(StrZero(-0.001, 4, 1), "00.0");
  // An overflow stays asterisks; there are no blanks to fill.
  EXPECT_EQ(StrZero(12345, 3), "***");
  EXPECT_EQ(StrZero(7, NumberLayout{3, 0}), "007");
}

struct ValCase {
  const char* text;
  double value;
  // The digits read after the point, trailing zeros included: 2 for "-12.50abc", 0 for "+7.".
  int decimals;
};

class ValReads : public testing::TestWithParam<ValCase> {};

// Val and ValNumber must read the same number; ValNumber also carries the decimals it met.
TEST_P(ValReads, StopsAtTheFirstInvalidCharacter) {
  const ValCase& c = GetParam();
  EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
  const Value v = ValNumber(c.text);
  EXPECT_EQ(v.AsNumber(), c.value);
  EXPECT_EQ(v.NumberDecimals(), c.decimals) << '"' << c.text << '"';
  // -0.0 compares equal to 0, so the checks above would let it pass; the sign bit tells them
  // apart.
  EXPECT_FALSE(v.AsNumber() == 0.0 && std::signbit(v.AsNumber())) << "negative zero: " << c.text;
}

// Leading blanks and one sign are accepted. A blank after the sign or between digits, a comma, a
// second point or an exponent letter ends the number: "- 5" gives 0 and "1e3" gives 1. Text with
// no digits gives 0 with 0 decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValReads,
    testing::Values(ValCase{" -12.50abc", -12.5, 2}, ValCase{"42", 42, 0}, ValCase{"  +7.", 7, 0},
                    ValCase{".5", 0.5, 1}, ValCase{"abc", 0, 0}, ValCase{"", 0, 0},
                    ValCase{"   ", 0, 0}, ValCase{"-0", 0, 0}, ValCase{"-0.000", 0, 3},
                    ValCase{"12 34", 12, 0}, ValCase{"1,5", 1, 0}, ValCase{"1.2.3", 1.2, 1},
                    ValCase{"1e3", 1, 0}, ValCase{"- 5", 0, 0},
                    ValCase{"9999999999.999999", 9999999999.999999, 6}, ValCase{"0.1", 0.1, 1}));

// The integer part is 0, so a sign applied to that part alone would be lost.
TEST(Val, NegativeNumbersStayNegative) { EXPECT_EQ(Val("-0.5"), -0.5); }

struct RoundCase {
  double number;
  // Negative counts round to the left of the point: with -2, 1250 becomes 1300 and 49 becomes 0.
  int decimals;
  double expected;
};

class RoundHalfAwayFromZero : public testing::TestWithParam<RoundCase> {};

// Equality alone cannot catch a negative zero, which -0.004 at two decimals would give if the sign
// were kept.
TEST_P(RoundHalfAwayFromZero, OnTheDecimalValue) {
  const RoundCase& c = GetParam();
  const double rounded = Round(c.number, c.decimals);
  EXPECT_EQ(rounded, c.expected) << "ROUND(" << c.number << ", " << c.decimals << ")";
  EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0) << "negative zero";
}

// The conversion has to come back whole: 6.01 * 166.386 is 999.97986, which rounds to 1000. Asking
// for more decimals than the number has, as in the row with 20, must return the very same double.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfAwayFromZero,
    testing::Values(RoundCase{1.005, 2, 1.01}, RoundCase{2.675, 2, 2.68}, RoundCase{-2.5, 0, -3},
                    RoundCase{2.5, 0, 3}, RoundCase{0.5, 0, 1}, RoundCase{-0.5, 0, -1},
                    RoundCase{1e15 + 0.5, 0, 1e15 + 1}, RoundCase{1.0049, 2, 1.0},
                    RoundCase{-1.005, 2, -1.01}, RoundCase{0.285, 2, 0.29},
                    RoundCase{1.15 * 100, 2, 115}, RoundCase{-0.004, 2, 0.0},
                    RoundCase{1250, -2, 1300}, RoundCase{-1249, -2, -1200}, RoundCase{49, -2, 0},
                    RoundCase{9.995, 2, 10}, RoundCase{123.456, 10, 123.456},
                    // The peseta-euro conversions of the application: 1000 pesetas are 6.01 euros.
                    RoundCase{1000 / 166.386, 2, 6.01}, RoundCase{6.01 * 166.386, 0, 1000},
                    RoundCase{1 / 166.386, 6, 0.00601}, RoundCase{1 / 166.386, 20, 1 / 166.386},
                    RoundCase{1 / 166.386, 10, 0.0060101210}, RoundCase{1e300, 2, 1e300},
                    RoundCase{5e-324, 2, 0.0}));

TEST(Round, NonFiniteValuesStay) {
  // NaN is not equal to itself, so it needs isnan where infinity can be compared.
  EXPECT_TRUE(std::isnan(Round(std::nan(""), 2)));
  EXPECT_EQ(Round(std::numeric_limits<double>::infinity(), 2),
            std::numeric_limits<double>::infinity());
}

TEST(IntAbsMaxMin, BasicArithmetic) {
  EXPECT_EQ(Int(2.7), 2);
  // Truncates toward zero; a floor would give -3.
  EXPECT_EQ(Int(-2.7), -2);
  // Truncating -0.5 in floating point gives -0.0, whose sign has to be cleared.
  EXPECT_FALSE(std::signbit(Int(-0.5)));
  // Far beyond any 64-bit integer, so a conversion through one would not bring it back.
  EXPECT_EQ(Int(1e300), 1e300);
  EXPECT_EQ(Abs(-3.25), 3.25);
  EXPECT_EQ(Max(2.0, -3.0), 2.0);
  EXPECT_EQ(Min(2.0, -3.0), -3.0);
  const Date early = Date::FromDayNumber(2451545);
  const Date late = early + 1;
  EXPECT_EQ(Max(early, late), late);
  EXPECT_EQ(Min(early, late), early);
  EXPECT_EQ(Min(Date(), late), Date());  // the empty date is the smallest
}

struct ModCase {
  double dividend;
  double divisor;
  double expected;
};

class ModSign : public testing::TestWithParam<ModCase> {};

// The result takes the divisor's sign, unlike C's fmod, which takes the dividend's. For -1 and 3,
// fmod gives -1 and adding the divisor gives 2; for 1 and -3 it gives 1, then -2. A remainder of
// zero stays zero, as with -6 and 3.
TEST_P(ModSign, FollowsTheDivisor) {
  const ModCase& c = GetParam();
  EXPECT_EQ(Mod(c.dividend, c.divisor), c.expected) << c.dividend << " % " << c.divisor;
}

INSTANTIATE_TEST_SUITE_P(Cases, ModSign,
                         testing::Values(ModCase{7, 3, 1}, ModCase{-1, 3, 2}, ModCase{1, -3, -2},
                                         ModCase{-7, -3, -1}, ModCase{6, 3, 0}, ModCase{-6, 3, 0},
                                         ModCase{5.5, 2, 1.5}, ModCase{-5.5, 2, 0.5}));

// Installs an error handler for the life of the object. SetErrorHandler hands back the handler it
// replaces, and the destructor reinstalls that one, also when the scope is left by an exception.
// Nested scopes have to end in reverse order, as locals do, or an outer handler comes back too
// late.
class ErrorHandlerScope {
 public:
  explicit ErrorHandlerScope(ErrorHandler handler)
      : previous_(SetErrorHandler(std::move(handler))) {}
  ~ErrorHandlerScope() { SetErrorHandler(previous_); }

 private:
  ErrorHandler previous_;
};

TEST(Mod, ZeroDivisorRaisesTheDivisionError) {
  GenCode seen = GenCode::None;
  {
    // The inner block takes this handler away before the second half installs its own.
    ErrorHandlerScope scope([&](Error& error) {
      seen = error.gen_code;
      // The substitute becomes the result of Mod, so the caller goes on with 0.
      return ErrorAnswer::Substitute(Value(0));
    });
    EXPECT_EQ(Mod(5, 0), 0);
  }
  EXPECT_EQ(seen, GenCode::ZeroDivide);
  // With an empty handler nobody answers the error, so it reaches the caller as an exception.
  ErrorHandlerScope propagate({});
  EXPECT_THROW(Mod(5, 0), ErrorException);
}

TEST(BinaryConversions, LittleEndianRoundTrips) {
  // The size is given because the second byte is zero, and a plain literal would end there.
  EXPECT_EQ(I2Bin(1), std::string("\x01\x00", 2));
  EXPECT_EQ(I2Bin(-2), std::string("\xFE\xFF", 2));
  EXPECT_EQ(I2Bin(258.9), std::string("\x02\x01", 2));  // truncated
  // 70000 - 65536 = 4464, which is 0x1170, low byte first.
  EXPECT_EQ(I2Bin(70000), std::string("\x70\x11", 2));  // wraps like a 16-bit integer
  EXPECT_EQ(L2Bin(0x01020304), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(L2Bin(-1), std::string("\xFF\xFF\xFF\xFF", 4));
  // Includes both ends of the signed 16-bit range, and 255 and 256, where the second byte comes
  // into use.
  for (const int n : {0, 1, -1, 255, 256, 32767, -32768, 12345}) {
    EXPECT_EQ(Bin2I(I2Bin(n)), n);
  }
  // The lowest value is written as a subtraction because 2147483648 does not fit an int.
  for (const int32_t n : {0, 1, -1, 65536, 2147483647, -2147483647 - 1, -123456}) {
    EXPECT_EQ(Bin2L(L2Bin(n)), n);
  }
  // The high byte is taken as zero before the sign is read, so a lone 0xFF is 255 and not -1.
  EXPECT_EQ(Bin2I(std::string("\xFF", 1)), 255);  // a missing byte counts as zero
  EXPECT_EQ(Bin2I(""), 0);
  EXPECT_EQ(Bin2L(std::string("\x01\x00\x00", 3)), 1);
  EXPECT_EQ(Bin2I("\x01\x02xyz"), 0x0201);  // bytes beyond the first two are ignored
}

// ---- By name ----

class NumberFunctionsByName : public testing::Test {
 protected:
  // Each test gets a new fixture and so a registry of its own, filled here; nothing registered
  // carries over to another test.
  NumberFunctionsByName() { RegisterNumberFunctions(registry_); }
  // Takes the path a call by name takes: lookup, argument checks, then the function itself.
  Value Call(std::string_view name, std::initializer_list<Value> args) {
    return registry_.Call(name, args);
  }
  FunctionRegistry registry_;
};

TEST_F(NumberFunctionsByName, StrTakesOneToThreeArguments) {
  EXPECT_EQ(Call("STR", {Value::Number(12.5, 8, 2)}), Value("   12.50"));
  // Names are found in any case. With a width and no decimals the number is rounded to an integer,
  // and 12.5 goes up to 13.
  EXPECT_EQ(Call("Str", {Value(12.5), Value(4)}), Value("  13"));
  EXPECT_EQ(Call("STR", {Value(12.5), Value(6), Value(1)}), Value("  12.5"));
  // An empty Value in the middle counts as an argument left out: the width falls back to the
  // default for one decimal, 10 + 1 + 1 = 12.
  EXPECT_EQ(Call("STR", {Value(12.5), Value(), Value(1)}), Value("        12.5"));
  EXPECT_EQ(Call("STRZERO", {Value(12), Value(5)}), Value("00012"));
  EXPECT_EQ(Call("STRZERO", {Value::Number(3, 3, 0)}), Value("003"));
}

TEST_F(NumberFunctionsByName, ResultsCarryTheirDecimals) {
  const Value read = Call("VAL", {Value(" -12.50abc")});
  EXPECT_EQ(read.AsNumber(), -12.5);
  EXPECT_EQ(read.NumberDecimals(), 2);
  const Value rounded = Call("ROUND", {Value(1.005), Value(2)});
  EXPECT_EQ(rounded.AsNumber(), 1.01);
  // The decimals asked for travel with the result, so a later STR without sizes shows them.
  EXPECT_EQ(rounded.NumberDecimals(), 2);
  EXPECT_EQ(Call("INT", {Value(-2.7)}).AsNumber(), -2);
  const Value absolute = Call("ABS", {Value::Number(-3.5, 8, 2)});
  EXPECT_EQ(absolute.AsNumber(), 3.5);
  // ABS keeps the argument's field width although the sign is gone.
  EXPECT_EQ(absolute.NumberWidth(), 8);
  EXPECT_EQ(Call("MOD", {Value(-1), Value(3)}).AsNumber(), 2);
}

TEST_F(NumberFunctionsByName, MaxAndMinTakeNumbersOrDates) {
  const Value wide = Value::Number(5, 12, 2);
  const Value chosen = Call("MAX", {Value(3), wide});
  EXPECT_EQ(chosen.AsNumber(), 5);
  // The winning argument keeps its layout, so the result still has the width of 12 it came with.
  EXPECT_EQ(chosen.NumberWidth(), 12);
  EXPECT_EQ(Call("MIN", {Value(3), wide}).AsNumber(), 3);
  const Date d = Date::FromDayNumber(2460000);
  EXPECT_EQ(Call("MAX", {Value(d), Value(d + 3)}).AsDate(), d + 3);
  EXPECT_EQ(Call("MIN", {Value(d), Value(Date())}).AsDate(), Date());
}

TEST_F(NumberFunctionsByName, BinaryConversionsRoundTrip) {
  const Value bytes = Call("L2BIN", {Value(-123456)});
  // The bytes travel as a text value, which must keep all four of them, whatever their codes, for
  // BIN2L to read back.
  EXPECT_EQ(bytes.AsText().size(), 4u);
  EXPECT_EQ(Call("BIN2L", {bytes}).AsNumber(), -123456);
  EXPECT_EQ(Call("BIN2I", {Call("I2BIN", {Value(-300)})}).AsNumber(), -300);
}

TEST_F(NumberFunctionsByName, WrongArgumentsRaiseTheArgumentError) {
  // Declared before the scope because the handler writes to it by reference; it must outlive the
  // handler.
  std::vector<std::string> operations;
  ErrorHandlerScope scope([&](Error& error) {
    EXPECT_EQ(error.gen_code, GenCode::Argument);
    operations.push_back(error.operation);
    // Call returns this text in place of a result, which shows below that the error was answered
    // and the function gave no value of its own.
    return ErrorAnswer::Substitute(Value("substitute"));
  });
  EXPECT_EQ(Call("STR", {Value("12")}), Value("substitute"));
  EXPECT_EQ(Call("STR", {Value(12), Value("5")}), Value("substitute"));
  EXPECT_EQ(Call("VAL", {Value(12)}), Value("substitute"));
  // ROUND needs its second argument; the next line shows that MAX does not mix a number with a
  // date.
  EXPECT_EQ(Call("ROUND", {Value(1.5)}), Value("substitute"));
  EXPECT_EQ(Call("MAX", {Value(1), Value(Date())}), Value("substitute"));
  EXPECT_EQ(Call("ABS", {}), Value("substitute"));
  // Six failing calls leave six entries in call order: each raises its error once, under the
  // function's own name.
  EXPECT_EQ(operations, (std::vector<std::string>{"STR", "STR", "VAL", "ROUND", "MAX", "ABS"}));
}

}  // namespace
}  // namespace xb

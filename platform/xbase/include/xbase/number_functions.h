// Number functions of the runtime library: STR, STRZERO, VAL, ROUND, INT, MOD, ABS, MAX, MIN,
// I2BIN/BIN2I and L2BIN/BIN2L, as typed C++ functions, and their registration by name.
//
// Rounding is half away from zero on the decimal value a person reads: a double is taken through
// its shortest round-trip decimal text, so ROUND(1.005, 2) is 1.01 and STR(2.675, 4, 2) is "2.68".
// A result that rounds to zero never shows a minus sign.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "xbase/date.h"
#include "xbase/value.h"

namespace xb {

class FunctionRegistry;

// The display width and decimals a number carries (a field N 12.2 carries 12 and 2);
// Value::kNoWidth / Value::kNoDecimals when it carries none.
struct NumberLayout {
  int width = Value::kNoWidth;
  int decimals = Value::kNoDecimals;
};

// The layout a number value carries (the defaults for any other value).
NumberLayout LayoutOf(const Value& value);

// The width and decimals STR(n) shows a number in: the carried ones; decimals not carried are 0
// for an integral number and SET DECIMALS otherwise (SET FIXED on: SET DECIMALS for every number
// that carries decimals other than 0, the integer positions kept); width not carried is ten
// integer positions (more when the integer part needs them) plus the point and decimals.
NumberLayout StrLayout(double number, NumberLayout carried = {});

// STR(n): the number in the layout StrLayout gives, right-aligned.
std::string Str(double number, NumberLayout carried = {});
std::string Str(const Value& number);  // a number value; any other raises the argument error
// STR(n, width, decimals): rounded half away from zero to `decimals` (below 0: 0) and
// right-aligned in `width` characters (below 1: the width STR(n) gives for those decimals);
// a number that does not fit, or is not finite, gives `width` asterisks.
std::string Str(double number, int width, int decimals = 0);
// The same, appended to `out`: no allocation when `out` already has the room (index keys).
void AppendStr(std::string& out, double number, int width, int decimals = 0);

// STR by name (n [, width [, decimals]]), the function the registry holds under "STR" (added as
// itself, so that a key plan can tell it from a replacement).
Value StrByName(std::span<const Value> args);

// STRZERO: as STR with the leading blanks written as zeros; a negative number keeps its sign in
// front ("-005"). Asterisks of an overflow stay.
std::string StrZero(double number, NumberLayout carried = {});
std::string StrZero(double number, int width, int decimals = 0);

// VAL: the number written at the start of the text: leading blanks, an optional sign, digits and
// one decimal point; reading stops at the first other character ("  -12.50abc" is -12.5, "abc" 0).
double Val(std::string_view text);
// The same as a value that carries the decimals written in the text (VAL("12.50") shows "12.50").
Value ValNumber(std::string_view text);

// ROUND: half away from zero on the decimal value; negative decimals round to tens, hundreds...
// ROUND(1.005, 2) = 1.01, ROUND(-2.5, 0) = -3, ROUND(1250, -2) = 1300. Not finite: unchanged.
double Round(double number, int decimals);

// INT: the integer part, truncated toward zero (INT(-2.7) = -2).
double Int(double number);

// MOD: the remainder with the sign of the divisor, as xBase has it: MOD(-1, 3) = 2,
// MOD(1, -3) = -2. A zero divisor raises the division-by-zero error and answers the handler's
// substitute (0 when the substitute is not a number).
double Mod(double dividend, double divisor);

double Abs(double number);

// MAX and MIN of two numbers or two dates (the empty date is less than every date).
double Max(double a, double b);
double Min(double a, double b);
Date Max(Date a, Date b);
Date Min(Date a, Date b);

// I2BIN / L2BIN: the number, truncated to an integer, as 2 or 4 bytes, least significant first
// (wrapping like a 16- or 32-bit integer). BIN2I / BIN2L: the signed integer of the first 2 or 4
// bytes of the text (missing bytes count as zero).
std::string I2Bin(double number);
std::string L2Bin(double number);
int32_t Bin2I(std::string_view bytes);
int32_t Bin2L(std::string_view bytes);

// Registers STR, STRZERO, VAL, ROUND, INT, MOD, ABS, MAX, MIN, I2BIN, BIN2I, L2BIN and BIN2L.
void RegisterNumberFunctions(FunctionRegistry& registry);

}  // namespace xb

// The number functions by name, for stored expressions.
#include <optional>

#include "xbase/number_functions.h"
#include "xbase/registry.h"

namespace xb {
namespace {

// The widest text STR and STRZERO make for a stored expression (a larger width is an error).
constexpr int kMaxWidth = 65535;

// The optional width or decimals argument at `index`: missing or NIL gives nullopt; a number is
// truncated; any other type is reported through `ok`.
std::optional<int> OptionalCount(std::span<const Value> args, size_t index, bool& ok) {
  if (index >= args.size() || args[index].IsNil()) return std::nullopt;
  if (!args[index].IsNumber()) {
    ok = false;
    return std::nullopt;
  }
  return ArgumentOf<int>::From(args, index);
}

// STR and STRZERO share their arguments: n [, width [, decimals]].
template <class OneArgument, class Sized>
Value NumberToTextCall(std::string_view name, std::span<const Value> args, OneArgument one,
                       Sized sized) {
  // The empty check comes first so that args[0] is never read from an empty list. OptionalCount
  // can only lower this flag, so one test after both calls covers all three arguments.
  bool ok = !args.empty() && args[0].IsNumber();
  const std::optional<int> width = OptionalCount(args, 1, ok);
  const std::optional<int> decimals = OptionalCount(args, 2, ok);
  // Only the upper end is limited: 70000 is an error, while a width of zero or below passes and
  // later selects the default width.
  if (!ok || width.value_or(0) > kMaxWidth) return RaiseArgumentError(name, args);
  const double number = args[0].AsNumber();
  // The layout carried by the number counts only when both arguments are absent. With decimals
  // alone the width becomes 0: 3.14159 with 2 decimals gives "3.14" right-aligned in 13 places,
  // ten integer positions plus three for point and decimals. With a width alone the decimals
  // become 0, so 3.7 in width 5 reads "    4".
  if (!width && !decimals) return Value(one(number, LayoutOf(args[0])));
  return Value(sized(number, width.value_or(0), decimals.value_or(0)));
}

// The returned function holds copies of both callables, but `name` is only a view, so its
// characters must outlive the registration. A string literal does.
template <class OneArgument, class Sized>
Function NumberToText(std::string_view name, OneArgument one, Sized sized) {
  return [name, one, sized](std::span<const Value> args) -> Value {
    return NumberToTextCall(name, args, one, sized);
  };
}

Value RoundByName(std::span<const Value> args) {
  if (args.size() < 2 || !args[0].IsNumber() || !args[1].IsNumber()) {
    return RaiseArgumentError("ROUND", args);
  }
  // The dereference relies on the number check above. Negative decimals round left of the point,
  // so 1260 with -2 gives 1300, and the result then carries 0 decimals because a layout has no
  // negative count.
  const int decimals = *ArgumentOf<int>::From(args, 1);
  return Value::Number(Round(args[0].AsNumber(), decimals), Value::kNoWidth,
                       decimals > 0 ? decimals : 0);
}

Value IntByName(std::span<const Value> args) {
  if (args.empty() || !args[0].IsNumber()) return RaiseArgumentError("INT", args);
  // Carrying 0 decimals makes a later STR show none, even under SET FIXED, since ResolveDecimals
  // tests for 0 first.
  return Value::Number(Int(args[0].AsNumber()), Value::kNoWidth, 0);
}

Value AbsByName(std::span<const Value> args) {
  if (args.empty() || !args[0].IsNumber()) return RaiseArgumentError("ABS", args);
  // The argument's width and decimals go along, so STR lays out the result as it would the
  // argument.
  return Value::Number(Abs(args[0].AsNumber()), args[0].NumberWidth(), args[0].NumberDecimals());
}

// MAX and MIN: two numbers (the chosen one keeps its width and decimals) or two dates.
Function Extreme(std::string_view name, bool greatest) {
  return [name, greatest](std::span<const Value> args) -> Value {
    if (args.size() >= 2 && args[0].IsNumber() && args[1].IsNumber()) {
      const double a = args[0].AsNumber();
      const double b = args[1].AsNumber();
      const double chosen = greatest ? Max(a, b) : Min(a, b);
      // Returning the argument itself, not `chosen`, is what preserves its layout. On a tie the
      // first argument wins, so 5 against 5.00 keeps the layout of whichever came first.
      return chosen == a ? args[0] : args[1];
    }
    if (args.size() >= 2 && args[0].IsDate() && args[1].IsDate()) {
      const Date a = args[0].AsDate();
      const Date b = args[1].AsDate();
      return Value(greatest ? Max(a, b) : Min(a, b));
    }
    // A number paired with a date ends here too, as do fewer than two arguments.
    return RaiseArgumentError(name, args);
  };
}

}  // namespace

Value StrByName(std::span<const Value> args) {
  return NumberToTextCall(
      "STR", args, [](double n, NumberLayout layout) { return Str(n, layout); },
      [](double n, int width, int decimals) { return Str(n, width, decimals); });
}

void RegisterNumberFunctions(FunctionRegistry& registry) {
  registry.Add("STR", &StrByName);
  registry.Register(
      "STRZERO",
      NumberToText(
          "STRZERO", [](double n, NumberLayout layout) { return StrZero(n, layout); },
          [](double n, int width, int decimals) { return StrZero(n, width, decimals); }));
  registry.Register("VAL", [](std::span<const Value> args) -> Value {
    if (args.empty() || !args[0].IsText()) return RaiseArgumentError("VAL", args);
    // ValNumber rather than Val, so that the decimals written in the text survive: "12.50" gives
    // 12.5 carrying 2 decimals.
    return ValNumber(args[0].AsText());
  });
  registry.Register("ROUND", RoundByName);
  registry.Register("INT", IntByName);
  registry.Add("MOD", &Mod);
  registry.Register("ABS", AbsByName);
  registry.Register("MAX", Extreme("MAX", true));
  registry.Register("MIN", Extreme("MIN", false));
  registry.Add("I2BIN", &I2Bin);
  registry.Add("BIN2I", &Bin2I);
  registry.Add("L2BIN", &L2Bin);
  registry.Add("BIN2L", &Bin2L);
}

}  // namespace xb

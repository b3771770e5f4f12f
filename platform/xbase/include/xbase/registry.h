// Calls by name: the process-wide registry of the functions that stored expressions may call.
//
// Every function is registered under its upper-case name with an adapter that takes xb::Value
// arguments (any count) and answers a Value; lookups ignore case. Calling a name that is not
// registered raises the undefined-function error (GenCode::NoFunction, subsystem "BASE",
// sub-code 1001, operation = the name) through the error handler.
//
// Each module exposes `void RegisterXxxFunctions(FunctionRegistry&)`; RegisterRuntimeFunctions
// calls all of the data core's. Typed C++ functions become adapters with Add():
//   registry.Add("LEFT", &Left);  // std::string Left(std::string_view, int64_t)
// Arguments convert by parameter type: const Value& / Value (as is), std::string_view /
// std::string (text or memo), double / any integer (number, truncated toward zero), bool
// (logical), Date (date), ArrayPtr (array), BlockPtr (block), ObjectPtr (object), and
// std::optional<T> of any of these (NIL or a missing argument gives std::nullopt). A missing or
// mistyped argument raises the argument error (GenCode::Argument, sub-code 1099, operation = the
// name, args = the call's arguments); the handler's substitute is then the call's result. Extra
// arguments are ignored. The result converts to a Value (void gives NIL).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "xbase/date.h"
#include "xbase/value.h"

namespace xb {

// The adapter of one function: takes the call's arguments, answers its result.
using Function = std::function<Value(std::span<const Value> args)>;

class FunctionRegistry {
 public:
  // Registers (or replaces: a program may replace a library function) the function under the
  // name; the name is kept in upper case.
  void Register(std::string_view name, Function function);

  // Registers a typed C++ function through the conversions described above.
  template <class R, class... A>
  void Add(std::string_view name, R (*fn)(A...));
  // Registers a function that takes the call's arguments as they come (no conversions), noted as
  // the function behind the name as Add notes its own.
  void Add(std::string_view name, Value (*fn)(std::span<const Value> args));

  // The function registered under the name (any case), or nullptr. The pointer stays valid for
  // the registry's life, and a later replacement under the same name is seen through it.
  const Function* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  // Whether the function under the name is the C++ function `fn` given to Add (not replaced
  // since by Register): lets a caller that knows what `fn` does skip the call.
  template <class R, class... A>
  bool Is(std::string_view name, R (*fn)(A...)) const {
    return OriginOf(name) == reinterpret_cast<AnyFunction>(fn);
  }

  // Marks the function under the name (when registered) as pure: its answer depends on its
  // arguments alone, or on settings no evaluation changes, never on tables, variables, the clock
  // or the calls before it. A later Register or Add under the name takes the mark away.
  void MarkPure(std::string_view name);
  bool IsPure(std::string_view name) const { return pure_.contains(name); }
  // Counts the registrations: a caller that judged calls by name (IsPure) judges again when it
  // moved, since a program may have replaced a function since.
  uint64_t Generation() const { return generation_; }

  // Calls the named function; an unknown name raises the undefined-function error and answers
  // the handler's substitute.
  Value Call(std::string_view name, std::span<const Value> args) const;
  Value Call(std::string_view name, std::initializer_list<Value> args) const {
    return Call(name, std::span<const Value>(args.begin(), args.size()));
  }

  // The registered names, in upper case and alphabetical order.
  std::vector<std::string> Names() const;

 private:
  struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using AnyFunction = void (*)();
  AnyFunction OriginOf(std::string_view name) const;

  std::map<std::string, Function, CaseInsensitiveLess> functions_;
  // The C++ function behind each name registered through Add (none for Register's).
  std::map<std::string, AnyFunction, CaseInsensitiveLess> origins_;
  std::set<std::string, CaseInsensitiveLess> pure_;
  uint64_t generation_ = 0;
};

// The process-wide registry; on first use it is filled with RegisterRuntimeFunctions.
FunctionRegistry& Functions();

// Registers every runtime function of the data core (text, numbers, dates, arrays, conversions,
// settings ...) by calling each module's RegisterXxxFunctions.
void RegisterRuntimeFunctions(FunctionRegistry& registry);

// Raises the undefined-function error for `name` with the call's arguments and answers the
// handler's substitute (for callers that resolve names themselves, such as the expression
// compiler).
Value RaiseNoFunction(std::string_view name, std::span<const Value> args);
// Raises the argument error of a call by name (GenCode::Argument, sub-code 1099) and answers the
// handler's substitute.
Value RaiseArgumentError(std::string_view name, std::span<const Value> args);

// ---- Conversion of arguments and results for Add(); specialise ArgumentOf for a new type. ----

// ArgumentOf<T>::From(args, i) answers the i-th argument as T, or std::nullopt when it is missing
// or of the wrong type.
template <class T>
struct ArgumentOf;

template <>
struct ArgumentOf<Value> {
  static std::optional<Value> From(std::span<const Value> args, size_t i) {
    return i < args.size() ? args[i] : Value();
  }
};

// The argument when the value answers true to `is`, read with `get`.
template <class T, bool (Value::*is)() const, auto get>
struct TypedArgument {
  static std::optional<T> From(std::span<const Value> args, size_t i) {
    if (i < args.size() && (args[i].*is)()) return T((args[i].*get)());
    return std::nullopt;
  }
};
template <>
struct ArgumentOf<std::string_view>
    : TypedArgument<std::string_view, &Value::IsText, &Value::AsText> {};
template <>
struct ArgumentOf<std::string> : TypedArgument<std::string, &Value::IsText, &Value::AsText> {};
template <>
struct ArgumentOf<double> : TypedArgument<double, &Value::IsNumber, &Value::AsNumber> {};
template <>
struct ArgumentOf<bool> : TypedArgument<bool, &Value::IsLogical, &Value::AsLogical> {};
template <>
struct ArgumentOf<Date> : TypedArgument<Date, &Value::IsDate, &Value::AsDate> {};
template <>
struct ArgumentOf<ArrayPtr> : TypedArgument<ArrayPtr, &Value::IsArray, &Value::AsArray> {};
template <>
struct ArgumentOf<BlockPtr> : TypedArgument<BlockPtr, &Value::IsBlock, &Value::AsBlock> {};
template <>
struct ArgumentOf<ObjectPtr> : TypedArgument<ObjectPtr, &Value::IsObject, &Value::AsObject> {};
// Integers: the number truncated toward zero, clamped to the type's range.
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) struct ArgumentOf<I> {
  static std::optional<I> From(std::span<const Value> args, size_t i) {
    if (i >= args.size() || !args[i].IsNumber()) return std::nullopt;
    const double number = args[i].AsNumber();
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
    if (number != number) return I{0};  // NaN
    if (number <= lo) return std::numeric_limits<I>::min();
    if (number >= hi) return std::numeric_limits<I>::max();
    return static_cast<I>(number);
  }
};
// Optional arguments: NIL or missing gives an empty optional (never an error); a value of the
// wrong type is still an error.
template <class T>
struct ArgumentOf<std::optional<T>> {
  static std::optional<std::optional<T>> From(std::span<const Value> args, size_t i) {
    if (i >= args.size() || args[i].IsNil()) return std::optional<T>();
    auto value = ArgumentOf<T>::From(args, i);
    if (!value) return std::nullopt;
    return std::optional<T>(std::move(*value));
  }
};

namespace registry_detail {

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class R, class... A, size_t... I>
Value Invoke(std::string_view name, R (*fn)(A...), std::span<const Value> args,
             std::index_sequence<I...>) {
  std::tuple<std::optional<Plain<A>>...> converted{ArgumentOf<Plain<A>>::From(args, I)...};
  if (!(std::get<I>(converted).has_value() && ...)) return RaiseArgumentError(name, args);
  if constexpr (std::is_void_v<R>) {
    fn(std::move(*std::get<I>(converted))...);
    return Value();
  } else {
    return Value(fn(std::move(*std::get<I>(converted))...));
  }
}

}  // namespace registry_detail

template <class R, class... A>
void FunctionRegistry::Add(std::string_view name, R (*fn)(A...)) {
  std::string kept(name);
  Register(name, [kept, fn](std::span<const Value> args) {
    return registry_detail::Invoke(kept, fn, args, std::index_sequence_for<A...>{});
  });
  origins_[kept] = reinterpret_cast<AnyFunction>(fn);
}

}  // namespace xb

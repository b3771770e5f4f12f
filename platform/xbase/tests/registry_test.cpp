// The function registry: lookup without regard to case, replacement, typed adapters and the
// undefined-function and argument errors through the handler.
#include "xbase/registry.h"

#include <gtest/gtest.h>

#include <map>

#include "values/array_functions.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/error.h"
#include "xbase/number_functions.h"
#include "xbase/picture.h"
#include "xbase/text_functions.h"
#include "tables/work_area_functions.h"

namespace xb {
namespace {

// Exercises FunctionRegistry through small free functions whose parameters cover text, whole
// numbers, optional text, dates, doubles, raw values and arrays. Most tests fill the fixture's own
// registry, by Add for a typed function or Register for one that takes the argument span, and then
// go through Find, Is or Call. Errors pass through a handler kept outside the registry, so the
// fixture swaps it out and back around each test. The last two tests turn to the shared registry
// and to the modules that fill it.
std::string Repeat(std::string_view text, int64_t times) {
  std::string out;
  for (int64_t i = 0; i < times; ++i) out += text;
  return out;
}

// An absent or empty fill pads with blanks, a longer one gives only its first character, and a
// text already as wide as asked comes back uncut.
std::string PadWith(std::string_view text, int64_t width, std::optional<std::string_view> fill) {
  std::string out(text);
  const char c = fill && !fill->empty() ? fill->front() : ' ';
  // The signed comparison has to come first: with a negative width, or one below the length, the
  // unsigned subtraction would wrap round to a huge count.
  if (static_cast<int64_t>(out.size()) < width)
    out.append(static_cast<size_t>(width) - out.size(), c);
  return out;
}

bool IsLater(Date a, Date b) { return a > b; }
double Half(double n) { return n / 2; }
// Takes the Value itself, so a missing argument can arrive as NIL instead of raising the argument
// error.
char Letter(const Value& v) { return v.TypeLetter(); }
size_t Length(ArrayPtr a) { return a->size(); }
// Grows the array it is handed and returns nothing, which lets one call show both sharing with the
// caller and the answer of a void function.
void Touch(ArrayPtr a) { a->push_back(Value(true)); }

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() { previous_ = SetErrorHandler({}); }
  // Some tests install handlers that capture a local by reference, so none of them may stay in
  // place once the test is over.
  ~RegistryTest() override { SetErrorHandler(std::move(previous_)); }

  FunctionRegistry registry_;
  ErrorHandler previous_;
};

TEST_F(RegistryTest, LookupIgnoresCaseAndNamesAreKeptUpper) {
  registry_.Add("Replicate", &Repeat);
  ASSERT_NE(registry_.Find("REPLICATE"), nullptr);
  // Equal pointers show that both spellings reach one entry, not two that merely behave alike.
  EXPECT_EQ(registry_.Find("replicate"), registry_.Find("RePlIcAtE"));
  // One letter too few and one too many: a name matches whole, never by its beginning.
  EXPECT_EQ(registry_.Find("REPLICAT"), nullptr);
  EXPECT_EQ(registry_.Find("REPLICATEX"), nullptr);
  EXPECT_EQ(registry_.Names(), std::vector<std::string>{"REPLICATE"});
  EXPECT_TRUE(registry_.Call("replicate", {Value("ab"), Value(3)}) == Value("ababab"));
}

TEST_F(RegistryTest, ReplacementServesEveryCallerIncludingEarlierLookups) {
  registry_.Register("MOVEFILE", [](std::span<const Value>) { return Value("library"); });
  const Function* resolved = registry_.Find("MOVEFILE");  // as a compiled expression keeps it
  registry_.Register("movefile", [](std::span<const Value>) { return Value("program"); });
  // The entry keeps its address when its function is replaced, so a pointer kept from an earlier
  // Find runs the new function without another look-up.
  EXPECT_EQ(registry_.Find("MOVEFILE"), resolved);
  EXPECT_TRUE((*resolved)({}) == Value("program"));
  EXPECT_EQ(registry_.Names().size(), 1u);
}

TEST_F(RegistryTest, IsTellsTheFunctionAddedUntilItIsReplaced) {
  registry_.Add("half", &Half);
  EXPECT_TRUE(registry_.Is("HALF", &Half));
  EXPECT_TRUE(registry_.Is("Half", &Half));
  EXPECT_FALSE(registry_.Is("HALF", &IsLater));     // another function
  EXPECT_FALSE(registry_.Is("ISLATER", &IsLater));  // not registered
  // This lambda halves its argument just as Half does, yet Is must answer false: the function's
  // identity counts, not its results.
  registry_.Register("HALF",
                     [](std::span<const Value> args) { return Value(args[0].AsNumber() / 2); });
  EXPECT_FALSE(registry_.Is("HALF", &Half));
  registry_.Add("HALF", &Half);
  EXPECT_TRUE(registry_.Is("HALF", &Half));
}

TEST_F(RegistryTest, TypedAdaptersConvertEachParameterType) {
  registry_.Add("PADWITH", &PadWith);
  registry_.Add("ISLATER", &IsLater);
  registry_.Add("HALF", &Half);
  registry_.Add("LETTER", &Letter);
  registry_.Add("LENGTH", &Length);
  registry_.Add("TOUCH", &Touch);
  const Date d = Date::FromDayNumber(2451545);

  EXPECT_TRUE(registry_.Call("PADWITH", {Value("ab"), Value(4)}) == Value("ab  "));
  // NIL given for an optional parameter counts as leaving it out, so the fill is a blank again.
  EXPECT_TRUE(registry_.Call("PADWITH", {Value("ab"), Value(4), Value()}) == Value("ab  "));
  // The width 4.9 is cut to 4, so "ab" gets two asterisks.
  EXPECT_TRUE(registry_.Call("PADWITH", {Value("ab"), Value(4.9), Value("*")}) == Value("ab**"));
  // A memo value is accepted where a text parameter is declared.
  EXPECT_TRUE(registry_.Call("PADWITH", {Value::Memo("ab"), Value(3), Value("-")}) == Value("ab-"));
  EXPECT_TRUE(registry_.Call("ISLATER", {Value(d + 1), Value(d)}) == Value(true));
  EXPECT_TRUE(registry_.Call("HALF", {Value(5)}) == Value(2.5));
  EXPECT_TRUE(registry_.Call("LETTER", {}) == Value("U"));  // missing Value argument: NIL
  EXPECT_TRUE(registry_.Call("LETTER", {Value(d)}) == Value("D"));

  Value array = Value::ArrayOf({1, 2});
  EXPECT_TRUE(registry_.Call("LENGTH", {array}) == Value(2));
  EXPECT_TRUE(registry_.Call("TOUCH", {array}).IsNil());  // void answers NIL
  EXPECT_EQ(array.AsArray()->size(), 3u);                 // by reference
  // Extra arguments are ignored.
  EXPECT_TRUE(registry_.Call("HALF", {Value(1), Value("extra")}) == Value(0.5));
}

TEST_F(RegistryTest, IntegerArgumentsTruncateTowardZeroAndClamp) {
  registry_.Add("REPLICATE", &Repeat);
  EXPECT_TRUE(registry_.Call("REPLICATE", {Value("x"), Value(2.9)}) == Value("xx"));
  // The count stays negative after truncation, so the loop in Repeat never runs and the text is
  // empty.
  EXPECT_TRUE(registry_.Call("REPLICATE", {Value("x"), Value(-2.9)}) == Value(""));
  // -1e30 is far below the range of int64_t, where a plain cast would be undefined behaviour;
  // clamped, it is still negative and gives an empty text.
  EXPECT_TRUE(registry_.Call("REPLICATE", {Value("x"), Value(-1e30)}) == Value(""));
}

TEST_F(RegistryTest, MistypedOrMissingArgumentRaisesTheArgumentError) {
  registry_.Add("REPLICATE", &Repeat);
  registry_.Add("PADWITH", &PadWith);
  std::vector<Error> seen;
  // Substitute makes Call answer the given value instead of throwing, so one test can collect
  // several errors in order.
  SetErrorHandler([&seen](Error& error) {
    seen.push_back(error);
    return ErrorAnswer::Substitute(Value("sustituto"));
  });
  // A number is not turned into text for a text parameter.
  EXPECT_TRUE(registry_.Call("REPLICATE", {Value(1), Value(2)}) == Value("sustituto"));
  // The second parameter is not optional, so leaving it out is an error; the checks below find the
  // name in upper case and just the one argument given.
  EXPECT_TRUE(registry_.Call("replicate", {Value("x")}) == Value("sustituto"));
  // An optional parameter given a value of the wrong type is an error too.
  EXPECT_TRUE(registry_.Call("PADWITH", {Value("x"), Value(2), Value(1)}) == Value("sustituto"));
  // Must be an ASSERT, since the lines below index into the vector.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].gen_code, GenCode::Argument);
  EXPECT_EQ(seen[0].subsystem, "BASE");
  EXPECT_EQ(seen[1].operation, "REPLICATE");
  EXPECT_EQ(seen[1].args.size(), 1u);
}

TEST_F(RegistryTest, UnknownNameRaisesTheUndefinedFunctionError) {
  std::optional<Error> seen;
  SetErrorHandler([&seen](Error& error) {
    seen = error;
    // Propagate lets the handler see the error first and then has Call throw it as an
    // ErrorException.
    return ErrorAnswer::Propagate();
  });
  try {
    registry_.Call("NoExiste", {Value(1), Value("a")});
    FAIL() << "no exception";
  } catch (const ErrorException& e) {
    EXPECT_EQ(e.error().gen_code, GenCode::NoFunction);
    EXPECT_EQ(e.error().operation, "NOEXISTE");
    EXPECT_EQ(e.error().description, "Undefined function");
    EXPECT_EQ(e.error().args.size(), 2u);
    EXPECT_STREQ(e.what(), "BASE/1001 Undefined function: NOEXISTE");
  }
  // Shows that the handler ran as well as the throw, and guards the dereference below.
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->gen_code, GenCode::NoFunction);

  // A handler that substitutes lets the call answer its value.
  SetErrorHandler([](Error&) { return ErrorAnswer::Substitute(Value(false)); });
  EXPECT_TRUE(registry_.Call("NOEXISTE", {}) == Value(false));
}

TEST_F(RegistryTest, ProcessWideRegistryHoldsTheRuntimeFunctions) {
  FunctionRegistry& functions = Functions();
  EXPECT_EQ(&functions, &Functions());
  for (const char* name : {"AADD", "ASCAN", "ASORT", "VALTYPE", "EMPTY", "CVALTOCHAR", "UVALBLANK",
                           "DESCEND", "STR", "DTOS", "UPPER", "TRANSFORM"}) {
    EXPECT_TRUE(functions.Contains(name)) << name;
  }
  // A default-constructed Date still has the type letter D.
  EXPECT_TRUE(functions.Call("valtype", {Value(Date())}) == Value("D"));
}

// Two modules registering the same name would silently replace one another's function.
TEST_F(RegistryTest, NoTwoModulesRegisterTheSameName) {
  using Registration = void (*)(FunctionRegistry&);
  const std::pair<const char*, Registration> modules[] = {
      {"text", &RegisterTextFunctions},          {"number", &RegisterNumberFunctions},
      {"date", &RegisterDateFunctions},          {"picture", &RegisterPictureFunctions},
      {"array", &RegisterArrayFunctions},        {"conversion", &RegisterConversionFunctions},
      {"work area", &RegisterWorkAreaFunctions},
  };
  std::map<std::string, std::string> owner;
  size_t total = 0;
  for (const auto& [module, registration] : modules) {
    // A fresh registry for each module, so that the names listed are that module's alone.
    FunctionRegistry own;
    registration(own);
    EXPECT_FALSE(own.Names().empty()) << module;
    for (const std::string& name : own.Names()) {
      ++total;
      // emplace leaves an existing entry untouched, so on a clash `it` still names the first
      // module for the message.
      const auto [it, fresh] = owner.emplace(name, module);
      EXPECT_TRUE(fresh) << name << " registered by " << it->second << " and " << module;
    }
  }
  FunctionRegistry all;
  RegisterRuntimeFunctions(all);
  // The sum over the modules equals the count of distinct names only if RegisterRuntimeFunctions
  // adds as many names as the table above, so a module added to just one of the two shows up here.
  EXPECT_EQ(all.Names().size(), total);
}

}  // namespace
}  // namespace xb

// Evaluation of literals and operators: arithmetic over numbers, texts and dates, comparison
// under SET EXACT, containment, logic, assignment and ++/--, array elements; and the errors the
// operators raise through the handler.
#include <cmath>

#include "expression_test_support.h"

namespace xb {
namespace {

using testing::EvalCase;
using testing::RecordingHandler;
using testing::Show;

// Texts are compiled and evaluated against the fixture, and their values are usually compared in
// the form Show gives, which reveals the type as well. Each test gets a new fixture, but rows
// within a test share its variables and run in table order, so an assignment affects later rows.
// For errors, a RecordingHandler either lets them propagate as exceptions or answers with
// substitutes.
class ExpressionOperators : public testing::ExpressionFixture {};

TEST_F(ExpressionOperators, EvaluatesLiteralsAndArithmetic) {
  // Powers group from the left, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64, and unary minus binds tighter, so -2
  // ** 2 is 4. Subtracting texts moves the left one's trailing blanks to the end.
  const EvalCase cases[] = {
      {"007", "7"},
      {"1.50 + .5", "2"},
      {"5. * 2", "10"},
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"10 - 4 - 3", "3"},
      {"7 / 2", "3.5"},
      {"7 % 3", "1"},
      {"-7 % 3", "-1"},
      {"2 ** 10", "1024"},
      {"2 ^ 3 ^ 2", "64"},
      {"-2 ** 2", "4"},
      {"- - 3", "3"},
      {"+4", "4"},
      {"\"ab\" + 'cd' + [ef]", "\"abcdef\""},
      {"'ab  ' - 'cd'", "\"abcd  \""},
      {"'    ' - 'x'", "\"x    \""},
      {"'' + ''", "\"\""},
      {".T.", ".T."},
      {".n.", ".F."},
      {"NIL", "NIL"},
      {"{1, 'a', {}, NIL}", "{1, \"a\", {}, NIL}"},
      {"{1, , 3}", "{1, NIL, 3}"},
      {"{10, 20, 30}[2]", "20"},
      {"{{1, 2}, {3, 4}}[2, 1]", "3"},
      {"1, 2, 3", "3"},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
}

TEST_F(ExpressionOperators, DoesDateArithmetic) {
  variables.Set("dHoy", Value(Date::FromDayNumber(2455928)));
  variables.Set("dVacia", Value(Date()));
  // The fraction of a day is dropped, not rounded: 2455928 + 1.9 gives 2455929. Two dates subtract
  // to a signed number, shown without the D.
  const EvalCase cases[] = {
      {"dHoy + 1", "D2455929"},   {"1 + dHoy", "D2455929"},     {"dHoy - 31", "D2455897"},
      {"dHoy + 1.9", "D2455929"}, {"(dHoy + 10) - dHoy", "10"}, {"dHoy - (dHoy + 10)", "-10"},
      {"dVacia < dHoy", ".T."},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
}

TEST_F(ExpressionOperators, ComparesUnderExactAndAlways) {
  // With EXACT off, = compares only as far as the right text goes, so 'abc' = 'ab' holds but 'ab'
  // = 'abc' does not. != negates = rather than ==, and !1 == 2 means !(1 == 2).
  const EvalCase off[] = {
      {"'abc' = 'ab'", ".T."},   {"'ab' = 'abc'", ".F."},  {"'abc' = ''", ".T."},
      {"'abc' == 'ab'", ".F."},  {"'ab ' == 'ab'", ".F."}, {"'abc' != 'ab'", ".F."},
      {"'abc' <> 'abd'", ".T."}, {"'abc' # 'abc'", ".F."}, {"'a' < 'b'", ".T."},
      {"2 >= 2", ".T."},         {"2 > 2", ".F."},         {"1 <= 0.5", ".F."},
      {".F. < .T.", ".T."},      {"NIL = NIL", ".T."},     {"NIL == 1", ".F."},
      {"1 = NIL", ".F."},        {"'x' != NIL", ".T."},    {"'bc' $ 'abcd'", ".T."},
      {"'BC' $ 'abcd'", ".F."},  {"'' $ 'abcd'", ".F."},   {"!1 == 2", ".T."},
  };
  for (const EvalCase& c : off) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;

  settings::SetExact(true);
  // With EXACT on, = needs the whole text but still ignores trailing blanks; == counts them.
  const EvalCase on[] = {
      {"'abc' = 'ab'", ".F."},
      {"'ab ' = 'ab'", ".T."},
      {"'ab ' == 'ab'", ".F."},
  };
  for (const EvalCase& c : on) EXPECT_EQ(ShowRun(c.text), c.shown) << "EXACT ON: " << c.text;
}

TEST_F(ExpressionOperators, ShortCircuitsTheLogicalOperators) {
  variables.Set("n", Value(0));
  // The assignments to n sit in right operands, so n still reading 0 in the third row proves that
  // both were skipped.
  const EvalCase cases[] = {
      {".T. .OR. (n := 1) > 0", ".T."},
      {".F. .AND. (n := 2) > 0", ".F."},
      {"n", "0"},
      {".F. .OR. (n := 3) > 0", ".T."},
      {"n", "3"},
      {"!.T. .OR. .T.", ".T."},
      {".NOT. .T.", ".F."},
      {"!(1 = 1) .AND. .T.", ".F."},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
}

TEST_F(ExpressionOperators, NumbersCarryTheirDecimals) {
  struct DecimalsCase {
    const char* text;
    int decimals;
  };
  // A sum takes the larger count of decimals, max(1, 2) = 2, and a product adds them, 1 + 2 = 3.
  // SALDO is read from the current Clientes record.
  const DecimalsCase cases[] = {
      {"1", 0},
      {"1.50", 2},
      {"1.5 + 2.25", 2},
      {"1.5 * 2.25", 3},
      {"SALDO", 2},
      {"SALDO + 1", 2},
      {"7 / 2", Value::kNoDecimals},
      {"-SALDO", 2},
  };
  for (const DecimalsCase& c : cases) {
    EXPECT_EQ(Run(c.text).NumberDecimals(), c.decimals) << c.text;
  }
  EXPECT_EQ(Run("-SALDO").NumberWidth(), 10) << "unary minus keeps the field's width";
  Value zero = Run("-0");
  // Negative zero compares equal to zero, so the sign bit has to be tested.
  EXPECT_FALSE(std::signbit(zero.AsNumber())) << "a negated zero stays a plain zero";
}

TEST_F(ExpressionOperators, AssignsAndSteps) {
  variables.Set("n", Value(5));
  variables.Set("a", Value::ArrayOf({Value(1), Value(2)}));
  variables.Set("d", Value(Date::FromDayNumber(100)));
  // Rows continue from the values left before them: n goes 5, 6, 16, 15, 30, 7.5, 1.5, 2.25 and is
  // then reset to 1. Postfix steps answer the old value, prefix steps the new one.
  const EvalCase cases[] = {
      {"n := n + 1", "6"},
      {"n += 10", "16"},
      {"n -= 1", "15"},
      {"n *= 2", "30"},
      {"n /= 4", "7.5"},
      {"n %= 2", "1.5"},
      {"n ^= 2", "2.25"},
      {"n := 1, n++", "1"},
      {"n", "2"},
      {"++n", "3"},
      {"n--, n", "2"},
      {"--n", "1"},
      {"a[2] := 'x', a", "{1, \"x\"}"},
      {"a[1] += 41", "42"},
      {"a[1]++, a[1]", "43"},
      {"x := y := 4, x + y", "8"},
      {"d++, d", "D101"},
      {"s := 'a', s += 'b'", "\"ab\""},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
}

TEST_F(ExpressionOperators, CompoundAssignmentReadsItsTargetOnce) {
  int calls = 0;
  // The counter makes a second evaluation of the index visible: it would give 2 and address
  // another element.
  functions.Register("NEXTI", [&](std::span<const Value>) { return Value(++calls); });
  variables.Set("a", Value::ArrayOf({Value(10), Value(20), Value(30)}));
  EXPECT_EQ(ShowRun("a[NextI()] += 5, a"), "{15, 20, 30}");
  EXPECT_EQ(calls, 1);
}

struct FaultCase {
  const char* text;
  GenCode code;
  int sub_code;
  const char* operation;
};

TEST_F(ExpressionOperators, RaisesTheOperatorsErrorsThroughTheHandler) {
  variables.Set("a", Value::ArrayOf({Value(1)}));
  // Sub-codes separate cases that share a generic code: reading outside the array is 1132,
  // assigning there 1133. A GenCode::None row must run without error.
  const FaultCase cases[] = {
      {"1 + 'a'", GenCode::Argument, 1081, "+"},
      {"'a' - 1", GenCode::Argument, 1082, "-"},
      {"'a' * 2", GenCode::Argument, 1083, "*"},
      {"1 / 0", GenCode::ZeroDivide, 1340, "/"},
      {"0 / 0", GenCode::ZeroDivide, 1340, "/"},
      {"5 % 0", GenCode::ZeroDivide, 1341, "%"},
      {"1 == 'a'", GenCode::Argument, 1070, "=="},
      {"1 = 'a'", GenCode::Argument, 1071, "="},
      {"1 < 'a'", GenCode::Argument, 1073, "<"},
      {"NIL < NIL", GenCode::Argument, 1073, "<"},
      {"{} = {}", GenCode::None, 0, ""},
      {"{} < {}", GenCode::Argument, 1073, "<"},
      {"1 $ 'a'", GenCode::Argument, 1109, "$"},
      {"1 .AND. .T.", GenCode::Argument, 1078, ".AND."},
      {".F. .OR. 1", GenCode::Argument, 1079, ".OR."},
      {"!1", GenCode::Argument, 1077, ".NOT."},
      {"-'a'", GenCode::Argument, 1080, "-"},
      {"a[2]", GenCode::Bound, 1132, "array access"},
      {"a[0]", GenCode::Bound, 1132, "array access"},
      {"a['x']", GenCode::Argument, 1068, "array access"},
      {"a[5] := 1", GenCode::Bound, 1133, "array assign"},
      {"'abc'[1]", GenCode::Argument, 1068, "array access"},
      {"s := 'x', s++", GenCode::Argument, 1086, "++"},
      {"IIF(1, 2, 3)", GenCode::Argument, 1066, "conditional"},
  };
  for (const FaultCase& c : cases) {
    // A new handler for each row starts with an empty error list, and having no substitutes it
    // propagates.
    RecordingHandler handler;
    if (c.code == GenCode::None) {
      EXPECT_NO_THROW(Run(c.text)) << c.text;
      continue;
    }
    try {
      Run(c.text);
      ADD_FAILURE() << "no error: " << c.text;
    } catch (const ErrorException& e) {
      EXPECT_EQ(e.error().gen_code, c.code) << c.text;
      EXPECT_EQ(e.error().sub_code, c.sub_code) << c.text;
      EXPECT_EQ(e.error().subsystem, "BASE") << c.text;
      EXPECT_EQ(e.error().operation, c.operation) << c.text;
    }
    EXPECT_EQ(handler.errors.size(), 1u) << "the handler saw it first: " << c.text;
  }
}

TEST_F(ExpressionOperators, TheHandlersSubstituteIsTheResult) {
  RecordingHandler handler;
  // The substitute replaces only the failed operation and evaluation goes on: 100 + 10 % 0 becomes
  // 100 + 0.
  handler.substitutes[GenCode::ZeroDivide] = Value(0);
  handler.substitutes[GenCode::Argument] = Value("sustituto");
  EXPECT_EQ(ShowRun("1 / 0"), "0");
  EXPECT_EQ(ShowRun("100 + 10 % 0"), "100");
  EXPECT_EQ(ShowRun("1 + 'a'"), "\"sustituto\"");
  // The lines below index this list, so a wrong count must stop the test here.
  ASSERT_EQ(handler.errors.size(), 3u);
  EXPECT_EQ(Show(handler.errors[2].args[0]), "1");
  EXPECT_EQ(Show(handler.errors[2].args[1]), "\"a\"");
  EXPECT_TRUE(handler.errors[0].can_substitute);
}

}  // namespace
}  // namespace xb

// Compiling: syntax errors through the handler, TYPE() that never raises, the default binding
// and the bound on nested evaluation.
#include "expression_test_support.h"

namespace xb {
namespace {

using testing::EvalCase;
using testing::RecordingHandler;
using testing::Show;

class ExpressionCompile : public testing::ExpressionFixture {};

TEST_F(ExpressionCompile, ASyntaxErrorNamesTheTextAndThePosition) {
  RecordingHandler handler;
  try {
    // The text is 14 characters long, so position 15 is just past its end, where the missing
    // operand was expected. Positions in the description count from 1.
    CompileText("Upper(NOMBRE +");
    ADD_FAILURE() << "compiled";
  } catch (const ErrorException& e) {
    EXPECT_EQ(e.error().gen_code, GenCode::Syntax);
    EXPECT_EQ(e.error().subsystem, "BASE");
    EXPECT_EQ(e.error().sub_code, 1449);
    EXPECT_EQ(e.error().operation, "Upper(NOMBRE +");
    EXPECT_NE(e.error().description.find("at position 15"), std::string::npos)
        << e.error().description;
  }
  ASSERT_EQ(handler.errors.size(), 1u);

  std::optional<CompileError> fault;
  EXPECT_EQ(TryCompile("1 +* 2", Bound(), fault), nullptr);
  ASSERT_TRUE(fault.has_value());
  // Position counts from 0, unlike the message text: offset 3 is the asterisk in "1 +* 2".
  EXPECT_EQ(fault->Position(), 3u);
  EXPECT_EQ(handler.errors.size(), 1u) << "TryCompile raises nothing";

  // fault still holds the error of the call before, so this also checks that a successful compile
  // clears it.
  EXPECT_NE(TryCompile("1 + 2", Bound(), fault), nullptr);
  EXPECT_FALSE(fault.has_value());
}

TEST_F(ExpressionCompile, ASubstitutedSyntaxErrorGivesABlockAnsweringTheSubstitute) {
  RecordingHandler handler;
  handler.substitutes[GenCode::Syntax] = Value(false);
  // The caller gets a usable block even for text that did not compile. Evaluating it gives the
  // substitute without raising again, so the error count stays at 1.
  CompiledBlockPtr block = CompileText("{|| ");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Show(block->Eval()), ".F.");
  EXPECT_EQ(handler.errors.size(), 1u);
}

TEST_F(ExpressionCompile, RefusesWrongArgumentCountsOfTheBuiltIns) {
  // IIF takes two or three arguments, so one and four are the nearest counts to refuse. M-> and
  // FIELD-> name no area to select, so an expression in parentheses after them is refused as well.
  const char* texts[] = {"IIF(.T.)", "IIF(.T., 1, 2, 3)", "EVAL()", "TYPE()", "TYPE('a', 'b')",
                         "M->(1)",   "FIELD->(Codigo)"};
  for (const char* text : texts) {
    std::optional<CompileError> fault;
    EXPECT_EQ(TryCompile(text, Bound(), fault), nullptr) << text;
  }
}

TEST_F(ExpressionCompile, TypeAnswersWithoutRaising) {
  functions.Register("CMKEYNO", [](std::span<const Value>) { return Value(1); });
  functions.Register("_US", [](std::span<const Value> args) { return args[0]; });
  variables.Set("cTexto", Value("x"));
  variables.Set("aLista", Value::ArrayOf({}));
  variables.Set("nNada", Value());
  // "U" stands for an unknown name or a NIL value, and "UE" for text that does not compile or
  // fails when evaluated. Calls to the functions registered above give "UI" although they exist,
  // and the unknown Colum3 inside one does not change that. Upper and DToS are evaluated for their
  // type.
  const EvalCase cases[] = {
      {"Type('CODIGO')", "\"C\""},
      {"Type('SALDO * 2')", "\"N\""},
      {"Type('FECHA')", "\"D\""},
      {"Type('ACTIVO')", "\"L\""},
      {"Type('cTexto')", "\"C\""},
      {"Type('aLista')", "\"A\""},
      {"Type('{|| 1}')", "\"B\""},
      {"Type('nNada')", "\"U\""},
      {"Type('NoExiste')", "\"U\""},
      {"Type('Nadie->Codigo')", "\"U\""},
      {"Type('NoFunc()')", "\"U\""},
      {"Type('cmKeyNo()')", "\"UI\""},
      {"Type('Val( _uS( Colum3 ) ) + 1')", "\"UI\""},
      {"Type('Upper(CODIGO) + DToS(FECHA)')", "\"C\""},
      {"Type('IIF(ACTIVO, 1, 2)')", "\"N\""},
      {"Type('1 +')", "\"UE\""},
      {"Type('1 + \"a\"')", "\"UE\""},
      {"Type('1 / 0')", "\"UE\""},
      {"Type(1)", "\"U\""},
  };
  RecordingHandler handler;
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
  EXPECT_TRUE(handler.errors.empty()) << "TYPE hands no error to the handler";
  EXPECT_EQ(TypeOf("cmKeyNo()", Bound()), "UI");
  // Without a registered function the answer is "U", so "UI" above depends on the name being
  // found.
  EXPECT_EQ(TypeOf("cmxKeyNo()", Bound()), "U");
}

TEST_F(ExpressionCompile, UsesTheDefaultBindingForWhatIsNotGiven) {
  Binding previous = SetDefaultBinding(Bound());
  EXPECT_EQ(Show(Compile("CODIGO")->Eval()), "\"C001\"");
  variables.Set("cMacro", Value("Codigo"));
  EXPECT_EQ(Show(Compile("&cMacro")->Eval()), "\"C001\"");
  // The default binding is shared state, so it has to be put back before other tests run. The last
  // check needs this too: its binding gives only functions, and CODIGO must find no area to read
  // from.
  SetDefaultBinding(previous);

  RecordingHandler handler;
  handler.substitutes[GenCode::NoVariable] = Value("sin areas");
  EXPECT_EQ(Show(Compile("CODIGO", Binding{.functions = &functions})->Eval()), "\"sin areas\"");
}

TEST_F(ExpressionCompile, BoundsNestedEvaluationInsteadOfOverflowingTheStack) {
  RecordingHandler handler;
  try {
    // The block reads b when it runs, by which time b holds the block itself, so each Eval starts
    // another.
    Run("b := {|| Eval(b)}, Eval(b)");
    ADD_FAILURE() << "endless recursion came back";
  } catch (const ErrorException& e) {
    EXPECT_EQ(e.error().gen_code, GenCode::Complexity);
  }
  // The same endless descent through macros: the variable's text is a macro that evaluates the
  // variable again.
  variables.Set("cSelf", Value("&(cSelf)"));
  EXPECT_THROW(Run("&(cSelf)"), ErrorException);
  // The sum from 50 down to 0 is 50 * 51 / 2 = 1275. IIF must leave the unused branch alone, or
  // the recursion would not stop at 0, and the bound has to leave room for this depth.
  EXPECT_EQ(ShowRun("c := {|n| IIF(n <= 0, 0, n + Eval(c, n - 1))}, Eval(c, 50)"), "1275")
      << "honest recursion within the bound works";
}

}  // namespace
}  // namespace xb

// Names bound at run time: fields of the current area and of aliases, memory variables, block
// parameters and nested blocks, function calls through the registry, objects, and macros.
#include "expression_test_support.h"

namespace xb {
namespace {

using testing::EvalCase;
using testing::RecordingHandler;
using testing::Show;
using testing::TestObject;

// The fixture shares its areas, variables and functions with the evaluated text. Tests count on
// clientes being the current area, on its first record, when they begin.
class ExpressionBinding : public testing::ExpressionFixture {};

TEST_F(ExpressionBinding, ReadsFieldsOfTheCurrentAreaAndOfAliases) {
  // Aliases match without regard to case or surrounding blanks. In the case with a comma the last
  // expression gives the answer, so "C001" shows that the earlier area was current again by then.
  const EvalCase cases[] = {
      {"CODIGO", "\"C001\""},
      {"codigo + Nombre", "\"C001ana pérez  \""},
      {"DESCRIPCION", "\"primera\""},  // ten characters are significant
      {"FIELD->Saldo", "1250.5"},
      {"_FIELD->Activo", ".T."},
      {"Facturas->Total", "99.95"},
      {"FACTURAS->CODIGO + CODIGO", "\"C002C001\""},
      {"Facturas->(CODIGO)", "\"C002\""},
      {"Facturas->(Numero + 1), CODIGO", "\"C001\""},
      {"('Facturas')->Numero", "7"},
      {"(2)->Numero", "7"},
      {"(' facturas ')->(Total)", "99.95"},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
  EXPECT_EQ(areas.CurrentArea(), clientes);
  // Three cases use the parenthesized form, and each one selects twice, which makes 6. Reading
  // alias->field selects nothing.
  EXPECT_EQ(areas.selections, 6) << "each alias->(expr) selects its area and back";
}

TEST_F(ExpressionBinding, ResolvesEachFieldOnceAndFollowsTheRecord) {
  CompiledBlockPtr key = CompileText("CODIGO + NOMBRE + DTOS(FECHA)");
  // Reset after compiling, so only lookups made while evaluating are counted.
  areas.slot_lookups = 0;
  std::vector<std::string> keys;
  for (size_t record = 0; record < 3; ++record) {
    areas.Go(clientes, record);
    // Nine field reads, three names over three records, must cost three lookups: the block keeps
    // the slots and reads the values afresh from the record. Blank fields keep their width, as the
    // third key shows.
    keys.push_back(Show(key->Eval()));
  }
  EXPECT_EQ(keys[0], "\"C001ana pérez  20120101\"");
  EXPECT_EQ(keys[1], "\"C002Luis Ñúñez 20120102\"");
  EXPECT_EQ(keys[2], "\"C003                   \"");
  EXPECT_EQ(areas.slot_lookups, 3) << "three fields, each resolved once";
}

TEST_F(ExpressionBinding, ResolvesAgainWhenTheAreaOrItsTableChanges) {
  CompiledBlockPtr code = CompileText("CODIGO");
  EXPECT_EQ(Show(code->Eval()), "\"C001\"");
  // The compiled block is kept while the area under it changes, so a slot remembered from clientes
  // must not be used for facturas.
  areas.SelectArea(facturas);
  EXPECT_EQ(Show(code->Eval()), "\"C002\"") << "unaliased names follow the current area";
  areas.Close(facturas);
  // CODIGO stands second here but first in clientes. A stale slot 0 would answer 1 instead of
  // "Z9".
  const int reopened = areas.Open("Otra", {"X", "CODIGO"}, {{Value(1), Value("Z9")}});
  EXPECT_EQ(Show(code->Eval()), "\"Z9\"") << "a new table in the area: the slot is found again";
  EXPECT_EQ(reopened, 3);
}

TEST_F(ExpressionBinding, FieldsComeBeforeVariablesAndAssignmentGoesToVariables) {
  // The variable bears the name of a field on purpose: a bare read finds the field, while M-> goes
  // straight to the variable.
  variables.Set("CODIGO", Value("variable"));
  variables.Set("cSolo", Value("solo"));
  EXPECT_EQ(ShowRun("CODIGO"), "\"C001\"");
  EXPECT_EQ(ShowRun("M->CODIGO"), "\"variable\"");
  EXPECT_EQ(ShowRun("MEMVAR->cSolo + cSolo"), "\"solosolo\"");

  // Reading and assigning a bare name differ: the read prefers the field, but the assignment
  // writes the variable. Changing a field takes an alias, as in the FIELD-> and Facturas-> cases
  // below.
  EXPECT_EQ(ShowRun("CODIGO := 'nuevo'"), "\"nuevo\"");
  EXPECT_EQ(Show(*variables.Find("CODIGO")), "\"nuevo\"");
  EXPECT_EQ(ShowRun("CODIGO"), "\"C001\"") << "the field is untouched";

  EXPECT_EQ(ShowRun("nCreada := 3"), "3");
  EXPECT_EQ(Show(*variables.Find("NCREADA")), "3") << "assignment creates the variable";

  EXPECT_EQ(ShowRun("FIELD->Codigo := 'C009'"), "\"C009\"");
  EXPECT_EQ(Show(areas.At(clientes).records[0][0]), "\"C009\"");
  // The compound assignment reads and writes through the same alias: 99.95 + 0.05 gives 100,
  // stored in the invoice record while clientes stays current.
  EXPECT_EQ(ShowRun("Facturas->Total += 0.05"), "100");
  EXPECT_EQ(Show(areas.At(facturas).records[0][2]), "100");
}

TEST_F(ExpressionBinding, UnknownNamesAndAliasesRaiseTheirErrors) {
  struct Unknown {
    const char* text;
    GenCode code;
    int sub_code;
    const char* operation;
  };
  const Unknown cases[] = {
      {"NOEXISTE", GenCode::NoVariable, 1003, "NOEXISTE"},
      {"M->Codigo", GenCode::NoVariable, 1003, "CODIGO"},
      {"FIELD->nVar", GenCode::NoVariable, 1003, "NVAR"},
      {"Nadie->Codigo", GenCode::NoAlias, 1002, "NADIE"},
      {"Nadie->(1)", GenCode::NoAlias, 1002, "NADIE"},
      {"('Nadie')->Codigo", GenCode::NoAlias, 1002, "NADIE"},
      {"('x')->(1)", GenCode::NoAlias, 1002, "X"},
      {"(0)->Codigo", GenCode::NoAlias, 1002, "0"},
      {"Facturas->Nombre", GenCode::NoVariable, 1003, "NOMBRE"},
      {"NoFunc(1, 'a')", GenCode::NoFunction, 1001, "NOFUNC"},
  };
  for (const Unknown& c : cases) {
    // A new handler for each case starts with an empty list, so the size check below proves that
    // the case raised exactly one error.
    RecordingHandler handler;
    // The substitute takes the place of the failed lookup, so the evaluation finishes and shows
    // "sub" instead of throwing.
    handler.substitutes[c.code] = Value("sub");
    EXPECT_EQ(ShowRun(c.text), "\"sub\"") << c.text;
    ASSERT_EQ(handler.errors.size(), 1u) << c.text;
    EXPECT_EQ(handler.errors[0].gen_code, c.code) << c.text;
    EXPECT_EQ(handler.errors[0].sub_code, c.sub_code) << c.text;
    // The operation is the name in upper case without its alias, so M->Codigo reports CODIGO. When
    // the alias itself is unknown, the alias is reported.
    EXPECT_EQ(handler.errors[0].operation, c.operation) << c.text;
  }
  RecordingHandler handler;
  handler.substitutes[GenCode::NoFunction] = Value();
  Run("NoFunc(1, 'a')");
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.errors[0].args.size(), 2u) << "the call's arguments go with the error";
}

TEST_F(ExpressionBinding, AliasedExpressionRestoresTheAreaWhenItFails) {
  // No substitute is set for the division, so it throws while Facturas is selected. The area has
  // to be put back during unwinding, not just on the normal way out.
  RecordingHandler handler;
  EXPECT_THROW(Run("Facturas->(1 / 0)"), ErrorException);
  EXPECT_EQ(areas.CurrentArea(), clientes);
}

TEST_F(ExpressionBinding, BlocksTakeParametersByPosition) {
  CompiledBlockPtr sum = CompileText("{|a, b| a + b}");
  EXPECT_EQ(sum->ParamCount(), 2);
  EXPECT_EQ(Show(sum->Eval(std::vector<Value>{Value(2), Value(3)})), "5");
  // Arguments beyond the declared parameters are dropped, so the 4 has no effect.
  EXPECT_EQ(Show(sum->Eval(std::vector<Value>{Value(2), Value(3), Value(4)})), "5");

  // A parameter without an argument is NIL, not an error.
  CompiledBlockPtr missing = CompileText("{|a, b| b == NIL}");
  EXPECT_EQ(Show(missing->Eval(std::vector<Value>{Value(1)})), ".T.");

  // The assignment changes the parameter itself: n goes from 5 to 10, and the last expression, 10
  // + 1, is the block's answer.
  CompiledBlockPtr last = CompileText("{|n| n := n * 2, n + 1}");
  EXPECT_EQ(Show(last->Eval(std::vector<Value>{Value(5)})), "11");

  CompiledBlockPtr shadow = CompileText("{|Codigo| Codigo}");
  EXPECT_EQ(Show(shadow->Eval(std::vector<Value>{Value("param")})), "\"param\"")
      << "a parameter hides the field of the same name";

  EXPECT_EQ(Show(CompileText("{|| }")->Eval()), "NIL");
  // Text gives back the source as written, blanks and letter case included.
  EXPECT_EQ(CompileText("{ | cTag | Upper( cTag ) }")->Text(), "{ | cTag | Upper( cTag ) }");
}

TEST_F(ExpressionBinding, NestedBlocksSeeTheEnclosingParameters) {
  // The inner block reads x from the block around it: x is 4 and y is 2, so 4 * 10 + 2 is 42.
  EXPECT_EQ(ShowRun("Eval({|x| Eval({|y| x * 10 + y}, 2)}, 4)"), "42");
  // Each Eval of maker yields a new block with its own n. After the one with 200 is made, the
  // first still adds 100, so 2 gives 102; a shared n would give 202.
  CompiledBlockPtr maker = CompileText("{|n| {|m| n + m}}");
  Value adder = maker->Eval(std::vector<Value>{Value(100)});
  ASSERT_TRUE(adder.IsBlock());
  EXPECT_EQ(Show(adder.AsBlock()->Eval(std::vector<Value>{Value(1)})), "101");
  Value other = maker->Eval(std::vector<Value>{Value(200)});
  EXPECT_EQ(Show(other.AsBlock()->Eval(std::vector<Value>{Value(1)})), "201");
  EXPECT_EQ(Show(adder.AsBlock()->Eval(std::vector<Value>{Value(2)})), "102")
      << "each block keeps its own captured values";
}

TEST_F(ExpressionBinding, CallsRegisteredFunctionsWithAnyArguments) {
  std::vector<size_t> counts;
  // Records the argument count of each call in counts, which is compared at the end in the order
  // of the cases: 0, 8 and 2. Empty places between commas count as arguments.
  functions.Register("CUENTA", [&](std::span<const Value> args) {
    counts.push_back(args.size());
    return Value(static_cast<int64_t>(args.size()));
  });
  // Answers its two arguments in reverse, with NIL for one that is missing. Par(1, 2) is {2, 1},
  // and since array positions start at 1, Par(1, 2)[1] is 2.
  functions.Register("PAR", [](std::span<const Value> args) {
    return Value::ArrayOf({args.size() > 1 ? args[1] : Value(), args.empty() ? Value() : args[0]});
  });
  const EvalCase cases[] = {
      {"Cuenta()", "0"},
      {"cuenta(1, 'a', {1, 2}, NIL, .T., Date(), 8, 9)", "8"},
      {"CUENTA(, )", "2"},
      {"Par('a', {1})", "{{1}, \"a\"}"},
      {"Par(1, 2)[1]", "2"},
      {"Len(Par(1, 2))", "2"},
      {"Upper(NOMBRE) + DTOS(FECHA)", "\"ANA PÉREZ  20120101\""},
      {"Str(SALDO)", "\"   1250.50\""},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
  EXPECT_EQ(counts, (std::vector<size_t>{0, 8, 2}));
}

TEST_F(ExpressionBinding, FindsAFunctionRegisteredAfterCompiling) {
  RecordingHandler handler;
  // Compiling succeeds although the function does not exist yet, because the name is looked up
  // when the block is evaluated. The failed first attempt must not be remembered, or the second
  // Eval would fail as well.
  CompiledBlockPtr later = CompileText("Tardia(2)");
  EXPECT_THROW(later->Eval(), ErrorException);
  functions.Register("TARDIA",
                     [](std::span<const Value> args) { return Value(args[0].AsNumber() * 2); });
  EXPECT_EQ(Show(later->Eval()), "4");
}

TEST_F(ExpressionBinding, IifRunsOnlyTheChosenBranchAndEvalRunsBlocks) {
  int calls = 0;
  // Counts its own calls. Since calls must still be 0 after the cases, the branch not chosen was
  // skipped and not merely discarded.
  functions.Register("EFECTO", [&](std::span<const Value>) { return Value(++calls); });
  const EvalCase cases[] = {
      {"IIF(.T., 'si', Efecto())", "\"si\""},
      {"If(.F., Efecto(), 'no')", "\"no\""},
      {"IIf(1 > 2, 'x')", "NIL"},
      {"Eval({|a, b| a - b}, 10, 4)", "6"},
      {"Eval({|| 'sin'})", "\"sin\""},
      {"b := {|x| x * 3}, Eval(b, 5)", "15"},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;
  EXPECT_EQ(calls, 0);

  // Blocks made here are called by the runtime's own functions.
  EXPECT_EQ(ShowRun("AScan({'a', 'b', 'c'}, {|x| x == 'b'})"), "2");
  // The block updates the variable n created by the first expression: 0 + 1 + 2 + 3 leaves 6 for
  // the last one to read.
  EXPECT_EQ(ShowRun("n := 0, AEval({1, 2, 3}, {|x| n += x}), n"), "6");

  RecordingHandler handler;
  handler.substitutes[GenCode::NoMethod] = Value("no es bloque");
  // The first argument must be a block. A number there raises NoMethod for EVAL, and the
  // substitute becomes the result.
  EXPECT_EQ(ShowRun("Eval(1, 2)"), "\"no es bloque\"");
  EXPECT_EQ(handler.errors.at(0).operation, "EVAL");
}

TEST_F(ExpressionBinding, CallsMethodsAndMembersOfObjects) {
  // The variable oX and the function oWnd hand out this same object, so a title set through one is
  // read through the other.
  auto window = TestObject::Make();
  window->members["CTITLE"] = Value("Inicio");
  window->members["NCOUNT"] = Value(1);
  functions.Register("OWND", [window](std::span<const Value>) { return Value(ObjectPtr(window)); });
  variables.Set("oX", Value(ObjectPtr(window)));
  // The order of the cases matters because the object keeps its changes: nCount goes from 1 to 3
  // by += 2, then ++ answers the old 3 and leaves 4 for the next read. ::cTitle reads the member
  // from Self, here the block's parameter.
  const EvalCase cases[] = {
      {"oX:cTitle", "\"Inicio\""},
      {"oWnd():cTitle", "\"Inicio\""},
      {"oX:Sum(1, 2, 3)", "6"},
      {"oWnd():Self():Self():Sum(4)", "4"},
      {"oWnd():cTitle := 'Ventas'", "\"Ventas\""},
      {"oX:cTitle", "\"Ventas\""},
      {"oX:nCount += 2", "3"},
      {"oX:nCount++", "3"},
      {"oX:nCount", "4"},
      {"Eval({|Self| ::cTitle + '!'}, oX)", "\"Ventas!\""},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;

  struct ObjectFault {
    const char* text;
    GenCode code;
    const char* operation;
  };
  // A failed read or call raises NoMethod, a failed assignment NoVarMethod with an underscore
  // before the name. Names keep the case they were written in, and values that are not objects
  // fail in the same way.
  const ObjectFault faults[] = {
      {"oX:Falta()", GenCode::NoMethod, "Falta"},
      {"oX:cFalta", GenCode::NoMethod, "cFalta"},
      {"oX:cFalta := 1", GenCode::NoVarMethod, "_cFalta"},
      {"NIL:End()", GenCode::NoMethod, "End"},
      {"(1):cTitle", GenCode::NoMethod, "cTitle"},
      {"'a':cTitle := 2", GenCode::NoVarMethod, "_cTitle"},
  };
  for (const ObjectFault& f : faults) {
    RecordingHandler handler;
    handler.substitutes[f.code] = Value();
    EXPECT_EQ(ShowRun(f.text), "NIL") << f.text;
    ASSERT_EQ(handler.errors.size(), 1u) << f.text;
    EXPECT_EQ(handler.errors[0].gen_code, f.code) << f.text;
    EXPECT_EQ(handler.errors[0].operation, f.operation) << f.text;
  }
}

TEST_F(ExpressionBinding, ExpandsMacrosFromTheVariables) {
  variables.Set("cAlias", Value("Facturas"));
  variables.Set("cCampo", Value("Nombre"));
  variables.Set("cExpr", Value("Upper(Codigo) + '-'"));
  variables.Set("cSufijo", Value("ivo"));
  variables.Set("nNum", Value(3));
  // The dot in &cAlias. ends the macro's name and is consumed. Text is joined before it is parsed,
  // so Act&cSufijo becomes Activo. Inside a string, &nNum stays as written because its variable
  // holds a number, and so does &nada, which has no variable.
  const EvalCase cases[] = {
      {"&cAlias->Total", "99.95"},
      {"&cAlias.->(Numero)", "7"},
      {"Upper(&cCampo)", "\"ANA PÉREZ  \""},
      {"Act&cSufijo", ".T."},
      {"&cExpr + 'x'", "\"C001-x\""},
      {"'Alias: &cAlias.!'", "\"Alias: Facturas!\""},
      {"'&nNum y &nada'", "\"&nNum y &nada\""},
      {"&('1 + ' + '2')", "3"},
      {"&(cExpr)", "\"C001-\""},
      {"&(cAlias + '->Codigo')", "\"C002\""},
      {"&(cAlias)->Codigo", "\"C002\""},
      {"Eval(&('{|x| x + 1}'), 1)", "2"},
  };
  for (const EvalCase& c : cases) EXPECT_EQ(ShowRun(c.text), c.shown) << c.text;

  // Compiled while cCampo still holds Nombre, so the change on the next line cannot reach it.
  CompiledBlockPtr early = CompileText("&cCampo");
  variables.Set("cCampo", Value("Codigo"));
  EXPECT_EQ(Show(early->Eval()), "\"ana pérez  \"") << "&name is expanded when compiling";
  CompiledBlockPtr late = CompileText("&(cCampo)");
  EXPECT_EQ(Show(late->Eval()), "\"C001\"");
  variables.Set("cCampo", Value("Fecha"));
  // The same block now compiles Fecha. The date is shown as a Julian day number, and 2455928 is 1
  // January 2012, the date of the first record.
  EXPECT_EQ(Show(late->Eval()), "D2455928") << "&(expr) is compiled when evaluated";

  RecordingHandler handler;
  handler.substitutes[GenCode::Argument] = Value("arg");
  // The operand of &(expr) must be text. The number 3 is not converted, and Argument is raised
  // instead.
  EXPECT_EQ(ShowRun("&(nNum)"), "\"arg\"");
  EXPECT_EQ(handler.errors.at(0).operation, "&");
}

}  // namespace
}  // namespace xb

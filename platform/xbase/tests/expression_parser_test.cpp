// The lexer and parser of the expression language: precedence, literals, names and aliases,
// blocks, macros and the refusal of bad text with a position.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "xbase/expression_syntax.h"

namespace xb {
namespace {

// Parses a text and writes its syntax tree in prefix form, so the tests can check grouping and
// spelling without evaluating anything or binding names to values. The optional lookup supplies
// the text of named macros, which are expanded into the source; without one they are refused. Text
// that cannot be parsed leaves through a CompileError, whose position the tests of bad text
// compare.
std::string Tree(std::string_view text, const MacroLookup& lookup = {}) {
  return DescribeSyntax(*ParseExpression(text, lookup).root);
}

struct TreeCase {
  const char* text;
  const char* tree;
};

TEST(ExpressionParser, BuildsTheTreeWithXbasePrecedence) {
  // Different spellings share one node: ^ is shown as **, and both # and <> as !=. The .NOT. forms
  // bind looser than a comparison but tighter than .AND., so !a == b negates the whole comparison,
  // while in a == !b the negation covers only b.
  const TreeCase cases[] = {
      {"1 + 2 * 3", "(+ 1 (* 2 3))"},
      {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
      {"10 - 4 - 3", "(- (- 10 4) 3)"},
      {"2 ** 3 ^ 2", "(** (** 2 3) 2)"},
      {"-2 ** 2", "(** (neg 2) 2)"},
      {"a + b % c", "(+ a (% b c))"},
      {"a = b .AND. c # d .OR. e", "(.OR. (.AND. (= a b) (!= c d)) e)"},
      {"!a == b", "(! (== a b))"},
      {".NOT. lA .AND. lB", "(.AND. (! lA) lB)"},
      {"a == !b .AND. c", "(.AND. (== a (! b)) c)"},
      {"\"x\" $ cText", "($ \"x\" cText)"},
      {"a <> b", "(!= a b)"},
      {"x := y := 3", "(:= x (:= y 3))"},
      {"n += 2 * 3", "(+= n (* 2 3))"},
      {"n++ + ++m", "(+ (post++ n) (pre++ m))"},
      {"a, b, c", "(list a b c)"},
      {"(a, b) + 1", "(+ (list a b) 1)"},
  };
  for (const TreeCase& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << c.text;
}

TEST(ExpressionParser, ReadsLiteralsInEveryForm) {
  // Numbers keep their source spelling here, so 007 is not reduced to 7. In 1.AND.2 the dot
  // belongs to the operator, not to the number before it.
  const TreeCase cases[] = {
      {"007", "007"},
      {"1.50", "1.50"},
      {".5", ".5"},
      {"\"dbl\" + 'sgl' + [brk]", "(+ (+ \"dbl\" \"sgl\") \"brk\")"},
      {"['quoted' \"both\"]", "\"'quoted' \"both\"\""},
      {".t. .or. .F. .or. .y. .or. .N.", "(.OR. (.OR. (.OR. .T. .F.) .T.) .F.)"},
      {"1.AND.2", "(.AND. 1 2)"},
      {"nil", "NIL"},
      {"{}", "{ }"},
      {"{1, , 'a'}", "{ 1 NIL \"a\" }"},
      {"{{1}, {}}", "{ { 1 } { } }"},
  };
  for (const TreeCase& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << c.text;
}

TEST(ExpressionParser, ReadsNamesCallsAliasesAndMembers) {
  // A bracket after an operand is an index, not a text, and a[1, 2] becomes two nested index
  // nodes. Omitted arguments turn into NIL, even after the last comma: F(, 2, ) has three. A
  // leading :: reads a member of Self.
  const TreeCase cases[] = {
      {"UPPER(NOMBRE)+DTOS(FECHA)", "(+ (UPPER NOMBRE) (DTOS FECHA))"},
      {"Str( n, 5 )", "(Str n 5)"},
      {"F(, 2, )", "(F NIL 2 NIL)"},
      {"F()", "(F)"},
      {"Clientes->Nombre", "Clientes->Nombre"},
      {"FIELD->x + M->y", "(+ FIELD->x M->y)"},
      {"Clientes->(RecNo() + 1)", "(Clientes-> (+ (RecNo) 1))"},
      {"(cAlias)->Nombre", "(->Nombre cAlias)"},
      {"(cAlias)->(Deleted())", "(-> cAlias (Deleted))"},
      {"a[1]", "([] a 1)"},
      {"a[1, 2][3]", "([] ([] ([] a 1) 2) 3)"},
      {"{1,2}[2]", "([] { 1 2 } 2)"},
      {"oX:Method(a)", "(:Method oX a)"},
      {"oX:cMember := v", "(:= (:cMember oX) v)"},
      {"oDashBoard():SendGoToQelbRespondeNotification()",
       "(:SendGoToQelbRespondeNotification (oDashBoard))"},
      {"oLeftTitle():cTitle := 'Ventas'", "(:= (:cTitle (oLeftTitle)) \"Ventas\")"},
      {"::oWnd:End()", "(:End (:oWnd Self))"},
      {"&(cExpr) + 1", "(+ (& cExpr) 1)"},
      {"&(cAlias)->Nombre", "(->Nombre cAlias)"},
  };
  for (const TreeCase& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << c.text;
}

TEST(ExpressionParser, ReadsBlocks) {
  // Commas in a block body separate its expressions, so no list node appears, and a body may be
  // empty.
  const TreeCase cases[] = {
      {"{|| .T. }", "{|| .T. }"},
      {"{ | cTag | cmKeyNo( cTag ) }", "{|cTag| (cmKeyNo cTag) }"},
      {"{|a, b| a + b, a * b}", "{|a,b| (+ a b) (* a b) }"},
      {"{|| }", "{|| }"},
      {"{|x| {|y| x + y}}", "{|x| {|y| (+ x y) } }"},
  };
  for (const TreeCase& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << c.text;
}

TEST(ExpressionParser, ExpandsMacrosFromTheCallersVariables) {
  std::map<std::string, std::string> vars = {{"CALIAS", "Clientes"},
                                             {"CFIELD", "NOMBRE"},
                                             {"CNEST", "&cField + 'x'"},
                                             {"CLOOP", "&cLoop"}};
  MacroLookup lookup = [&](std::string_view name) -> std::optional<std::string> {
    // The table's keys are in upper case, so the name is folded before the search.
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = vars.find(key);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
  // A dot ends the macro name and is consumed, which lets n&cField.X join into nNOMBREX. Expanded
  // text is expanded again, as &cNest shows. Inside a quoted text an unknown macro stays as
  // written.
  const TreeCase cases[] = {
      {"&cAlias->Nombre", "Clientes->Nombre"},
      {"&cAlias.->Nombre", "Clientes->Nombre"},
      {"Upper(&cField)", "(Upper NOMBRE)"},
      {"n&cField.X", "nNOMBREX"},
      {"&cNest", "(+ NOMBRE \"x\")"},
      {"'Hola &cAlias. y &cOtro'", "\"Hola Clientes y &cOtro\""},
      {"'&'", "\"&\""},
  };
  for (const TreeCase& c : cases) EXPECT_EQ(Tree(c.text, lookup), c.tree) << c.text;

  ParsedExpression parsed = ParseExpression("&cAlias->X", lookup);
  EXPECT_EQ(parsed.expanded, "Clientes->X");
  EXPECT_THROW(Tree("&cMissing + 1", lookup), CompileError);
  // This macro expands to itself, so expansion has to stop with an error instead of repeating
  // forever.
  EXPECT_THROW(Tree("&cLoop", lookup), CompileError);
  EXPECT_THROW(Tree("&cAlias"), CompileError) << "no lookup: no macros";
}

struct BadCase {
  const char* text;
  size_t position;
};

TEST(ExpressionParser, RefusesBadTextNamingThePosition) {
  // Positions count from 0. Text that ends too soon is reported at its length, as 3 for "1 +", but
  // an unclosed quote at the place where it opens.
  const BadCase cases[] = {
      {"", 0},      {"1 +", 3},    {"(1 + 2", 6}, {"Upper(x", 7},    {"'open", 0},   {"[open", 0},
      {"a ? b", 2}, {"1 := 2", 2}, {"F(@x)", 2},  {"{|a, a| a}", 0}, {"{|1| 2}", 2}, {"{1, 2", 5},
      {"a.b", 1},   {"x->", 3},    {"x:", 2},     {"& 1", 0},        {"1 2", 2},     {"a[1", 3},
  };
  for (const BadCase& c : cases) {
    try {
      Tree(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const CompileError& error) {
      EXPECT_EQ(error.Position(), c.position) << c.text << ": " << error.what();
    }
  }
}

TEST(ExpressionParser, BoundsNestingAndHeightSoNoTextExhaustsTheStack) {
  std::string deep(10000, '(');
  EXPECT_THROW(Tree(deep + "1" + std::string(10000, ')')), CompileError);
  // Each + wraps the tree built so far, so a flat sum grows one level higher per term without any
  // nested parentheses. Limiting parentheses alone would miss it.
  std::string long_sum = "1";
  for (int i = 0; i < 5000; ++i) long_sum += "+1";
  EXPECT_THROW(Tree(long_sum), CompileError);
  std::string nots(5000, '!');
  EXPECT_THROW(Tree(nots + "x"), CompileError);
  std::string minus(5000, '-');
  EXPECT_THROW(Tree(minus + "x"), CompileError);

  std::string fine = "1";
  for (int i = 0; i < 100; ++i) fine += "+1";
  EXPECT_NO_THROW(Tree(fine));
}

}  // namespace
}  // namespace xb

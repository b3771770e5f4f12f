// Report runs over report folders and company tables built by code, through ports that capture
// what reaches the engine: every column kind (coded values, relation chains that break,
// expressions called once per row, calculated columns with a division by zero), filters, stop
// conditions, links and brackets, initial functions (conditions, ranges, value lists, a read
// range, a prepared table in direct mode), groups and the order key, the refusals, and a work
// table of 100,000 rows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/process_state.h"
#include "base/table_access.h"
#include "base/views.h"
#include "reports/testing/report_run_fixture.h"
#include "reports/coded_values.h"
#include "reports/report_family.h"
#include "reports/report_options.h"
#include "xbase/area_guard.h"
#include "xbase/expression.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

using testing::Fields;
using testing::ReportRunTest;

// Shared between the registered functions and the tests. The fixture's constructor resets the two
// counters and expression_args before each test.
int expression_calls = 0;
int parameter_calls = 0;
std::vector<std::string> expression_args;  // the aliases given as aDbfs, first call
// What INIVEN returns. The constructor does not clear it, so a test whose report names INIVEN has
// to set it before Run.
xb::Value initial_result;
// The arguments of the latest INIVEN call; each call overwrites those of the one before.
std::vector<xb::Value> initial_args;

// The product's expression double: {SALDO * 2, "X" + CODIGO, the last parameter}.
void RegisterDoubles() {
  xb::FunctionRegistry& r = xb::Functions();
  // Takes the main alias first, the list of opened aliases second and the parameters fourth. A
  // column's PARAMETRO picks from the returned array: 1 is the doubled balance, 2 the prefixed
  // code, 3 the last parameter.
  r.Register("EXPVEN", [](std::span<const xb::Value> a) {
    ++expression_calls;
    xb::WorkArea& area = *xb::AreaOf(a[0].TextOr());
    // Filled only while still empty, so later rows do not append the same aliases again and the
    // size can be checked against the two tables of the environment.
    if (expression_args.empty() && a[1].IsArray())
      for (const xb::Value& alias : *a[1].AsArray()) expression_args.emplace_back(alias.TextOr());
    const xb::ArrayPtr params = a[3].AsArray();
    // DATVEN supplies "P1", but the kind 6 column of KINDS expects "Extra", its own DESCRIPC: that
    // text has to arrive as the last parameter. An empty list gives "".
    const xb::Value last = params->empty() ? xb::Value("") : params->back();
    return xb::Value::ArrayOf({xb::Value(area.FieldGet(area.FieldPos("SALDO")).AsNumber() * 2),
                               xb::Value("X" + xb::RTrim(area.FieldGet(1).TextOr())), last});
  });
  // The FUNDATOS function of the expression: its array becomes the parameters EXPVEN receives, and
  // the counter shows how often a run asks for them.
  r.Register("DATVEN", [](std::span<const xb::Value>) {
    ++parameter_calls;
    return xb::Value::ArrayOf({xb::Value("P1")});
  });
  r.Register("INIVEN", [](std::span<const xb::Value> a) {
    // Copied out because the span is only a view of the caller's values and the tests look at them
    // after the run has ended.
    initial_args.assign(a.begin(), a.end());
    return initial_result;
  });
  // Used inside a condition as ABSV(DOBLE), to show that a function can be applied to an
  // expression's value before comparing. Anything but a number counts as 0.
  r.Register("ABSV",
             [](std::span<const xb::Value> a) { return xb::Value(std::abs(a[0].NumberOr(0))); });
  r.Register("GRUPOFN", [](std::span<const xb::Value> a) {
    return xb::Value("G:" + xb::AllTrim(a[0].TextOr()));
  });
}

class ReportRun : public ReportRunTest {
 protected:
  ReportRun() {
    // The functions are registered before any report runs, since the rows added below refer to
    // them by name only.
    RegisterDoubles();
    expression_calls = parameter_calls = 0;
    expression_args.clear();
    // Ties the expression to its parameter function and to the environment ENTVEN. The two Entorno
    // rows list that environment's tables: CLIENTES first, the one the expression reads, then
    // ZONAS.
    AddRow("Expresio", {{"CODIGO", xb::Value("EXPVEN")},
                        {"EXPRESION", xb::Value("EXPVEN")},
                        {"FUNDATOS", xb::Value("DATVEN")},
                        {"TABLA", xb::Value("CLIENTES")},
                        {"ENTORNO", xb::Value("ENTVEN")},
                        {"DESCRIPC", xb::Value("Ventas")}});
    AddRow("Entorno", {{"ENTORNO", xb::Value("ENTVEN")},
                       {"TABLA", xb::Value("CLIENTES")},
                       {"ORDEN", xb::Value(1)}});
    AddRow(
        "Entorno",
        {{"ENTORNO", xb::Value("ENTVEN")}, {"TABLA", xb::Value("ZONAS")}, {"ORDEN", xb::Value(2)}});
  }
  // A report of the codes, names and balances of the clients.
  void SimpleReport(std::string_view code) {
    // Conditions name these columns by their number: Colum1 is the code, Colum2 the balance and
    // Colum3 the name.
    AddReport(code);
    AddColumn(code, 1, 1, "CODIGO", 'C', 6);
    AddColumn(code, 2, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}});
    AddColumn(code, 3, 1, "NOMBRE", 'C', 20);
  }
  // The TEMP folder holds no work table after a run.
  void ExpectNoWorkTables() {
    // Each file found is reported by name as a failure of its own, so one call shows everything a
    // run left behind.
    std::vector<xb::DirEntry> entries;
    (void)xb::ListDirectory(Folder() + "TEMP\\*.*", &entries);
    for (const xb::DirEntry& e : entries) ADD_FAILURE() << "left in TEMP: " << e.name;
  }
};

// One report with a column of each kind tried here, checked as the texts that reach the engine.
// The columns build on each other: the calculated column 9 reads columns 5 and 6, so it needs
// their values first.
TEST_F(ReportRun, ColumnValuesByKind) {
  AddReport("KINDS");
  AddColumn("KINDS", 1, 1, "CODIGO", 'C', 6);
  // Kind 7 prints the text that belongs to a stored code. "41" has no text and is printed as it
  // stands, which the fourth row expects.
  AddColumn("KINDS", 2, 7, "PROVINCIA", 'C', 10);
  // Kind 2 follows a relation: DATOS is the field the search starts from and CODEXPR the table the
  // value is finally taken from. Column 3 takes one step and column 4 takes two, by way of
  // VENDEDOR to ZONAS.
  AddColumn("KINDS", 3, 2, "NOMBRE", 'C', 12,
            {{"DATOS", xb::Value("VENDEDOR")}, {"CODEXPR", xb::Value("VENDEDOR")}});
  AddColumn("KINDS", 4, 2, "NOMBRE", 'C', 12,
            {{"DATOS", xb::Value("VENDEDOR")}, {"CODEXPR", xb::Value("ZONAS")}});
  AddColumn("KINDS", 5, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}});
  AddColumn("KINDS", 6, 3, "DOBLE", 'N', 12,
            {{"CODEXPR", xb::Value("EXPVEN")}, {"PARAMETRO", xb::Value(1)}});
  AddColumn("KINDS", 7, 3, "CODX", 'C', 8,
            {{"CODEXPR", xb::Value("EXPVEN")}, {"PARAMETRO", xb::Value(2)}});
  // Kind 6 reads the same expression, but with a parameter list that ends in the column's own
  // DESCRIPC. It therefore cannot share the call made for columns 6 and 7.
  AddColumn("KINDS", 8, 6, "EXTRA", 'C', 8,
            {{"CODEXPR", xb::Value("EXPVEN")},
             {"PARAMETRO", xb::Value(3)},
             {"DESCRIPC", xb::Value("Extra")}});
  // For C001 this is 100.00 / 200 = 0.50. C003 has a balance of 0, and 0 / 0 prints 0.00 instead
  // of failing.
  AddColumn("KINDS", 9, 4, "", 'N', 12,
            {{"DATOS", xb::Value("Colum5 / Colum6")}, {"DECIMAL", xb::Value(2)}});
  // A field the master does not have prints as an empty text; the run and the other columns go on.
  AddColumn("KINDS", 10, 1, "NOEXISTE", 'C', 5);
  // The width of 3 cuts the name, so David prints as "Dav".
  AddColumn("KINDS", 11, 1, "NOMBRE", 'C', 3);
  // The steps of each chain, in ORDEN order. For column 4 the first step yields ZONA from the
  // VENDEDOR row, and the second looks that value up in ZONAS. A step that finds nothing leaves
  // the column empty: C002 has a seller without a known zone, C003 no seller at all.
  for (auto [col, table, expression, order] :
       {std::tuple{3, "VENDEDOR", "NOMBRE", 1}, std::tuple{4, "VENDEDOR", "ZONA", 1},
        std::tuple{4, "ZONAS", "NOMBRE", 2}}) {
    AddRow("Recol", {{"INFORME", xb::Value("KINDS")},
                     {"IDCOL", xb::Value(col)},
                     {"ORDEN", xb::Value(order)},
                     {"TABBUSCAR", xb::Value(table)},
                     {"INDBUSCAR", xb::Value("Codigo")},
                     {"EXPBUSCAR", xb::Value(expression)},
                     {"INFDOC", xb::Value("I")}});
  }
  ASSERT_TRUE(Run("KINDS"));
  const std::vector<std::vector<std::string>> expected = {
      {"C001", "Madrid", "Vicente", "Norte", "100.00", "200", "XC001", "Extra", "0.50", "", "Ana"},
      {"C002", "Barcelona", "Valeria", "", "250.50", "501", "XC002", "Extra", "0.50", "", "Ben"},
      {"C003", "Madrid", "", "", "0.00", "0", "XC003", "Extra", "0.00", "", "Car"},
      {"C004", "41", "Vicente", "Norte", "-20.00", "-40", "XC004", "Extra", "0.50", "", "Dav"},
  };
  EXPECT_EQ(ports_.rows, expected);
  // Four rows with one call shared by columns 6 and 7 and one for column 8: 4 + 4 = 8.
  EXPECT_EQ(expression_calls, 8) << "once per row for the kind 3 columns, once more for kind 6";
  EXPECT_EQ(parameter_calls, 1) << "parameters are asked once per run";
  ASSERT_EQ(expression_args.size(), 2u);
  EXPECT_FALSE(expression_args[0].empty());
  EXPECT_FALSE(expression_args[1].empty()) << "the environment's second table is opened";
  EXPECT_EQ(ports_.columns.size(), 11u);
  // Index 6 is column 7, CODX, because the vector counts from 0 and the columns from 1.
  EXPECT_EQ(ports_.columns[6].picture, "") << "text columns of expressions print without picture";
  ExpectNoWorkTables();
}

// Kind C conditions choose rows and kind D conditions end the reading. A run that ends up with no
// rows still succeeds, so the cases expecting an empty list also expect Run to return true.
TEST_F(ReportRun, FiltersStopsLinksAndBrackets) {
  struct Cond {
    char kind;
    const char* column;
    int op;
    const char* value;
    char type;
    // Joins this condition to the one after it: 2 is "and", 3 is "or", and the last condition
    // carries 0.
    int link;
  };
  struct Case {
    const char* name;
    std::vector<Cond> conditions;
    std::vector<std::string> codes;
  };
  // With balances of 100, 250.50, 0 and -20, "greater" keeps C001 and C002, and the "and" narrows
  // that to C002. The "or" joins C004, the only negative balance, with C001. A stop drops the row
  // it holds for and all after it: at C003 just C001 and C002 remain. A condition on a column the
  // report lacks is passed over and does not empty the list.
  const Case cases[] = {
      {"none", {}, {"C001", "C002", "C003", "C004"}},
      {"greater", {{'C', "Colum2", 5, "50", 'N', 0}}, {"C001", "C002"}},
      {"and", {{'C', "Colum2", 5, "50", 'N', 2}, {'C', "Colum1", 2, "C002", 'C', 0}}, {"C002"}},
      {"or",
       {{'C', "Colum2", 4, "0", 'N', 3}, {'C', "Colum1", 2, "C001", 'C', 0}},
       {"C001", "C004"}},
      {"contains", {{'C', "Colum3", 10, " en ", 'C', 0}}, {"C002", "C003"}},
      {"a number is never empty", {{'C', "Colum2", 8, "", 'N', 0}}, {}},
      {"stop at the third", {{'D', "Colum1", 2, "C003", 'C', 0}}, {"C001", "C002"}},
      {"stop at the first", {{'D', "Colum1", 2, "C001", 'C', 0}}, {}},
      {"stop never holds", {{'D', "Colum1", 2, "C999", 'C', 0}}, {"C001", "C002", "C003", "C004"}},
      {"filter and stop",
       {{'C', "Colum2", 7, "0", 'N', 0}, {'D', "Colum3", 2, "David", 'C', 0}},
       {"C001", "C002", "C003"}},
      {"a column the report lacks",
       {{'C', "Colum9", 2, "x", 'C', 0}},
       {"C001", "C002", "C003", "C004"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A code of its own for each case, F1 to F11, since the definition rows of earlier cases stay
    // in the tables and their conditions would otherwise apply to later ones.
    const std::string code = "F" + std::to_string(++n);
    SimpleReport(code);
    // Consecutive letters keep the conditions in the order of the case, which matters because a
    // link refers to the following condition.
    char orden = 'A';
    for (const Cond& k : c.conditions) {
      AddCondition(code, k.kind, orden++,
                   {{"COLUMNA", xb::Value(k.column)},
                    {"OPERADOR", xb::Value(k.op)},
                    {"VALOR", xb::Value(k.value)},
                    {"FLDTIPO", xb::Value(std::string(1, k.type))},
                    {"ENLACE", xb::Value(k.link)}});
    }
    ASSERT_TRUE(Run(code)) << c.name;
    EXPECT_EQ(Codes(), c.codes) << c.name;
  }
}

// One report is run with a different INIVEN result each time. In that result the first element
// says whether to go on, the second holds conditions on expression values and the third ranges to
// read; later positions carry further settings, tried at the end.
TEST_F(ReportRun, InitialFunctions) {
  AddReport("INI");
  AddColumn("INI", 1, 1, "CODIGO", 'C', 6);
  AddColumn("INI", 2, 3, "DOBLE", 'N', 12,
            {{"CODEXPR", xb::Value("EXPVEN")}, {"PARAMETRO", xb::Value(1)}});
  AddColumn("INI", 3, 3, "CODX", 'C', 8,
            {{"CODEXPR", xb::Value("EXPVEN")}, {"PARAMETRO", xb::Value(2)}});
  // ORDEN 1 is the position that the parameter lists given to Run refer to.
  AddRow("Inicial", {{"INFORME", xb::Value("INI")},
                     {"ORDEN", xb::Value(1)},
                     {"FUNCION", xb::Value("INIVEN")},
                     {"INFDOC", xb::Value("I")}});
  auto list = [](std::initializer_list<xb::Value> values) { return xb::Value::ArrayOf(values); };
  // A default value is nothing at all; inside a result it keeps the place of an element that is
  // not given.
  const xb::Value T(true), nil;
  struct Case {
    const char* name;
    xb::Value result;
    bool reaches;
    std::vector<std::string> codes;
  };
  // A condition lists the expression, the value by name or position, a low and a high bound, an
  // operator and a link. DOBLE is 200, 501, 0 and -40, so ">" 150 keeps C001 and C002, while 0 to
  // 300 keeps C001 and C003. One value without an operator means equality, and a nested list means
  // any of its values. Names match in either case. With "ABSV(DOBLE)" equal to 40, the -40 of C004
  // matches.
  const Case cases[] = {
      {"nothing", nil, true, {"C001", "C002", "C003", "C004"}},
      {"greater",
       list({T, list({list({xb::Value("EXPVEN"), xb::Value("DOBLE"), xb::Value(150), nil,
                            xb::Value(">")})})}),
       true,
       {"C001", "C002"}},
      {"range",
       list({T, list({list(
                    {xb::Value("expven"), xb::Value("doble"), xb::Value(0), xb::Value(300)})})}),
       true,
       {"C001", "C003"}},
      {"by position",
       list({T, list({list({xb::Value("EXPVEN"), xb::Value(2), xb::Value("XC004")})})}),
       true,
       {"C004"}},
      {"value list",
       list({T, list({list({xb::Value("EXPVEN"), xb::Value("CODX"),
                            list({xb::Value("XC001"), xb::Value("XC004")})})})}),
       true,
       {"C001", "C004"}},
      {"or link",
       list({T, list({list({xb::Value("EXPVEN"), xb::Value("DOBLE"), xb::Value(0), nil,
                            xb::Value("<"), xb::Value("OR")}),
                      list({xb::Value("EXPVEN"), xb::Value("CODX"), xb::Value("XC003")})})}),
       true,
       {"C003", "C004"}},
      {"function on the value",
       list({T, list({list({xb::Value("EXPVEN"), xb::Value("ABSV(DOBLE)"), xb::Value(40)})})}),
       true,
       {"C004"}},
      {"unknown value is ignored",
       list({T, list({list({xb::Value("EXPVEN"), xb::Value("NADA"), xb::Value(1)})})}),
       true,
       {"C001", "C002", "C003", "C004"}},
      {"read range",
       list({T, list({}),
             list({list(
                 {xb::Value("CODIGO"), xb::Value("C002"), xb::Value("C003"), xb::Value("C")})})}),
       true,
       {"C002", "C003"}},
      {"read range from a start",
       list({T, nil, list({list({xb::Value("CODIGO"), xb::Value("C003"), nil, xb::Value("C")})})}),
       true,
       {"C003"}},
      {"stop", list({xb::Value(false)}), false, {}},
  };
  // The same report serves every case because its conditions come from the result and not from
  // rows in the tables, so nothing carries over.
  for (const Case& c : cases) {
    initial_result = c.result;
    // Pairs position 1 with the parameter list {"x"}; the initial function of that position gets
    // the inner list as its third argument.
    EXPECT_EQ(Run("INI", std::make_shared<xb::Array>(
                             xb::Array{list({xb::Value(1), list({xb::Value("x")})})})),
              c.reaches)
        << c.name;
    EXPECT_EQ(Codes(), c.codes) << c.name;
    // Holds for the "stop" case as well: the function is called before its answer can end the run.
    ASSERT_EQ(initial_args.size(), 4u);
    EXPECT_TRUE(initial_args[0].IsNumber() && initial_args[0].AsNumber() > 0)
        << "the report's view";
    EXPECT_FALSE(initial_args[1].TextOr().empty());
    EXPECT_EQ(initial_args[2].AsArray()->at(0).TextOr(), "x") << "the parameter list of position 1";
    EXPECT_EQ(initial_args[3].TextOr(), "INI");
  }
  // Condition text, first page and the euro choice come from the result too.
  initial_result =
      list({T, nil, nil, nil, nil, xb::Value(true), xb::Value("Desde C002"), nil, xb::Value(4)});
  ASSERT_TRUE(Run("INI"));
  EXPECT_EQ(ports_.condition_text, "Desde C002");
  // The sixth element settles the euro choice, which is why the user is not asked in this run.
  EXPECT_EQ(ReportEuroChoice(), true);
  EXPECT_EQ(ports_.euros_asked, 0);
  ExpectNoWorkTables();
}

// An initial function may hand over a table it has filled and opened itself. With plain field
// columns and no conditions the engine reads that table directly; a condition forces the rows to
// be collected first.
TEST_F(ReportRun, PreparedTableInDirectMode) {
  MakeTable(Data() + "Preparada.dbf", {{"CODIGO", 'C', 6, 0}, {"SALDO", 'N', 12, 2}});
  AddDataRow("Preparada", {{"CODIGO", xb::Value("P1")}, {"SALDO", xb::Value(5)}});
  AddDataRow("Preparada", {{"CODIGO", xb::Value("P2")}, {"SALDO", xb::Value(7)}});
  AddReport("DIR");
  AddColumn("DIR", 1, 1, "CODIGO", 'C', 6);
  AddColumn("DIR", 2, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}});
  AddRow("Inicial", {{"INFORME", xb::Value("DIR")},
                     {"ORDEN", xb::Value(1)},
                     {"FUNCION", xb::Value("INIVEN")},
                     {"INFDOC", xb::Value("I")}});
  // The order is fixed: begin a view, add the table, then open. The alias is used only after the
  // opening, and a view number of 0 means that it failed.
  base::VIEWBEGIN();
  std::string alias;
  base::VIEWADD("Preparada", alias);
  const int view = base::NOPENVIEW();
  ASSERT_NE(view, 0);
  // The fifth element is the pair of alias and view number. Giving it to the run also gives away
  // the view, which the run closes.
  initial_result = xb::Value::ArrayOf(
      {xb::Value(true), {}, {}, {}, xb::Value::ArrayOf({xb::Value(alias), xb::Value(view)})});
  ASSERT_TRUE(Run("DIR"));
  EXPECT_TRUE(ports_.direct);
  EXPECT_EQ(ports_.master_alias, alias);
  // In direct mode a column refers to the table's own field name, as there is no work table with
  // Colum fields.
  EXPECT_EQ(ports_.columns[0].field, "CODIGO");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(xb::Areas().AreaOfAlias(alias), 0) << "the prepared view is closed at the end";

  // A condition row of its own makes the same report collect its rows.
  base::VIEWBEGIN();
  // The first run closed its view, so the table has to be opened again before it can be handed
  // over a second time.
  base::VIEWADD("Preparada", alias);
  const int again = base::NOPENVIEW();
  initial_result = xb::Value::ArrayOf(
      {xb::Value(true), {}, {}, {}, xb::Value::ArrayOf({xb::Value(alias), xb::Value(again)})});
  // Keeps balances above 6: P2 with 7 stays and P1 with 5 goes.
  AddCondition("DIR", 'C', 'A',
               {{"COLUMNA", xb::Value("Colum2")},
                {"OPERADOR", xb::Value(5)},
                {"VALOR", xb::Value("6")},
                {"FLDTIPO", xb::Value("N")}});
  ASSERT_TRUE(Run("DIR"));
  EXPECT_FALSE(ports_.direct);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"P2"}));
}

// A kind B row defines a group and a kind A row an order. The group's column leads the key, so the
// rows of a group stay together and the order column sorts only within it.
TEST_F(ReportRun, GroupsAndTheOrderKey) {
  AddReport("GRP", "CLIENTES", {{"DESDE", xb::Value("Suma")}});
  AddColumn("GRP", 1, 1, "CODIGO", 'C', 6);
  AddColumn("GRP", 2, 1, "PROVINCIA", 'C', 2);
  AddColumn("GRP", 3, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}});
  // Kind 9 prints nothing of a row: it names a function that is given the group's value, and the
  // header refers to it as Colum4.
  AddColumn("GRP", 4, 9, "GRUPO", 'C', 10,
            {{"DATOS", xb::Value("GRUPOFN")}, {"CODEXPR", xb::Value("EXPVEN")}});
  // CAMPO is the column grouped by, IMPRIME the header expression over columns, and VALOR "1 + 1"
  // becomes the line counts {1, 1}.
  AddCondition("GRP", 'B', 'A',
               {{"CAMPO", xb::Value("Colum2")},
                {"IMPRIME", xb::Value("Colum2 + Colum4")},
                {"VALOR", xb::Value("1 + 1")},
                {"TEXTOTIT", xb::Value("Provincia")}});
  AddCondition("GRP", 'A', 'A', {{"CAMPO", xb::Value("Colum3")}, {"FLDTIPO", xb::Value("N")}});
  ASSERT_TRUE(Run("GRP"));
  // The provinces sort as 08, 28, 28, 41. Within 28 the balance decides, so C003 with 0 comes
  // before C001 with 100.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"C002", "C003", "C001", "C004"}));
  EXPECT_EQ(ports_.index_key, "Upper( Colum2 )  + Str( Colum3)");
  // The range runs from the group value of the first sorted row to that of the last.
  EXPECT_EQ(ports_.desde, "08");
  EXPECT_EQ(ports_.hasta, "41");
  ASSERT_EQ(ports_.groups.size(), 1u);
  const EngineGroup& g = ports_.groups[0];
  EXPECT_EQ(g.title, "Provincia ");
  EXPECT_EQ(g.footer, "Suma");
  EXPECT_EQ(g.lines, (std::vector<int>{1, 1}));
  ASSERT_EQ(g.header.size(), 1u);
  // Colum2 is read from the row, but Colum4 turns into a call on cGrupo, a name that exists only
  // as a parameter of the block the engine compiles.
  EXPECT_EQ(g.header[0].second, "AllTrim( Colum2) + ' ' + GRUPOFN(cGrupo)");
  EXPECT_TRUE(ports_.columns[1].group_column);
  // The engine compiles the header with the block parameter cGrupo.
  auto block = xb::Compile("{|cGrupo| GRUPOFN(cGrupo)}");
  EXPECT_EQ(block->Eval(std::vector<xb::Value>{xb::Value("28")}).TextOr(), "G:28");
}

// Each way of not printing must leave the same state behind: engine not reached, current folder
// unchanged and no work table in TEMP. An empty box text means that the run ends without a
// message.
TEST_F(ReportRun, RefusalsAndCancels) {
  SimpleReport("BASE");
  AddReport("SINCOL");
  struct Case {
    const char* name;
    const char* code;
    // Applied after the defaults are put back, so a case states only what differs from an ordinary
    // run.
    std::function<void(testing::CapturingPorts&)> set;
    std::string box;
  };
  const Case cases[] = {
      {"no columns", "SINCOL", [](auto&) {}, std::string(kNoColumnsText)},
      {"no access", "BASE", [](auto&) { base::CCODUSER("05"); }, std::string(kNoAccessText)},
      {"destination cancelled", "BASE", [](auto& p) { p.accept = false; }, ""},
      {"cancel button", "BASE", [](auto& p) { p.cancel_after_rows = 1; }, ""},
      {"unknown report", "NOEXISTE", [](auto&) {}, ""},
  };
  const std::string folder = xb::CurrentFolder();
  for (const Case& c : cases) {
    // Put back before every case; otherwise the cancelled destination would still be in force for
    // the cancel button case and end it too early.
    ports_.accept = true;
    ports_.cancel_after_rows = -1;
    base::CCODUSER("00");
    c.set(ports_);
    // The shown boxes add up over the cases, so only the growth since this point belongs to the
    // current one.
    const size_t boxes = boxes_.shown().size();
    EXPECT_FALSE(Run(c.code)) << c.name;
    EXPECT_FALSE(ports_.engine_reached) << c.name;
    if (!c.box.empty()) {
      ASSERT_EQ(boxes_.shown().size(), boxes + 1) << c.name;
      EXPECT_EQ(boxes_.shown().back().text, c.box);
    } else {
      EXPECT_EQ(boxes_.shown().size(), boxes) << c.name;
    }
    EXPECT_EQ(xb::CurrentFolder(), folder);
    ExpectNoWorkTables();
  }
  // The user code is kept outside the fixture and would stay set for later tests.
  base::CCODUSER("00");
}

// A column marked with DIVISA "P" makes the run ask about euros. The answer decides on the
// conversion, and refusing to go on ends the run.
TEST_F(ReportRun, EuroQuestionAndConversion) {
  AddReport("EUR");
  AddColumn("EUR", 1, 1, "CODIGO", 'C', 6);
  AddColumn("EUR", 2, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}, {"DIVISA", xb::Value("P")}});
  TI_ASTATIC(std::make_shared<xb::Array>());
  ports_.euros_answer = true;
  ASSERT_TRUE(Run("EUR"));
  EXPECT_EQ(ports_.euros_asked, 1);
  ASSERT_EQ(ports_.rows.size(), 4u);
  // At the fixed rate of 166.386 pesetas to the euro, 250.50 / 166.386 = 1.5055, printed with two
  // decimals as 1.51.
  EXPECT_EQ(ports_.rows[1][1], "1.51") << "250.50 pesetas in euros";
  // Separate from the answer itself: this one ends the run before the engine is reached.
  ports_.euros_go_on = false;
  EXPECT_FALSE(Run("EUR"));
  EXPECT_FALSE(ports_.engine_reached);
}

// Runs a filter over a large master, to check the number of rows kept and the number of steps
// reported.
TEST_F(ReportRun, AHundredThousandRows) {
  MakeTable(Data() + "Grande.dbf", {{"CODIGO", 'C', 6, 0}, {"SALDO", 'N', 12, 2}});
  {
    // Opened exclusively for filling, so it is closed below before the run opens the file itself.
    ASSERT_TRUE(base::LNETUSE(Data() + "Grande.dbf", {.exclusive = true, .alias = "Grande"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (int i = 0; i < 100000; ++i) {
      ASSERT_TRUE(area.AppendBlank());
      // Padded with zeros to the field's width, so the codes sort as text in the same order as the
      // numbers.
      area.FieldPut(1, xb::Value(xb::PadL(std::to_string(i), 6, '0')));
      // The balances repeat 0 to 99, so a filter of 50 or more keeps exactly half of the rows, and
      // the first kept is number 50.
      area.FieldPut(2, xb::Value(i % 100));
    }
    area.Close();
  }
  // A report names its master by the TABLA entry, so the new file has to be entered in Tablas
  // first.
  AddRow("Tablas", {{"TABLA", xb::Value("GRANDE")}, {"FICHERO", xb::Value("Grande")}});
  AddReport("BIG", "GRANDE");
  AddColumn("BIG", 1, 1, "CODIGO", 'C', 6);
  AddColumn("BIG", 2, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}});
  AddCondition("BIG", 'C', 'A',
               {{"COLUMNA", xb::Value("Colum2")},
                {"OPERADOR", xb::Value(7)},
                {"VALOR", xb::Value("50")},
                {"FLDTIPO", xb::Value("N")}});
  ASSERT_TRUE(Run("BIG"));
  EXPECT_EQ(ports_.rows.size(), 50000u);
  EXPECT_EQ(ports_.rows.front()[0], "000050");
  // Steps count the rows read and not the ones kept, so the rows filtered out move the progress as
  // well.
  EXPECT_EQ(ports_.steps, 100000);
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// Calls BuildColumna directly on an open table, without a run. The plain call gives the printed
// text and the call with true gives the amount added to a total, which for a text column is
// derived from what was printed.
TEST_F(ReportRun, ValuesForPrintingAndTotals) {
  MakeTable(Data() + "Valores.dbf",
            {{"TEXTO", 'C', 12, 0}, {"NUMERO", 'N', 12, 2}, {"LTOTALIZA", 'L', 1, 0}});
  struct Case {
    const char* text;
    double number;
    bool counts;
  };
  const Case rows[] = {{"Madrid", 1234.5, true},
                       {"1.234,50", 10, false},
                       {"123456789", 0.005, true},
                       {"*****", 2, true}};
  for (const Case& r : rows)
    AddDataRow("Valores", {{"TEXTO", xb::Value(r.text)},
                           {"NUMERO", xb::Value(r.number)},
                           {"LTOTALIZA", xb::Value(r.counts)}});
  ASSERT_TRUE(base::LNETUSE(Data() + "Valores.dbf", {.alias = "Valores"}));
  xb::WorkArea& area = xb::Areas().Current();
  TInforme report(Folder());
  report.cMasterAlias = "Valores";
  // Width 5 is narrower than the stored texts other than the asterisks, so "Madrid" is cut to
  // "Madri" while a text that reads as a number is refitted as one.
  const ColumnDescriptor text{1, "TEXTO", 5, true, ""};
  const ColumnDescriptor number{2, "NUMERO", 10, true, "@E 999,999.99"};
  struct Expected {
    const char* printed;
    double text_total;
    double number_total;
    double grouped_number_total;
  };
  // Row by row: "Madri" is no number and adds 0; 1.234,50 is rounded to 1235 to fit and adds that;
  // 123456789 cannot fit in five places and adds 10 ^ 5 = 100000. The number 0.005 comes out as
  // 0.01 with two decimals. Only the second row has LTOTALIZA false, so it alone changes to 0 when
  // grouped.
  const Expected expected[] = {
      {"Madri", 0, 1234.5, 1234.5},
      {" 1235", 1235, 10, 0},         // a number too wide for its text: printed with width nines
      {"*****", 100000, 0.01, 0.01},  // too wide even so: an overflow, which adds 10 ^ width
      {"*****", 100000, 2, 2},        // overflow text adds 10 ^ width
  };
  int n = 0;
  // No order is set, so the rows come in the order they were added and n points at the matching
  // expectation.
  for (area.GoTop(); !area.Eof(); area.Skip(), ++n) {
    const Expected& e = expected[n];
    report.lAgrupado = false;
    EXPECT_EQ(xb::RTrim(report.BuildColumna(text).TextOr()), e.printed) << n;
    // The default of -1 occurs in no expectation, so a result that is not a number fails and
    // cannot pass for a 0.
    EXPECT_DOUBLE_EQ(report.BuildColumna(text, true).NumberOr(-1), e.text_total) << n;
    EXPECT_DOUBLE_EQ(report.BuildColumna(number, true).NumberOr(-1), e.number_total) << n;
    report.lAgrupado = true;
    EXPECT_DOUBLE_EQ(report.BuildColumna(number, true).NumberOr(-1), e.grouped_number_total) << n;
  }
  EXPECT_EQ(n, 4);
}

// In this mode a failed opening shows two boxes, first the particular cause and then the general
// refusal.
TEST_F(ReportRun, FullAccessModeSaysWhichTableIsWrong) {
  const std::string here = xb::CurrentFolder();
  // The log is read from the report folder further down, so that folder is made the current one
  // for the two runs.
  ASSERT_EQ(xb::SetCurrentFolder(Folder()), xb::OsStatus{});
  debug_ = true;
  // A master that Tablas does not know, then a master with fewer tags than Indices says.
  AddReport("SINTABLA", "NOESTA");
  AddColumn("SINTABLA", 1, 1, "CODIGO", 'C', 6);
  // States a second tag for ZONAS that the table's index does not have, so the tag counts differ
  // when the table is opened.
  AddRow("Indices", {{"TABLA", xb::Value("ZONAS")},
                     {"ORDEN", xb::Value(2)},
                     {"TAG", xb::Value("Nombre")},
                     {"EXPRESION", xb::Value("Upper(Nombre)")}});
  AddReport("POCOSTAG", "ZONAS");
  AddColumn("POCOSTAG", 1, 1, "CODIGO", 'C', 3);
  struct Case {
    const char* code;
    std::vector<std::string> boxes;
  };
  for (const Case& c :
       {Case{"SINTABLA", {"Tabla NOESTA no existe", std::string(kOpenFailedText)}},
        Case{"POCOSTAG", {std::string(kTagCountText), std::string(kOpenFailedText)}}}) {
    // Only the boxes after this index belong to the current case, as the list also keeps those of
    // the case before.
    const size_t before = boxes_.shown().size();
    EXPECT_FALSE(Run(c.code));
    std::vector<std::string> shown;
    for (size_t i = before; i < boxes_.shown().size(); ++i) shown.push_back(boxes_.shown()[i].text);
    EXPECT_EQ(shown, c.boxes) << c.code;
  }
  debug_ = false;
  std::string log;
  ASSERT_EQ(xb::ReadWholeFile(Folder() + "Tablas.log", &log), xb::OsStatus{});
  EXPECT_NE(log.find(": ZONAS\t\r\n"), std::string::npos) << log;
  // Folder() ends in a backslash and the current folder is given without one, so the last
  // character is dropped before comparing.
  EXPECT_EQ(xb::CurrentFolder(), Folder().substr(0, Folder().size() - 1));
  ASSERT_EQ(xb::SetCurrentFolder(here), xb::OsStatus{});
}

// A master marked TEMPORAL is not read itself: the run makes a work copy of it, and the initial
// function fills that copy before printing.
TEST_F(ReportRun, AWorkTableMasterIsFilledByTheInitialFunction) {
  MakeTable(Data() + "TmpVen.dbf", {{"CODIGO", 'C', 6, 0}, {"IMPORTE", 'N', 10, 2}});
  AddRow("Tablas", {{"TABLA", xb::Value("TMPVEN")},
                    {"FICHERO", xb::Value("TmpVen")},
                    {"TEMPORAL", xb::Value(true)}});
  // The copy takes over this tag, and it is what puts the rows in code order.
  AddRow("Indices", {{"TABLA", xb::Value("TMPVEN")},
                     {"ORDEN", xb::Value(1)},
                     {"TAG", xb::Value("Codigo")},
                     {"EXPRESION", xb::Value("Upper(Codigo)")}});
  AddReport("TMP", "TMPVEN");
  AddColumn("TMP", 1, 1, "CODIGO", 'C', 6);
  AddColumn("TMP", 2, 1, "IMPORTE", 'N', 10, {{"DECIMAL", xb::Value(2)}});
  AddRow("Inicial", {{"INFORME", xb::Value("TMP")},
                     {"ORDEN", xb::Value(1)},
                     {"FUNCION", xb::Value("LLENAVEN")},
                     {"INFDOC", xb::Value("I")}});
  xb::Functions().Register("LLENAVEN", [](std::span<const xb::Value> a) {
    // The second argument is the alias of the work copy, so the rows go there and not into the
    // TmpVen file.
    xb::WorkArea& copy = *xb::AreaOf(a[1].TextOr());
    // Added in descending order on purpose: A1 before Z9 in the output can then come only from the
    // tag.
    for (auto [code, amount] : {std::pair{"Z9", 3.0}, std::pair{"A1", 1.5}}) {
      copy.AppendBlank();
      copy.FieldPut(1, xb::Value(code));
      copy.FieldPut(2, xb::Value(amount));
    }
    return xb::Value::ArrayOf({xb::Value(true)});
  });
  ASSERT_TRUE(Run("TMP"));
  EXPECT_TRUE(ports_.direct) << "plain fields, no conditions: printed from the work copy";
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A1", "Z9"}))
      << "the work copy has the master's tags";
  // With a filter the rows are collected from the work copy.
  AddCondition("TMP", 'C', 'A',
               {{"COLUMNA", xb::Value("Colum2")},
                {"OPERADOR", xb::Value(4)},
                {"VALOR", xb::Value("2")},
                {"FLDTIPO", xb::Value("N")}});
  ASSERT_TRUE(Run("TMP"));
  EXPECT_FALSE(ports_.direct);
  // The filter below 2 keeps A1 with 1.5. That it appears once also shows that the second run
  // started from a copy without the rows of the first.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"A1"}));
  ExpectNoWorkTables();
}

// ARESULTA lists the coded values of a field: the texts with true, the codes with false, in the
// same order. Table and field names match in either case, and a field without coded values gives
// an empty list, not a null one.
TEST_F(ReportRun, CodedValuesOfAField) {
  TInforme report(Folder());
  // Opens the report tables. The alias taken below exists only after this has worked, so lAbierto
  // is checked first.
  report.Activate();
  ASSERT_TRUE(report.lAbierto);
  const std::string alias = report.Alias(kVCampoRes);
  struct Case {
    const char* table;
    const char* field;
    bool texts;
    std::vector<std::string> list;
  };
  for (const Case& c :
       {Case{"clientes", "provincia", true, {"Madrid", "Barcelona"}},
        Case{"CLIENTES", "PROVINCIA", false, {"28", "08"}}, Case{"CLIENTES", "NOMBRE", true, {}}}) {
    std::vector<std::string> got;
    const xb::ArrayPtr list = ARESULTA(alias, c.table, c.field, c.texts);
    for (const xb::Value& v : *list) got.emplace_back(v.TextOr());
    EXPECT_EQ(got, c.list) << c.field << c.texts;
  }
  // The same function must be reachable by name from an expression, where the flag is written as
  // .F. and the result is an ordinary array.
  EXPECT_EQ(xb::Compile("Len(ARESULTA('" + alias + "', 'CLIENTES', 'PROVINCIA', .F.))")
                ->Eval()
                .AsNumber(),
            2);
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// Reports that name the same INFMASTER form a family with it, and the user picks one. A variant
// whose PRODUCTOS condition is false, here FAM2, is offered only when the full list is asked for.
TEST_F(ReportRun, TheReportOfAFamily) {
  AddReport("FAM", "CLIENTES", {{"DESCRIPC", xb::Value("Familia")}});
  AddReport("FAM2", "CLIENTES", {{"INFMASTER", xb::Value("FAM")}, {"PRODUCTOS", xb::Value(".F.")}});
  AddReport("FAM3", "CLIENTES",
            {{"INFMASTER", xb::Value("FAM")}, {"PRODUCTOS", xb::Value("1 == 1")}});
  AddReport("SOLO");
  TInforme report(Folder());
  report.Activate();
  const std::string alias = report.Alias(kVInformes);
  std::vector<std::vector<std::string>> offered;
  std::optional<std::string> answer;
  // Records the codes of every offer and gives the case's answer; both variables are captured by
  // reference, so the loop can change them between calls.
  const ReportPickList pick = [&](std::string_view title,
                                  const std::vector<std::pair<std::string, std::string>>& rows) {
    EXPECT_EQ(title, " Seleccione informe");
    std::vector<std::string> codes;
    for (const auto& row : rows) codes.push_back(row.first);
    offered.push_back(codes);
    return answer;
  };
  struct Case {
    const char* code;
    bool full;
    std::optional<std::string> answer;
    std::optional<std::string> result;
    std::vector<std::string> offered;
  };
  // A report without variants is returned at once, under its stored code, without asking. A
  // cancelled list gives nothing. An unknown code gives nothing either, and the answer "X" is
  // never asked for.
  const Case cases[] = {
      {"solo", false, {}, "SOLO", {}},
      {"FAM", false, "FAM3", "FAM3", {"FAM", "FAM3"}},
      {"FAM", false, std::nullopt, std::nullopt, {"FAM", "FAM3"}},
      {"FAM", true, "FAM2", "FAM2", {"FAM", "FAM2", "FAM3"}},
      {"NADA", false, "X", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    offered.clear();
    answer = c.answer;
    EXPECT_EQ(TI_UFINDINFORME(alias, c.code, pick, c.full), c.result) << c.code;
    if (c.offered.empty()) {
      EXPECT_TRUE(offered.empty()) << c.code;
    } else {
      // Compared with a list of one offer, so asking twice would fail too.
      EXPECT_EQ(offered, std::vector<std::vector<std::string>>{c.offered}) << c.code;
    }
  }
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// An initial function can change the sort key through the third element of its result. Mark "A"
// puts the value ahead of the report's own order, and mark "B" uses it in place of that order.
TEST_F(ReportRun, OrdersAddedByInitialFunctions) {
  AddReport("ORD");
  AddColumn("ORD", 1, 1, "CODIGO", 'C', 6);
  AddColumn("ORD", 2, 3, "DOBLE", 'N', 12,
            {{"CODEXPR", xb::Value("EXPVEN")}, {"PARAMETRO", xb::Value(1)}});
  AddCondition("ORD", 'A', 'A', {{"CAMPO", xb::Value("Colum1")}, {"FLDTIPO", xb::Value("C")}});
  AddRow("Inicial", {{"INFORME", xb::Value("ORD")},
                     {"ORDEN", xb::Value(1)},
                     {"FUNCION", xb::Value("INIVEN")},
                     {"INFDOC", xb::Value("I")}});
  auto entry = [](const char* mark) {
    return xb::Value::ArrayOf({xb::Value("EXPVEN"), xb::Value("DOBLE"), xb::Value(mark)});
  };
  struct Case {
    const char* mark;
    const char* key;
  };
  // Both keys give the same sequence because the four DOBLE values all differ, so the code after
  // them never has to decide. Only the key text tells the two marks apart.
  for (const Case& c : {Case{"A", "Str( Colum2) + Upper(Colum1)"}, Case{"B", "Str( Colum2)"}}) {
    initial_result = xb::Value::ArrayOf({xb::Value(true), {}, xb::Value::ArrayOf({entry(c.mark)})});
    ASSERT_TRUE(Run("ORD")) << c.mark;
    EXPECT_EQ(ports_.index_key, c.key) << c.mark;
    // Keys of numbers are their Str texts: a negative number sorts after a blank-led zero.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"C003", "C004", "C001", "C002"})) << c.mark;
  }
  // Without the initial function's entry the report's own order holds.
  initial_result = {};
  ASSERT_TRUE(Run("ORD"));
  EXPECT_EQ(ports_.index_key, "Upper(Colum1)");
  EXPECT_EQ(ports_.desde, "C001  ") << "the key as evaluated on the first row";
  EXPECT_EQ(ports_.hasta, "C004  ");
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// LTOTALIZA marks rows that print but must not be added again to totals. It takes effect only if
// the initial function's eighth element says that the prepared table is grouped.
TEST_F(ReportRun, PreparedRowsThatDoNotCountInTotals) {
  MakeTable(Data() + "Agrupada.dbf",
            {{"CODIGO", 'C', 6, 0}, {"SALDO", 'N', 12, 2}, {"LTOTALIZA", 'L', 1, 0}});
  AddDataRow(
      "Agrupada",
      {{"CODIGO", xb::Value("T1")}, {"SALDO", xb::Value(5)}, {"LTOTALIZA", xb::Value(true)}});
  AddDataRow(
      "Agrupada",
      {{"CODIGO", xb::Value("T2")}, {"SALDO", xb::Value(7)}, {"LTOTALIZA", xb::Value(false)}});
  AddDataRow(
      "Agrupada",
      {{"CODIGO", xb::Value("T3")}, {"SALDO", xb::Value(9)}, {"LTOTALIZA", xb::Value(true)}});
  AddReport("AGR");
  AddColumn("AGR", 1, 1, "CODIGO", 'C', 6);
  AddColumn("AGR", 2, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}, {"TOTAL", xb::Value(true)}});
  // Drops T1 with its 5 and, being a condition, makes the run collect rows, so the mark has to be
  // carried from the prepared table to the collected row.
  AddCondition("AGR", 'C', 'A',
               {{"COLUMNA", xb::Value("Colum2")},
                {"OPERADOR", xb::Value(5)},
                {"VALOR", xb::Value("6")},
                {"FLDTIPO", xb::Value("N")}});
  AddRow("Inicial", {{"INFORME", xb::Value("AGR")},
                     {"ORDEN", xb::Value(1)},
                     {"FUNCION", xb::Value("INIVEN")},
                     {"INFDOC", xb::Value("I")}});
  for (bool grouped : {false, true}) {
    // A new view for each pass, because the run closes the one it is given.
    base::VIEWBEGIN();
    std::string alias;
    base::VIEWADD("Agrupada", alias);
    const int view = base::NOPENVIEW();
    ASSERT_NE(view, 0);
    initial_result = xb::Value::ArrayOf({xb::Value(true),
                                         {},
                                         {},
                                         {},
                                         xb::Value::ArrayOf({xb::Value(alias), xb::Value(view)}),
                                         {},
                                         {},
                                         xb::Value(grouped)});
    ASSERT_TRUE(Run("AGR"));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"T2", "T3"}));
    ASSERT_EQ(ports_.totals.size(), 2u);
    // Row 0 is T2, the one marked false: its 7 counts in the ungrouped pass and becomes 0 in the
    // grouped one. T3 adds 9 both times.
    EXPECT_EQ(ports_.totals[0][1], grouped ? 0 : 7)
        << "a row marked not to count adds 0 when grouped";
    EXPECT_EQ(ports_.totals[1][1], 9);
    EXPECT_EQ(ports_.rows[0][1], "7.00") << "it still prints";
  }
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// A calculated column gives 0 whenever its formula has no usable number, so one bad formula does
// not end the report.
TEST_F(ReportRun, CalculatedColumns) {
  struct Case {
    const char* formula;
    std::vector<std::string> values;
  };
  // The balances are 100, 250.50, 0 and -20. The StrTran case takes the point out of "100.00" and
  // gets 10000, which shows that Colum1 keeps its two decimals inside a formula. For the limit,
  // 100 * 10000000 is 10^9 and becomes 0, while -20 * 10000000 stays within it and prints.
  const Case cases[] = {
      {"Colum1 * 2", {"200.00", "501.00", "0.00", "-40.00"}},
      {"Colum1 / 0", {"0.00", "0.00", "0.00", "0.00"}},  // a division by zero gives 0
      {"'abc'", {"0.00", "0.00", "0.00", "0.00"}},       // not a number: 0
      {"Val(StrTran(Str(Colum1), '.', ''))", {"10000.00", "25050.00", "0.00", "-2000.00"}},
      {"Colum1 * 10000000", {"0.00", "0.00", "0.00", "-200000000.00"}},  // above 10^9 - 1: 0
      {"Colum1 + Colum9", {"0.00", "0.00", "0.00", "0.00"}},             // Colum9 is no column
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string code = "CALC" + std::to_string(++n);
    AddReport(code);
    AddColumn(code, 1, 1, "SALDO", 'N', 12, {{"DECIMAL", xb::Value(2)}});
    // Odd cases use kind 4 and even ones kind 5, so both kinds are put through the calculation
    // with the same expectations.
    AddColumn(code, 2, n % 2 == 0 ? 5 : 4, "", 'N', 12,
              {{"DATOS", xb::Value(c.formula)}, {"DECIMAL", xb::Value(2)}});
    ASSERT_TRUE(Run(code)) << c.formula;
    std::vector<std::string> got;
    for (const auto& row : ports_.rows) got.push_back(row[1]);
    EXPECT_EQ(got, c.values) << c.formula;
  }
}

}  // namespace
}  // namespace reports

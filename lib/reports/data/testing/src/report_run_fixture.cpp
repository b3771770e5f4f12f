/*
 * Sets up a small company database and its dictionary, then runs reports against them with ports
 * that record what would be printed. The constructor creates and indexes the tables before adding
 * rows, since each row is added through a freshly opened table. Tests describe a report with
 * AddReport, AddColumn and AddCondition, and Run then drives a new TInforme, whose call to
 * RunEngine fills the captured rows and totals. The destructor resets the process-wide user code
 * and data path.
 */
#include "reports/testing/report_run_fixture.h"

#include <iostream>

#include "base/data_paths.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "reports/dictionary_reindex.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/text_functions.h"

namespace reports::testing {
namespace {

// Padding is removed, so tests can compare with plain literals whatever the field width.
std::string Printed(const xb::Value& value) {
  if (value.IsText()) return xb::RTrim(value.AsText());
  return xb::AllTrim(xb::CValToChar(value));
}

// An unknown field name fails the test instead of being skipped, which catches misspelt names in
// test definitions.
void Fill(xb::WorkArea& area, const Fields& fields) {
  for (const auto& [name, value] : fields) {
    const int pos = area.FieldPos(name);
    ASSERT_NE(pos, 0) << name;
    ASSERT_TRUE(area.FieldPut(pos, value)) << name;
  }
}

// Opens and closes the table for every row. The open is exclusive, so it fails while a test still
// holds the same table. A failed assertion inside Fill returns only from Fill, so the table is
// still closed.
void AppendTo(const std::string& dbf, const Fields& fields) {
  ASSERT_TRUE(base::LNETUSE(dbf, {.exclusive = true, .alias = "NuevaFila"})) << dbf;
  xb::WorkArea& area = xb::Areas().Current();
  ASSERT_TRUE(area.AppendBlank());
  Fill(area, fields);
  area.Close();
}

}  // namespace

// Only the acceptance flag is set; the rest of the record keeps its defaults.
DestinationRecord CapturingPorts::SelectDestination(std::string_view, std::string_view,
                                                    std::string_view) {
  DestinationRecord record;
  record.lOk = accept;
  return record;
}

// Counting the calls lets a test check that the question was asked, or that it was not.
bool CapturingPorts::AskEuros(bool* go_on) {
  ++euros_asked;
  *go_on = euros_go_on;
  return euros_answer;
}

// Copies the run's settings, because the TInforme is local to Run and gone when the test looks at
// them. It then walks the master table from the top and asks BuildColumna for each column of each
// record.
bool CapturingPorts::RunEngine(TInforme& run, const std::vector<EngineColumn>& given_columns,
                               const std::vector<EngineGroup>& given_groups) {
  engine_reached = true;
  columns = given_columns;
  groups = given_groups;
  master_alias = run.cMasterAlias;
  index_key = run.cIndexKey;
  desde = run.cDesde;
  hasta = run.cHasta;
  condition_text = run.cCondLis;
  direct = run.lTemporal;
  xb::WorkArea& area = *xb::AreaOf(run.cMasterAlias);
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    std::vector<std::string> printed;
    std::vector<double> added;
    for (const EngineColumn& c : columns) {
      // Rebuilt from what the engine was given, so a value lost on the way to the engine shows up
      // in the captured output.
      const ColumnDescriptor descriptor{c.idcol, c.field, c.width, c.total, c.picture};
      printed.push_back(Printed(run.BuildColumna(descriptor)));
      // Minus one marks a value that is not a number, since 0 could be a real total.
      added.push_back(run.BuildColumna(descriptor, true).NumberOr(-1));
    }
    rows.push_back(printed);
    totals.push_back(added);
  }
  return true;
}

// The sample data holds both complete and broken links between clients, sellers and zones, so that
// lookups can be tested with and without a match.
ReportRunTest::ReportRunTest() {
  CreateAllTables();
  // Needs the tables made just before; rows added later through AddRow then keep these tags
  // current.
  EXPECT_TRUE(DICTREINDEX(Folder(), true));
  EXPECT_EQ(xb::MakeFolders(Data()), xb::OsStatus{});
  // The path is process-wide state, which the destructor clears again.
  base::CPATHDBF(Data());
  MakeTable(Data() + "Clientes.dbf", {{"CODIGO", 'C', 6, 0},
                                      {"NOMBRE", 'C', 30, 0},
                                      {"PROVINCIA", 'C', 2, 0},
                                      {"SALDO", 'N', 12, 2},
                                      {"VENDEDOR", 'C', 3, 0},
                                      {"FECHA", 'D', 8, 0},
                                      {"ACTIVO", 'L', 1, 0}});
  MakeTable(Data() + "Vendedor.dbf",
            {{"CODIGO", 'C', 3, 0}, {"NOMBRE", 'C', 20, 0}, {"ZONA", 'C', 3, 0}});
  MakeTable(Data() + "Zonas.dbf", {{"CODIGO", 'C', 3, 0}, {"NOMBRE", 'C', 20, 0}});
  // The tag and key must match the Indices rows added below, which describe these same indexes to
  // the dictionary.
  for (const char* table : {"Clientes", "Vendedor", "Zonas"}) {
    EXPECT_TRUE(base::LNETUSE(Data() + table + ".dbf", {.exclusive = true, .alias = "Indexar"}));
    EXPECT_TRUE(base::LIB_INDEXDATA("Codigo", "Upper(Codigo)"));
    xb::Areas().Current().Close();
  }
  struct Client {
    const char* code;
    const char* name;
    const char* province;
    double balance;
    const char* seller;
    int day;
    bool active;
  };
  // Seller V9 and province 41 have no matching rows elsewhere. The balances include a zero and a
  // negative one and add up to 330.5.
  for (const Client& c : {Client{"C001", "Ana", "28", 100, "V1", 10, true},
                          Client{"C002", "Benito", "08", 250.5, "V2", 11, true},
                          Client{"C003", "Carmen", "28", 0, "V9", 12, false},
                          Client{"C004", "David", "41", -20, "V1", 13, false}}) {
    AddDataRow("Clientes", {{"CODIGO", xb::Value(c.code)},
                            {"NOMBRE", xb::Value(c.name)},
                            {"PROVINCIA", xb::Value(c.province)},
                            {"SALDO", xb::Value(c.balance)},
                            {"VENDEDOR", xb::Value(c.seller)},
                            {"FECHA", xb::Value(xb::MakeDate(2012, 1, c.day))},
                            {"ACTIVO", xb::Value(c.active)}});
  }
  AddDataRow(
      "Vendedor",
      {{"CODIGO", xb::Value("V1")}, {"NOMBRE", xb::Value("Vicente")}, {"ZONA", xb::Value("Z1")}});
  // Zone Z7 does not exist, so C002 finds its seller but no zone, while C001 goes through V1 and
  // Z1 to "Norte".
  AddDataRow(
      "Vendedor",
      {{"CODIGO", xb::Value("V2")}, {"NOMBRE", xb::Value("Valeria")}, {"ZONA", xb::Value("Z7")}});
  AddDataRow("Zonas", {{"CODIGO", xb::Value("Z1")}, {"NOMBRE", xb::Value("Norte")}});
  // Declares each company table to the dictionary along with its one index.
  for (const char* table : {"CLIENTES", "VENDEDOR", "ZONAS"}) {
    AddRow("Tablas", {{"TABLA", xb::Value(table)}, {"FICHERO", xb::Value(table)}});
    AddRow("Indices", {{"TABLA", xb::Value(table)},
                       {"ORDEN", xb::Value(1)},
                       {"TAG", xb::Value("Codigo")},
                       {"EXPRESION", xb::Value("Upper(Codigo)")}});
  }
  // Translates stored province codes into texts: "28" gives "Madrid", while "41" has no row and so
  // no translation.
  AddRow("CampoRes", {{"TABLA", xb::Value("CLIENTES")},
                      {"CAMPO", xb::Value("PROVINCIA")},
                      {"VALOR", xb::Value("28")},
                      {"RESULTA", xb::Value("Madrid")}});
  AddRow("CampoRes", {{"TABLA", xb::Value("CLIENTES")},
                      {"CAMPO", xb::Value("PROVINCIA")},
                      {"VALOR", xb::Value("08")},
                      {"RESULTA", xb::Value("Barcelona")}});
}

ReportRunTest::~ReportRunTest() {
  // What the run said, for a failing test's log.
  if (HasFailure())
    for (const kit::BoxRequest& box : boxes_.shown()) std::cerr << "box: " << box.text << "\n";
  // The user code and data path outlive the fixture, so they are put back for the next test.
  base::CCODUSER("00");
  base::CPATHDBF("");
}

void ReportRunTest::AddRow(std::string_view table, const Fields& fields) const {
  AppendTo(TablePath(Folder(), table), fields);
}

void ReportRunTest::AddDataRow(std::string_view table, const Fields& fields) const {
  AppendTo(Data() + std::string(table) + ".dbf", fields);
}

// Extra fields go after the defaults and Fill writes in order, so a TITULO in them overwrites
// "Listado".
void ReportRunTest::AddReport(std::string_view code, std::string_view master,
                              const Fields& more) const {
  Fields fields = {{"INFORME", xb::Value(code)},
                   {"TABLAMAST", xb::Value(master)},
                   {"TITULO", xb::Value("Listado")},
                   {"INFMASTER", xb::Value(code)},
                   {"DESGLOSE", xb::Value(true)}};
  fields.insert(fields.end(), more.begin(), more.end());
  AddRow("Informes", fields);
}

// Defaults derive from the column number: column 2 gets "Col 2", "Colum2" and a PINICIAL of 20.
// The width serves as both ANCHO and ANCHOMAX unless overridden.
void ReportRunTest::AddColumn(std::string_view code, int idcol, int kind, std::string_view camporel,
                              char type, int width, const Fields& more) const {
  Fields fields = {{"INFORME", xb::Value(code)},
                   {"IDCOL", xb::Value(idcol)},
                   {"TIPOCOL", xb::Value(kind)},
                   {"TITULO", xb::Value("Col " + std::to_string(idcol))},
                   {"CAMPO", xb::Value("Colum" + std::to_string(idcol))},
                   {"TIPO", xb::Value(std::string(1, type))},
                   {"ANCHO", xb::Value(width)},
                   {"ANCHOMAX", xb::Value(width)},
                   {"CAMPOREL", xb::Value(camporel)},
                   {"CODEXPR", xb::Value("CLIENTES")},
                   {"LINEA", xb::Value(1)},
                   {"PINICIAL", xb::Value(idcol * 10)},
                   {"IMPRIMIR", xb::Value(true)}};
  // An extra field replaces the default of exactly the same name, and is appended when there is
  // none.
  for (const auto& [name, value] : more) {
    bool replaced = false;
    for (auto& field : fields)
      if (field.first == name) {
        field.second = value;
        replaced = true;
      }
    if (!replaced) fields.emplace_back(name, value);
  }
  AddRow("Columnas", fields);
}

// Extra fields are written last, so they can also override the defaults, such as INFDOC.
void ReportRunTest::AddCondition(std::string_view code, char kind, char orden,
                                 const Fields& fields) const {
  Fields all = {{"INFORME", xb::Value(code)},
                {"TIPO", xb::Value(std::string(1, kind))},
                {"ORDEN", xb::Value(std::string(1, orden))},
                {"INFDOC", xb::Value("I")}};
  all.insert(all.end(), fields.begin(), fields.end());
  AddRow("Condicio", all);
}

// Clears the rows, totals, stages and step count of an earlier run. The captured columns, groups
// and texts stay until RunEngine overwrites them, so check engine_reached before relying on them.
bool ReportRunTest::Run(std::string_view code, const xb::ArrayPtr& parameters) {
  ports_.rows.clear();
  ports_.totals.clear();
  ports_.engine_reached = false;
  ports_.steps = 0;
  ports_.stages.clear();
  // A new object for each run keeps state from passing between reports.
  TInforme report(Folder(), false, debug_);
  return report.RunInforme(code, true, parameters);
}

// A row without columns gives an empty text, so the result has one entry per captured row.
std::vector<std::string> ReportRunTest::Codes() const {
  std::vector<std::string> codes;
  for (const auto& row : ports_.rows) codes.push_back(row.empty() ? "" : row[0]);
  return codes;
}

}  // namespace reports::testing

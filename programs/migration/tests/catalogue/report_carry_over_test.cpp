// The report definitions carried over: the origin's report tables with the first company (narrow
// columns widened, later columns shifted), and ACTUALIZARINFORMES after the company loop on the
// builder's origins converted into its destination: the reports newer than the origin restored,
// obsolete conditions removed, categories added, product lists set, the user's report untouched.
#include "migration/report_carry_over.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "install_builder/builder.h"
#include "migration/progress.h"
#include "reports/dictionary_tables.h"
#include "reports/structure_check.h"
#include "tablas_fixture.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration::testing {
namespace {

std::string Inf(const Conversion& c, std::string_view table) {
  return c.destination + "\\INF\\" + std::string(table) + ".dbf";
}

class ReportCarryOverTest : public TablasTest {
 protected:
  // The rows of the report in the table (live, natural order), each as {field: text}.
  static std::vector<std::map<std::string, std::string>> Rows(
      const std::string& dbf, std::string_view report, std::initializer_list<const char*> fields) {
    const std::vector<std::string> reports = Texts(dbf, "INFORME");
    std::vector<std::map<std::string, std::string>> rows;
    std::map<std::string, std::vector<xb::Value>> columns;
    for (const char* f : fields) columns[f] = Column(dbf, f);
    for (size_t i = 0; i < reports.size(); ++i) {
      if (xb::Upper(reports[i]) != report) continue;
      std::map<std::string, std::string> row;
      for (const auto& [f, values] : columns) {
        row[f] = values[i].IsNumber() ? std::to_string(static_cast<long long>(values[i].AsNumber()))
                                      : xb::RTrim(values[i].TextOr());
      }
      rows.push_back(row);
    }
    return rows;
  }
  static std::set<std::string> Codes(const std::string& dbf, std::string_view field) {
    const std::vector<std::string> texts = Texts(dbf, field);
    return {texts.begin(), texts.end()};
  }

  // The conversion followed by ACTUALIZARINFORMES (once per program); the user report's rows
  // as they were before it ran go to `user_before`.
  const Conversion& Updated(const std::string& origin) {
    static std::set<std::string> done;
    const Conversion& c = Converted(origin);
    if (done.insert(origin).second) {
      UserBefore()[origin] =
          Rows(Inf(c, "Informes"), "USR001", {"DESCRIPC", "PRODUCTOS", "CATEGORIA"});
      ResetState();
      State().origin_root = c.origin_root;
      State().destination_root = c.destination;
      State().profile = ProfileOf(install_builder::NamedInstallation(origin));
      ACTUALIZARINFORMES(State());
      ResetState();
    }
    return c;
  }
  static std::map<std::string, std::vector<std::map<std::string, std::string>>>& UserBefore() {
    static std::map<std::string, std::vector<std::map<std::string, std::string>>> before;
    return before;
  }
};

TEST_F(ReportCarryOverTest, WideningRules) {
  const struct {
    const char* datos;
    const char* codexpr;
    int parametro;
    const char* camporel;
    int length;
  } cases[] = {
      {"d_FacturaT", "NUMFACTURA", 1, "", 15},
      {"d_FacturaT", "NUMFACTURA", 3, "", 15},
      {"d_FacturaT", "NUMFACTURA", 2, "", 0},
      {"d_FacRec", "DATOSRECTI", 2, "", 15},
      {"d_Recibo  ", "NUMRECIBO ", 1, "", 14},
      {"d_Recibo", "NUMRECIBO", 2, "", 0},
      {"Matriz", "RECIBOS", 0, "CMATRIZ  ", 12},
      {"Matriz", "RECIBOS", 0, "CNUMREC", 0},
      {"Número de Recibo", "MTRRECIA", 0, "CNUMREC", 14},
      {"NNUMALB", "MTRLST1", 0, " NNUMALB", 11},
      {"cNomCli", "", 0, "CNOMCLI", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WidenedLength(c.datos, c.codexpr, c.parametro, c.camporel), c.length)
        << c.datos << " " << c.parametro;
  }
}

TEST_F(ReportCarryOverTest, NarrowColumnsAreWidenedAndTheLaterColumnsOfTheirLineShift) {
  const auto rows = Rows(Inf(Converted("ORG-2012"), "Columnas"), "LSTRECANT",
                         {"LONGITUD", "ANCHO", "ANCHOMAX", "PINICIAL", "LINEA"});
  ASSERT_EQ(rows.size(), 10u);
  // Line 1 was 10 12 12 10 10 7 10 15 30 from 0 11 24 37 48 59 67 78 94; line 2 one receipt.
  const int lengths[] = {14, 15, 15, 12, 14, 11, 10, 15, 30, 14};
  const int starts[] = {0, 15, 31, 47, 60, 75, 87, 98, 114, 0};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].at("LONGITUD"), std::to_string(lengths[i])) << "column " << i + 1;
    EXPECT_EQ(rows[i].at("ANCHO"), std::to_string(lengths[i])) << "column " << i + 1;
    EXPECT_EQ(rows[i].at("ANCHOMAX"), std::to_string(lengths[i])) << "column " << i + 1;
    EXPECT_EQ(rows[i].at("PINICIAL"), std::to_string(starts[i])) << "column " << i + 1;
  }
  // An origin with the portals keeps its widths.
  const auto portals =
      Rows(Inf(Converted("ORG-2009P"), "Columnas"), "LSTRECANT", {"LONGITUD", "PINICIAL"});
  ASSERT_EQ(portals.size(), 10u);
  EXPECT_EQ(portals[0].at("LONGITUD"), "10");
  EXPECT_EQ(portals[1].at("PINICIAL"), "11");
}

TEST_F(ReportCarryOverTest, TheOriginsReportTablesComeWithTheFirstCompany) {
  const Conversion& c = Converted("ORG-2012");
  EXPECT_EQ(Rows(Inf(c, "Informes"), "ESTPARTC", {"CABECERA"}).at(0).at("CABECERA"), "102");
  EXPECT_EQ(Rows(Inf(c, "Informes"), "LSTCOBC", {"DESCRIPC"}).at(0).at("DESCRIPC"),
            "Listado modificado: LSTCOBC")
      << "the origin's own version of the report";
  EXPECT_EQ(Rows(Inf(c, "Informes"), "USR001", {"DESCRIPC"}).size(), 1u);
  // The plan-of-collections reports come back only where the origin stored no totals.
  EXPECT_EQ(Rows(Inf(Converted("ORG-2009P"), "Informes"), "LSTPLCOBC", {"DESCRIPC"}).size(), 1u);
  EXPECT_EQ(Rows(Inf(Converted("ORG-2009P"), "Columnas"), "LSTPLCOBP", {"IDCOL"}).size(), 3u);
  EXPECT_TRUE(Rows(Inf(Converted("ORG-2011T"), "Informes"), "LSTPLCOBC", {"DESCRIPC"}).empty());
}

TEST_F(ReportCarryOverTest, AnOlderOriginsReportTablesTakeTheCurrentStructures) {
  install_builder::Description d = install_builder::NamedInstallation("DEST");
  d.companies.clear();
  const std::string destination = folder_ / "DESTINO";
  install_builder::Build(d, destination);
  const std::string origin = folder_ / "ANTIGUO";
  ASSERT_TRUE(xb::MakeFolders(origin + "\\INF").ok());
  // An older Informes with its fields in another order and without the later ones, no index.
  Make(origin + "\\INF\\INFORMES.DBF",
       {{"DESCRIPC", 'C', 60}, {"INFORME", 'C', 10}, {"CATEGORIA", 'C', 5}},
       {{xb::Value("Mi listado de siempre"), xb::Value("VIEJO"), xb::Value("LST")}});
  Make(origin + "\\INF\\CNFCOLUM.DBF", {{"INFORME", 'C', 10}, {"IDCOL", 'N', 3}},
       {{xb::Value("VIEJO"), xb::Value(1)}});
  OriginProfile profile;
  profile.lPortales = true;
  profile.LVER2011R03 = true;
  CarryOverReportTables(destination, origin, profile);
  const std::string informes = destination + "\\INF\\Informes.dbf";
  EXPECT_EQ(xb::RTrim(ValueWhere(informes, "INFORME", "VIEJO", "DESCRIPC").TextOr()),
            "Mi listado de siempre");
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(informes, {.alias = "NUEVOS", .shared = true, .read_only = true}));
  EXPECT_TRUE(
      reports::SameStructure(area.Struct(), reports::FindDictionaryTable("Informes")->fields))
      << "the current structure";
  xb::OpenStructuralIndex(area);
  ASSERT_TRUE(xb::OrderSetFocus(area, 1)) << "the index was built anew";
  EXPECT_TRUE(area.Seek(xb::Value("VIEJO     ")));
  area.Close();
  EXPECT_EQ(Texts(destination + "\\INF\\CnfColum.dbf", "INFORME"),
            (std::vector<std::string>{"VIEJO"}));
}

TEST_F(ReportCarryOverTest, ReportsNewerThanTheOriginAreRestored) {
  const std::set<std::string> delivered = {
      "LSTCONSU4",  "CIERRE",    "ARQUEO",    "ESTPRODII",  "GRPCOMP",  "LSTDOCUM",  "LSTPAGOS",
      "LSTDIARFRC", "LSTFACFRP", "LSTEDOCUM", "ASEDIARFRC", "ASERECIB", "LSTDIARFI", "ASEDIAFRCD"};
  const auto restored = [&delivered](const Conversion& c) {
    std::set<std::string> found;
    for (const std::string& code : Codes(Inf(c, "Informes"), "INFORME")) {
      if (delivered.contains(code)) found.insert(code);
    }
    return found;
  };
  EXPECT_EQ(restored(Updated("ORG-2012")),
            (std::set<std::string>{"LSTCONSU4", "CIERRE", "ARQUEO", "ESTPRODII", "GRPCOMP",
                                   "LSTDOCUM", "LSTPAGOS", "LSTEDOCUM"}));
  // 2005: no company groups nor stock tables; older than 2006, 2009 and 2010.
  EXPECT_EQ(
      restored(Updated("ORG-2005")),
      (std::set<std::string>{"LSTCONSU4", "CIERRE", "ARQUEO", "LSTDIARFRC", "LSTFACFRP",
                             "LSTEDOCUM", "ASEDIARFRC", "ASERECIB", "LSTDIARFI", "ASEDIAFRCD"}));
  // A restored report has exactly the delivered columns.
  EXPECT_EQ(Rows(Inf(Updated("ORG-2005"), "Columnas"), "ASERECIB", {"IDCOL"}).size(), 3u);
  for (const char* origin : {"ORG-2012", "ORG-2005", "ORG-2009P"}) {
    const Conversion& c = Updated(origin);
    const auto before = UserBefore().at(origin);
    ASSERT_EQ(before.size(), 1u) << origin;
    EXPECT_EQ(Rows(Inf(c, "Informes"), "USR001", {"DESCRIPC", "PRODUCTOS", "CATEGORIA"}), before)
        << origin << ": the user's own report is untouched";
  }
}

// A second run changes nothing, and the meters say what runs.
TEST_F(ReportCarryOverTest, ASecondRunAddsNothingAndTheMetersSaySo) {
  const Conversion& c = Updated("ORG-2005");
  const auto columns = Rows(Inf(c, "Columnas"), "ASERECIB", {"IDCOL", "PINICIAL"});
  const std::set<std::string> categories = Codes(Inf(c, "Categor"), "CATEGORIA");
  // The texts each meter is given (an empty text keeps the meter's own) and whether a position
  // ever passed its total.
  struct Recording final : ProgressSink {
    std::vector<std::string> companies, tables;
    bool past_total = false;
    void SetCompanies(double position, double total, const std::string& text) override {
      if (!text.empty()) companies.push_back(text);
      past_total |= position > total;
    }
    void SetTables(double position, double total, const std::string& text) override {
      if (!text.empty()) tables.push_back(text);
      past_total |= position > total;
    }
    void StartTables(double, const std::string& text) override { tables.push_back(text); }
  } recording;
  SetProgressSink(&recording);
  RunFacts run;
  run.origin_root = c.origin_root;
  run.destination_root = c.destination;
  run.profile = ProfileOf(install_builder::NamedInstallation("ORG-2005"));
  ACTUALIZARINFORMES(run);
  SetProgressSink(&sink_);
  EXPECT_EQ(recording.companies, std::vector<std::string>{"ACTUALIZANDO GENERADOR INFORMES"});
  EXPECT_EQ(recording.tables, std::vector<std::string>{""});
  EXPECT_FALSE(recording.past_total);
  EXPECT_EQ(Rows(Inf(c, "Columnas"), "ASERECIB", {"IDCOL", "PINICIAL"}), columns);
  EXPECT_EQ(Rows(Inf(c, "Informes"), "ASERECIB", {"DESCRIPC"}).size(), 1u);
  EXPECT_EQ(Codes(Inf(c, "Categor"), "CATEGORIA"), categories);
  EXPECT_EQ(Texts(Inf(c, "SubCat"), "SUBCAT").size(), Codes(Inf(c, "SubCat"), "SUBCAT").size())
      << "no subcategory twice";
}

// Report definitions held by another program cannot be restored: the step is listed as skipped
// (so that no completion marker follows) and nothing of the carry-over is done.
TEST_F(ReportCarryOverTest, DefinitionsThatCannotBeOpenedAreASkippedStep) {
  const Conversion& c = Updated("ORG-2012");
  const auto columns = Rows(Inf(c, "Columnas"), "LSTCOBC", {"IDCOL", "PINICIAL"});
  xb::FileHandle held;
  ASSERT_TRUE(held.Open(Inf(c, "Informes"), {.share = xb::FileShare::kDenyNone}));
  ClearSkippedSteps();
  RunFacts run;
  run.origin_root = c.origin_root;
  run.destination_root = c.destination;
  run.profile = ProfileOf(install_builder::NamedInstallation("ORG-2012"));
  ACTUALIZARINFORMES(run);
  ASSERT_TRUE(held.Close());
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_EQ(SkippedSteps()[0].step, c.destination + "\\INF\\");
  EXPECT_EQ(SkippedSteps()[0].reason, "las definiciones de informes no se han podido abrir");
  ClearSkippedSteps();
  EXPECT_EQ(Rows(Inf(c, "Columnas"), "LSTCOBC", {"IDCOL", "PINICIAL"}), columns);
}

TEST_F(ReportCarryOverTest, ObsoleteConditionsGoAndCategoriesAndProductsAreRecovered) {
  const auto conditions = [](const Conversion& c) {
    std::vector<std::string> types;
    for (const auto& row : Rows(Inf(c, "Condicio"), "ESTPARTC", {"TABLA", "FLDTIPO"})) {
      if (row.at("TABLA") == "LRECTIC") types.push_back(row.at("FLDTIPO"));
    }
    return types;
  };
  EXPECT_EQ(conditions(Updated("ORG-2005")), (std::vector<std::string>{"N"}))
      << "the logical filter goes";
  EXPECT_EQ(conditions(Updated("ORG-2012")), (std::vector<std::string>{"L", "N"}));

  const Conversion& old = Updated("ORG-2005");
  EXPECT_TRUE(Codes(Inf(old, "Categor"), "CATEGORIA").contains("INF_A"));
  const std::set<std::string> subcategories = Codes(Inf(old, "SubCat"), "SUBCAT");
  for (const char* sub : {"ASFAC", "ASINV", "ASREC", "ASLIQ"})
    EXPECT_TRUE(subcategories.contains(sub)) << sub;
  EXPECT_FALSE(subcategories.contains("ASPRO")) << "its category does not exist";
  EXPECT_FALSE(Codes(Inf(Updated("ORG-2012"), "Categor"), "CATEGORIA").contains("INF_A"));

  // Before 2012 the delivered reports and categories take the delivered product lists.
  EXPECT_EQ(
      Rows(Inf(Updated("ORG-2009P"), "Informes"), "LSTCOBC", {"PRODUCTOS"}).at(0).at("PRODUCTOS"),
      "WENDRIC PRO");
  EXPECT_EQ(
      Rows(Inf(Updated("ORG-2012"), "Informes"), "LSTCOBC", {"PRODUCTOS"}).at(0).at("PRODUCTOS"),
      "WENDRIC");
}

// The report tables are carried between the roots above the two DBF folders: at a drive root
// that root keeps its separator, so that its INF folder is "C:\INF\" and not the drive's
// current folder's "C:INF\".
TEST(RootOfTablesFolder, TakesTheFolderAboveAndKeepsADriveRoot) {
  struct Case {
    const char* folder;
    const char* root;
  };
  const Case cases[] = {
      {"C:\\W\\DBF", "C:\\W"},
      {"C:\\W\\DBF\\", "C:\\W"},
      {"D:\\Programas\\Wendric\\DBF", "D:\\Programas\\Wendric"},
      {"C:\\DBF", "C:\\"},
      {"C:\\DBF\\", "C:\\"},
      {"\\\\server\\share\\W\\DBF", "\\\\server\\share\\W"},
      {"DBF", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RootOfTablesFolder(c.folder), c.root) << c.folder;
}

}  // namespace
}  // namespace migration::testing

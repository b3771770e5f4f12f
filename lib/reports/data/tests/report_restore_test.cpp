// RECUPERAINF on built revision installations: an edited report back to its delivered rows, a
// missing one added, a second restore adding nothing, the user's own report and the document
// designs untouched, codes the delivered copies lack skipped, and a folder that cannot be opened.
#include "reports/report_restore.h"

#include <gtest/gtest.h>

#include "reports/testing/dictionary_fixture.h"
#include "install_builder/builder.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Every live row of the table whose INFORME is the code (and, when given, whose INFDOC is that
// kind), each as the text of all its fields.
std::vector<std::string> RowsOf(const std::string& dbf, std::string_view code,
                                std::string_view kind = {}) {
  std::vector<std::string> rows;
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  EXPECT_TRUE(area.Use(dbf, {.alias = "LEIDA", .shared = true, .read_only = true})) << dbf;
  if (!area.Used()) return rows;
  const uint32_t count = area.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    area.GoTo(recno);
    if (area.Deleted() || !SameCode(area, "INFORME", code)) continue;
    if (!kind.empty() && !SameCode(area, "INFDOC", kind)) continue;
    std::string row;
    for (int pos = 1; pos <= area.FCount(); ++pos) {
      const xb::Value v = area.FieldGet(pos);
      row += v.IsText()      ? xb::RTrim(v.AsText())
             : v.IsNumber()  ? std::to_string(v.AsNumber())
             : v.IsLogical() ? (v.AsLogical() ? "T" : "F")
                             : "?";
      row += "|";
    }
    rows.push_back(row);
  }
  area.Close();
  return rows;
}

constexpr const char* kLiveTables[] = {"Informes", "Condicio", "Columnas",
                                       "Recol",    "CnfColum", "Inicial"};

class ReportRestoreTest : public testing::DictionaryTest {
 protected:
  std::string Build(const std::string& name) {
    install_builder::Description d = install_builder::NamedInstallation(name);
    d.companies.clear();  // the report folder is what it needs
    install_builder::Build(d, folder_ / name);
    return folder_ / name + "\\INF\\";
  }
  // The rows of the code in every live definition table, table by table.
  static std::vector<std::vector<std::string>> Report(const std::string& inf,
                                                      std::string_view code) {
    std::vector<std::vector<std::string>> tables;
    for (const char* table : kLiveTables) tables.push_back(RowsOf(inf + table + ".dbf", code));
    return tables;
  }
  // The rows the delivered copies hold of the code, in the same order.
  static std::vector<std::vector<std::string>> Delivered(const std::string& inf,
                                                         std::string_view code) {
    std::vector<std::vector<std::string>> tables;
    for (int n = 1; n <= 6; ++n) {
      tables.push_back(RowsOf(inf + DeliveredCopyName(n) + ".dbf", code));
    }
    // In the live tables' order: Informes, Condicio, Columnas, Recol, CnfColum, Inicial.
    return tables;
  }
};

TEST_F(ReportRestoreTest, EditedAndMissingReportsTakeTheDeliveredRowsOnce) {
  const std::string inf = Build("REV-R03");
  const auto user_before = Report(inf, "USR001");
  ASSERT_NE(Report(inf, "LSTCOBC"), Delivered(inf, "LSTCOBC"))
      << "the live report is an edited one";
  ASSERT_TRUE(Report(inf, "LSTFACPAG")[0].empty()) << "not in the live tables";

  for (int run = 1; run <= 2; ++run) {
    EXPECT_EQ(RECUPERAINF(inf, {"lstcobc", "LSTFACPAG", "NOEXISTE"}),
              (std::vector<std::string>{"lstcobc", "LSTFACPAG"}))
        << "run " << run << ": codes DInfo1 lacks are skipped";
    for (const char* code : {"LSTCOBC", "LSTFACPAG"}) {
      const auto restored = Report(inf, code);
      EXPECT_EQ(restored, Delivered(inf, code)) << code << ", run " << run;
      EXPECT_EQ(restored[0].size(), 1u) << "one Informes row";
      EXPECT_EQ(restored[2].size(), 3u) << "the three delivered columns, once";
    }
  }
  EXPECT_EQ(Report(inf, "USR001"), user_before) << "the user's own report is untouched";
  EXPECT_TRUE(Report(inf, "NOEXISTE")[0].empty());
}

TEST_F(ReportRestoreTest, DocumentDesignRowsOfARestoredReportStay) {
  const std::string inf = Build("REV-R03");
  const auto document_rows = [&inf](const char* table) {
    return RowsOf(inf + table + ".dbf", "LSTCOBANTI", "D");
  };
  const auto condicio = document_rows("Condicio");
  const auto recol = document_rows("Recol");
  ASSERT_EQ(condicio.size(), 1u);
  ASSERT_EQ(recol.size(), 1u);
  EXPECT_EQ(RECUPERAINF(inf, {"LSTCOBANTI"}).size(), 1u);
  EXPECT_EQ(document_rows("Condicio"), condicio);
  EXPECT_EQ(document_rows("Recol"), recol);
  // The report's own rows are the delivered ones, besides the design rows.
  EXPECT_EQ(RowsOf(inf + "Condicio.dbf", "LSTCOBANTI").size(), 2u);
  EXPECT_EQ(RowsOf(inf + "Columnas.dbf", "LSTCOBANTI"), RowsOf(inf + "DInfo3.dbf", "LSTCOBANTI"));
}

TEST_F(ReportRestoreTest, UndeliveredCodesAndUnopenableFoldersRestoreNothing) {
  const std::string inf = Build("REV-R03-SKIP");
  const auto before = Report(inf, "ESTPARTP");
  int pumped = 0;
  EXPECT_TRUE(RECUPERAINF(inf, {"ESTPARTP"}, [&pumped] { ++pumped; }).empty());
  EXPECT_EQ(Report(inf, "ESTPARTP"), before);
  EXPECT_EQ(pumped, 0);
  EXPECT_EQ(RECUPERAINF(inf, {"ESTPARTC", "LSTCOBC"}, [&pumped] { ++pumped; }).size(), 2u);
  EXPECT_EQ(pumped, 2) << "the pump runs for each code restored";

  // A folder without the tables: the view does not open, nothing is restored or left open.
  const int free_before = xb::Areas().FirstFree();
  EXPECT_TRUE(RECUPERAINF(folder_ / "VACIA", {"LSTCOBC"}).empty());
  EXPECT_EQ(xb::Areas().FirstFree(), free_before);
}

}  // namespace
}  // namespace reports

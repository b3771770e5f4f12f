// Rectifying invoices after a whole Brelko run with the program's own catalogue: the links the
// run writes (rebuilt from a 2005 origin's invoices, or moved into place for an origin without
// the portals) are the ones the recalculation finds, so each rectifying invoice stores its
// difference with the invoice it rectifies.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "brelko/brelko_main.h"
#include "brelko/conversion_catalogue.h"
#include "kit/testing/watchdog.h"
#include "migration/progress.h"
#include "migration_test.h"
#include "services/program_start.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace brelko {
namespace {

using Row = std::map<std::string, xb::Value>;

class RectificationTotalsTest : public migration::testing::InstallationTest {
 protected:
  static void SetUpTestSuite() {
    TableSettings();
    services::InstallLibraryLinks();
  }
  ~RectificationTotalsTest() override { migration::SetCatalogue({}); }

  void Run() {
    InstallConversionCatalogue();
    kit::testing::Watchdog watchdog(std::chrono::seconds(120));
    RunBrelko({origin_ + "\\EXE", dest_ + "\\EXE"}, {.start_up = false});
    EXPECT_FALSE(watchdog.Fired());
    xb::Areas().CloseAll();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Actualización Completada"}));
    for (const migration::SkippedStep& skipped : migration::SkippedSteps()) {
      ADD_FAILURE() << "skipped: " << skipped.step << ": " << skipped.reason;
    }
  }

  // The live rows of a table, field by field.
  static std::vector<Row> Rows(const std::string& file) {
    std::vector<Row> rows;
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    EXPECT_TRUE(area.Use(file, {.alias = "LEIDA", .shared = true, .read_only = true})) << file;
    if (!area.Used()) return rows;
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (area.Deleted()) continue;
      Row row;
      for (int i = 1; i <= area.FCount(); ++i) row[area.FieldName(i)] = area.FieldGet(i);
      rows.push_back(row);
    }
    area.Close();
    return rows;
  }

  // Sets fields of the rows of an origin table that `select` picks (before the run).
  template <typename Select>
  static void Change(const std::string& file, const Row& fields, Select select) {
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(file, {.alias = "CAMBIADA", .shared = false})) << file;
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (!select(area)) continue;
      for (const auto& [field, value] : fields) ASSERT_TRUE(area.FieldPut(area.FieldPos(field), value)) << field;
    }
    ASSERT_TRUE(area.Close());
  }

  static std::string Text(const Row& row, const std::string& field) {
    const auto found = row.find(field);
    return found == row.end() ? "(no field)" : std::string(found->second.TextOr());
  }
  static double Number(const Row& row, const std::string& field) {
    const auto found = row.find(field);
    return found == row.end() ? -1e9 : found->second.NumberOr(-1e9);
  }

  static const Row& Invoice(const std::vector<Row>& invoices, const std::string& series, double number) {
    for (const Row& row : invoices) {
      if (xb::AllTrim(Text(row, "CSERIE")) == series && Number(row, "NNUMFAC") == number) return row;
    }
    static const Row none;
    ADD_FAILURE() << "no invoice " << series << "/" << number;
    return none;
  }

  struct Expected {
    double net, vat, total;
  };
  // The rectifying invoice's own totals and its difference totals.
  void ExpectTotals(const std::string& company, const std::string& series, double number, Expected own,
                    Expected difference) {
    const std::vector<Row> invoices = Rows(dest_ + "\\" + company + "\\FacCliT.dbf");
    const Row& invoice = Invoice(invoices, series, number);
    EXPECT_DOUBLE_EQ(Number(invoice, "NTOTNETO"), own.net);
    EXPECT_DOUBLE_EQ(Number(invoice, "NTOTALIVA"), own.vat);
    EXPECT_DOUBLE_EQ(Number(invoice, "NTOTFAC"), own.total);
    EXPECT_DOUBLE_EQ(Number(invoice, "NTOTNETOD"), difference.net);
    EXPECT_DOUBLE_EQ(Number(invoice, "NTOTALIVAD"), difference.vat);
    EXPECT_DOUBLE_EQ(Number(invoice, "NTOTFACD"), difference.total);
  }

  // The links of FacRecD as "CFACORIGEN>CFACREC".
  std::vector<std::string> Links(const std::string& company) {
    std::vector<std::string> links;
    for (const Row& row : Rows(dest_ + "\\" + company + "\\FacRecD.dbf")) {
      links.push_back(Text(row, "CFACORIGEN") + ">" + Text(row, "CFACREC"));
    }
    return links;
  }
};

// A 2005 origin keeps no links of its rectifying invoices: the run builds them from R/12, which
// names A/7 in CNUMFACREC ("A/000000007"). R/12 is -10.00 at 16 %; A/7 is 50.00 at 16 %, 20.00
// at 7 % and 10.00 at 4 % less 2 %: 78.40 and VAT 9.60. Difference: -88.40, -11.20, -99.60.
TEST_F(RectificationTotalsTest, Origin2005RectifyingInvoiceStoresItsDifference) {
  Install("ORG-2005");
  Run();
  EXPECT_EQ(Links("DBF01"), (std::vector<std::string>{"A        7>R       12"}));
  ExpectTotals("DBF01", "R", 12, {-10, -1.6, -11.6}, {-88.4, -11.2, -99.6});
  ExpectTotals("DBF01", "A", 7, {78.4, 9.6, 88}, {78.4, 9.6, 88});  // an ordinary invoice's copy
}

// An origin of 2008 without the portals, its link written as that version wrote it (the number
// on the left): the run moves it into place. R/1 (-10.00 at 16 %) took the lines of A/1: 100.00
// at 16 %, 20.00 at 7 %, 10.00 at 4 %: 130.00 and VAT 17.80. Difference: -140.00, -19.40, -159.40.
TEST_F(RectificationTotalsTest, OriginWithoutPortalsRectifyingInvoiceStoresItsDifference) {
  Install("ORG-2008U");
  const std::string folder = origin_ + "\\DBF01\\";
  Change(folder + "FacRecD.dbf", {{"CFACORIGEN", xb::Value("A1")}, {"CFACREC", xb::Value("R1")}},
         [](xb::WorkArea&) { return true; });
  Change(folder + "FacCliT.dbf", {{"LGETLINREC", xb::Value(true)}}, [](xb::WorkArea& area) {
    return xb::AllTrim(area.FieldGet(area.FieldPos("CSERIE")).TextOr()) == "R";
  });
  Run();
  EXPECT_EQ(Links("DBF01"), (std::vector<std::string>{"A        1>R        1"}));
  ExpectTotals("DBF01", "R", 1, {-10, -1.6, -11.6}, {-140, -19.4, -159.4});
}

}  // namespace
}  // namespace brelko

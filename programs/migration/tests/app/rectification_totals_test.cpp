// Rectifying invoices after a whole Brelko run with the program's own catalogue: the links the
// run writes (rebuilt from a 2005 origin's invoices, or moved into place for an origin without
// the portals) are the ones the recalculation finds, so each rectifying invoice stores its
// difference with the invoice it rectifies.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue_run_test.h"
#include "support/installation_facts.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace brelko {
namespace {

class RectificationTotalsTest : public testing::CatalogueRunTest {
 protected:
  // Sets fields of the rows of an origin table that `select` picks (before the run).
  template <typename Select>
  static void Change(const std::string& file, const std::map<std::string, xb::Value>& fields,
                     Select select) {
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(file, {.alias = "CAMBIADA", .shared = false})) << file;
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (!select(area)) continue;
      for (const auto& [field, value] : fields)
        ASSERT_TRUE(area.FieldPut(area.FieldPos(field), value)) << field;
    }
    ASSERT_TRUE(area.Close());
  }

  // The named fields of a migrated table's live rows, "a|b|c" with every value trimmed, sorted.
  std::vector<std::string> Migrated(const std::string& table,
                                    const std::vector<std::string>& fields) {
    std::vector<std::string> rows;
    for (const std::string& row :
         end_to_end::FieldRows(dest_ + "\\DBF01\\" + table + ".dbf", fields)) {
      std::string trimmed;
      size_t from = 0;
      for (size_t bar = row.find('|');; bar = row.find('|', from)) {
        trimmed += xb::AllTrim(
            row.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        trimmed += '|';
        from = bar + 1;
      }
      rows.push_back(trimmed);
    }
    return rows;
  }

  // An invoice's own totals and its difference totals: "net|VAT|total|net D|VAT D|total D".
  std::string Totals(const std::string& series, int number) {
    const std::string key = series + "|" + std::to_string(number) + "|";
    for (const std::string& row :
         Migrated("FacCliT", {"CSERIE", "NNUMFAC", "NTOTNETO", "NTOTALIVA", "NTOTFAC", "NTOTNETOD",
                              "NTOTALIVAD", "NTOTFACD"})) {
      if (row.starts_with(key)) return row.substr(key.size());
    }
    return "(no invoice " + key + ")";
  }
};

// A 2005 origin keeps no links of its rectifying invoices: the run builds them from R/12, which
// names A/7 in CNUMFACREC ("A/000000007"). R/12 is -10.00 at 16 %; A/7 is 50.00 at 16 %, 20.00
// at 7 % and 10.00 at 4 % less 2 %: 78.40 and VAT 9.60. Difference: -88.40, -11.20, -99.60.
TEST_F(RectificationTotalsTest, Origin2005RectifyingInvoiceStoresItsDifference) {
  Install("ORG-2005");
  RunCatalogue();
  EXPECT_EQ(end_to_end::FieldRows(dest_ + "\\DBF01\\FacRecD.dbf", {"CFACORIGEN", "CFACREC"}),
            (std::vector<std::string>{"A        7|R       12"}));
  EXPECT_EQ(Totals("R", 12), "-10.00|-1.60|-11.60|-88.40|-11.20|-99.60");
  EXPECT_EQ(Totals("A", 7), "78.40|9.60|88.00|78.40|9.60|88.00");  // an ordinary invoice's copy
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
  RunCatalogue();
  EXPECT_EQ(end_to_end::FieldRows(dest_ + "\\DBF01\\FacRecD.dbf", {"CFACORIGEN", "CFACREC"}),
            (std::vector<std::string>{"A        1|R        1"}));
  EXPECT_EQ(Totals("R", 1), "-10.00|-1.60|-11.60|-140.00|-19.40|-159.40");
}

}  // namespace
}  // namespace brelko

// The receipt lookups on small tables: the latest due date of an invoice's receipts on either
// side, receipt groups, advance articles, and that each leaves its alias where it was.
#include "base/receipt_lookups.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"

namespace base {
namespace {

using testing::BaseTest;

// MakeReceipts leaves its table open and selected, and the tests rely on that when they take the
// current area straight afterwards.
class ReceiptLookupsTest : public BaseTest {
 protected:
  // Receipts: series, invoice number, counter, due date; tag on series + Str(number, width).
  void MakeReceipts(const std::string& name, bool supplier,
                    const std::vector<std::tuple<std::string, int, std::string, xb::Date>>& rows) {
    std::vector<xb::DbfFieldSpec> fields = {
        {"CSERIE", 'C', 1}, {"NNUMFAC", 'N', 9}, {"CCONTADOR", 'C', 2}, {"DFECVCTO", 'D', 8}};
    // Added last, so that fields 1 to 4 keep their positions on both sides and the writes below
    // serve either.
    if (supplier) fields.push_back({"CCODPRO", 'C', 8});
    MakeTable(folder_ / (name + ".dbf"), fields);
    ASSERT_TRUE(LNETUSE(folder_ / (name + ".dbf"), {.exclusive = true}));
    xb::WorkArea& area = xb::Areas().Current();
    for (const auto& [series, number, counter, due] : rows) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(1, series);
      area.FieldPut(2, number);
      area.FieldPut(3, counter);
      area.FieldPut(4, due);
    }
    // The width is part of the key: invoice 7 of series A is "A" plus six blanks and "7" for a
    // supplier, but eight blanks otherwise. A search built with the other width would miss it.
    const std::string width = supplier ? "7" : "9";
    // Creation order fixes the numbers used by the tests: Numero is 1, Contador is 2.
    ASSERT_TRUE(xb::OrderCreate(area, "Numero", "CSERIE + Str( NNUMFAC, " + width + " )"));
    ASSERT_TRUE(xb::OrderCreate(area, "Contador", "CCONTADOR"));
  }
};

TEST_F(ReceiptLookupsTest, LatestDueDateOfAnInvoiceOnBothSides) {
  const xb::Date may = xb::MakeDate(2012, 5, 1), july = xb::MakeDate(2012, 7, 1);
  for (const bool supplier : {false, true}) {
    const std::string alias = supplier ? "RecProv" : "RecCli";
    // The later dates belong to invoice A 8 and to series B, so a scan running past the keys of A
    // 7 would answer 2013 or 2014 instead of July.
    MakeReceipts(alias, supplier,
                 {{"A", 7, "01", may},
                  {"A", 7, "02", july},
                  {"A", 8, "01", xb::MakeDate(2013, 1, 1)},
                  {"B", 7, "01", xb::MakeDate(2014, 1, 1)}});
    xb::WorkArea& area = xb::Areas().Current();
    // Order 2 and record 3 are set beforehand so that a lookup that moved either and did not
    // restore it would show, after a hit as well as after a miss.
    ASSERT_TRUE(xb::OrderSetFocus(area, 2));
    area.GoTo(3);
    EXPECT_EQ(DBUSCARRECIBOCONFECHAVENCIMIENTOMAYOR(alias, "A", 7, supplier), july) << alias;
    EXPECT_EQ(DBUSCARRECIBOCONFECHAVENCIMIENTOMAYOR(alias, "A", 9, supplier), xb::Date{})
        << "an invoice without receipts gives an empty date";
    EXPECT_EQ(xb::OrderNumber(area), 2) << "order restored";
    EXPECT_EQ(area.RecNo(), 3u) << "record restored";
  }
}

TEST_F(ReceiptLookupsTest, ReceiptGroupsAndAdvanceArticles) {
  // The only group has counter 03.
  MakeReceipts("Grupos", false, {{"A", 7, "03", {}}});
  ASSERT_TRUE(xb::OrderSetFocus(xb::Areas().Current(), 1));
  MakeTable(folder_ / "Grupos2.dbf", {{"CCLAVE", 'C', 12}});
  MakeReceipts("Recibos", false, {{"A", 7, "01", {}}, {"A", 7, "03", {}}});
  // The grouping table's order is keyed by series + Str(number, 9) + counter.
  xb::WorkArea& groups = *xb::AreaOf("Grupos");
  // The key for the group is "A", 7 right-aligned in nine characters, then "03": twelve characters
  // in all.
  ASSERT_TRUE(xb::OrderCreate(groups, "Grupo", "CSERIE + Str( NNUMFAC, 9 ) + CCONTADOR"));
  xb::WorkArea& receipts = xb::Areas().Current();
  // LMATRIZ builds its key from the current receipt. Record 1 has counter 01, which has no group;
  // record 2 has 03, which does.
  receipts.GoTo(1);
  EXPECT_FALSE(LMATRIZ("Recibos", "Grupos"));
  receipts.GoTo(2);
  EXPECT_TRUE(LMATRIZ("Recibos", "Grupos"));

  MakeTable(folder_ / "Articulo.dbf", {{"CREF", 'C', 10}, {"LANTICIPO", 'L', 1}});
  ASSERT_TRUE(LNETUSE(folder_ / "Articulo.dbf", {.exclusive = true}));
  xb::WorkArea& articles = xb::Areas().Current();
  for (const auto& [ref, advance] : {std::pair{"ANT", true}, std::pair{"NORMAL", false}}) {
    ASSERT_TRUE(articles.AppendBlank());
    articles.FieldPut(1, ref);
    articles.FieldPut(2, advance);
  }
  ASSERT_TRUE(xb::OrderCreate(articles, "Ref", "CREF"));
  // Only an article that is found and has its flag set answers true. The false answers cover a
  // cleared flag, an unknown reference and an alias that is not open.
  EXPECT_TRUE(LANTICIPO(xb::Value("ANT"), "Articulo"));
  EXPECT_FALSE(LANTICIPO(xb::Value("NORMAL"), "Articulo"));
  EXPECT_FALSE(LANTICIPO(xb::Value("NADA"), "Articulo"));
  EXPECT_FALSE(LANTICIPO(xb::Value("ANT"), "NoSuchAlias"));
}

TEST(ReceiptLookups, WidthsAndArraySearch) {
  // The codes are two characters, right-aligned; the widths returned are the two used in the
  // receipt keys above.
  EXPECT_EQ(NLENNUMFACIMPRDOC(" 5"), 9);
  EXPECT_EQ(NLENNUMFACIMPRDOC(" 6"), 9);
  EXPECT_EQ(NLENNUMFACIMPRDOC(" 7"), 7);
  // The last element is not an array, and a search that finds nothing passes over it without
  // failing.
  xb::Array rows = {xb::Value::ArrayOf({"NOMBRE", 1}), xb::Value::ArrayOf({"CODIGO", 2}),
                    xb::Value("not a row")};
  // Columns and results count from 1, so "CODIGO" in the second row gives 2, and 0 is left to mean
  // not found.
  EXPECT_EQ(ASCANCOL(rows, xb::Value("CODIGO"), 1), 2);
  EXPECT_EQ(ASCANCOL(rows, xb::Value("COD"), 1), 2) << "a longer text matches its beginning";
  EXPECT_EQ(ASCANCOL(rows, xb::Value(1), 2), 1);
  EXPECT_EQ(ASCANCOL(rows, xb::Value("X"), 1), 0);
  EXPECT_EQ(ASCANCOL(rows, xb::Value("CODIGO"), 5), 0) << "a column beyond the row";
}

}  // namespace
}  // namespace base

// What the base does with index orders: LNETUSE's order, status save/restore, AGETFIELD,
// LIB_INDEXDATA, the views' orders (tables with indexes, temporary keys, borrowed tables) and the
// LastUpd.dbf seek.
#include <gtest/gtest.h>

#include "base/data_paths.h"
#include "base/process_state.h"
#include "base/record_arrays.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "base/views.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/file_services.h"

namespace base {
namespace {

using testing::BaseTest;

// Tests index orders on a Clientes table of three rows whose codes fall while the names rise, so
// the sequence of codes read back shows which order is in force. The fixture builds the table and
// its two indexes under an exclusive open and closes it; the tests then open it again through
// LNETUSE or a view. Views, data paths and process state are global, so the destructor resets them
// for the next test.
class OrdersTest : public BaseTest {
 protected:
  OrdersTest() : table_(folder_ / "Clientes.dbf") {
    ResetViews();
    CPATHDBF(folder_.Folder());
    CPATHTMP(folder_.Folder());
    MakeTable(table_, {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 10}});
    // Records 1-3: codes in reverse order, names in natural order.
    EXPECT_TRUE(LNETUSE(table_, {.exclusive = true}));
    const char* rows[][2] = {{"C003", "ANA"}, {"C002", "BEA"}, {"C001", "CLO"}};
    for (const auto& row : rows) {
      EXPECT_TRUE(LNETRECADD());
      EXPECT_TRUE(ACAMPOSGRABA({row[0], row[1]}, false));
    }
    // The sequence of these two calls fixes the numbers the tests use: order 1 is by code, order 2
    // by name.
    EXPECT_TRUE(LIB_INDEXDATA("Codigo", "CODIGO"));
    EXPECT_TRUE(LIB_INDEXDATA("Nombre", "NOMBRE"));
    xb::Areas().Current().Close();
  }
  ~OrdersTest() override {
    ResetViews();
    ResetDataPaths();
    ResetProcessState();
  }
  static std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    xb::WorkArea& area = xb::Areas().Current();
    // Follows the selected order and leaves the area at end of file, so a test that cares about
    // the current record must position it afterwards.
    for (area.GoTop(); !area.Eof(); area.Skip()) codes.emplace_back(area.FieldGet(1).TextOr());
    return codes;
  }
  std::string table_;
};

TEST_F(OrdersTest, NetUseSelectsTheOrderOfItsIndex) {
  ASSERT_TRUE(LNETUSE(table_));
  EXPECT_EQ(xb::OrderNumber(xb::Areas().Current()), 1);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"C001", "C002", "C003"}));
  ASSERT_TRUE(LNETUSE(table_, {.alias = "Otra", .order = 2}));
  EXPECT_EQ(xb::OrderName(xb::Areas().Current()), "NOMBRE");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"C003", "C002", "C001"}));
}

// The order is selected from the index the table opened with, whatever the case of its file's
// name; a table whose index is not announced, or gone, opens in natural order.
TEST_F(OrdersTest, NetUseSelectsTheOrderOnlyOfAnIndexThatOpened) {
  // Cuts the four characters of ".dbf" and puts ".cdx" in their place.
  const std::string index = table_.substr(0, table_.size() - 4) + ".cdx";
  struct Case {
    const char* what;
    const char* open_as;  // the name LNETUSE is given
    bool announced;       // the table's header announces its index
    bool index_there;
    int order;  // asked
    int focus;  // found
    std::vector<std::string> codes;
  };
  const std::vector<std::string> by_code{"C001", "C002", "C003"};
  const std::vector<std::string> natural{"C003", "C002", "C001"};
  const Case cases[] = {
      {"index opened", "Clientes.dbf", true, true, 1, 1, by_code},
      {"second order", "Clientes.dbf", true, true, 2, 2, natural},
      {"name in capitals", "CLIENTES.DBF", true, true, 1, 1, by_code},
      {"natural order asked", "Clientes.dbf", true, true, 0, 0, natural},
      {"index not announced", "Clientes.dbf", false, true, 1, 0, natural},
      {"index gone", "Clientes.dbf", false, false, 1, 0, natural},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The damage adds up from case to case, since the cleared flag and the erased index are never
    // restored. Cases that need a whole table must therefore stay ahead of the last two.
    if (!c.announced) {
      ASSERT_TRUE(xb::ClearDbfIndexFlag(table_));
    }
    if (!c.index_there) {
      ASSERT_TRUE(xb::EraseFile(index));
    }
    ASSERT_TRUE(LNETUSE(folder_ / c.open_as, {.alias = "Caso", .order = c.order}));
    xb::WorkArea& area = xb::Areas().Current();
    // The codes alone would not do: the order by name and the natural order both give C003, C002,
    // C001, and only the number tells 2 from 0.
    EXPECT_EQ(xb::OrderNumber(area), c.focus);
    EXPECT_EQ(Codes(), c.codes);
    // Frees the files and the alias "Caso", so that the next case can alter the table and open it
    // again.
    area.Close();
  }
}

TEST_F(OrdersTest, StatusKeepsRecordAndOrder) {
  ASSERT_TRUE(LNETUSE(table_));
  xb::WorkArea& area = xb::Areas().Current();
  area.GoTo(2);
  const xb::ArrayPtr status = ASETSTATUS("CLIENTES");
  // The saved status is the record number, then the order number. Both are changed next so that
  // the restore has something to undo.
  EXPECT_EQ(*status, (xb::Array{2, 1}));
  xb::OrderSetFocus(area, 2);
  area.GoTo(3);
  GETSTATUS("Clientes", *status);
  EXPECT_EQ(xb::OrderNumber(area), 1);
  EXPECT_EQ(area.RecNo(), 2u);
}

TEST_F(OrdersTest, GetFieldSeeksAndLeavesThePositionAlone) {
  ASSERT_TRUE(LNETUSE(table_));
  xb::WorkArea& area = xb::Areas().Current();
  area.GoTo(3);
  const xb::ArrayPtr found = AGETFIELD("BEA", 2, "CLIENTES");
  // The seek runs on order 2, by name, and returns the whole record with each field padded to its
  // width.
  EXPECT_EQ(*found, (xb::Array{"C002", "BEA       "}));
  // A key that is not found gives blanks of the fields' widths, 4 and 10, not an empty array.
  EXPECT_EQ(*AGETFIELD("ZZZ", 1, "CLIENTES"), (xb::Array{"    ", "          "}));
  EXPECT_EQ(area.RecNo(), 3u);
  EXPECT_EQ(xb::OrderNumber(area), 1);
}

TEST_F(OrdersTest, ViewTablesWithIndexesTemporaryKeysAndBorrowedOrders) {
  VIEWBEGIN();
  std::string clientes, temp;
  VIEWADD("Clientes", clientes, {.indexes = {"Clientes"}});
  VIEWADDTEMP("Tmp", temp, {.keys = {"NOMBRE", "CODIGO"}});
  const int lender = NOPENVIEW();
  ASSERT_NE(lender, 0);
  xb::WorkArea& source = *xb::AreaOf(clientes);
  EXPECT_EQ(xb::OrderNumber(source), 1);
  xb::WorkArea& tmp = *xb::AreaOf(temp);
  const std::vector<xb::OrderInfo> tags = xb::OrderList(tmp);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(xb::Upper(tags[0].name), "TAG21");
  EXPECT_EQ(xb::Upper(tags[1].name), "TAG22");
  EXPECT_EQ(xb::Upper(tags[0].for_text), ".NOT. DELETED()");
  EXPECT_EQ(xb::OrderNumber(tmp), 1);
  EXPECT_EQ(_N_FILES(), 4);

  // Order 2 and record 2 are the state the second view must give back. Order 0 and record 1, set
  // while it is borrowing, are what it has to undo.
  xb::OrderSetFocus(source, 2);
  source.GoTo(2);
  VIEWBEGIN();
  std::string again;
  VIEWADD("Clientes", again);
  const int borrower = NOPENVIEW(nullptr, lender);
  xb::OrderSetFocus(source, 0);
  source.GoTo(1);
  // Restoring the borrower must leave the lender's area open, as the two checks below still read
  // it. The lender goes last, and its temporary files go with it.
  EXPECT_TRUE(RESTOREVIEW(borrower));
  EXPECT_EQ(xb::OrderNumber(source), 2);
  EXPECT_EQ(source.RecNo(), 2u);
  EXPECT_TRUE(RESTOREVIEW(lender));
  EXPECT_FALSE(xb::FileExists(folder_ / "Tmp00QZ0.cdx"));
  EXPECT_FALSE(xb::FileExists(folder_ / "Tmp00QZ0.dbf"));
}

TEST_F(OrdersTest, LastUpdateFindsTheCompanyAndUserByItsTag) {
  CPATHSTART(folder_.Folder());
  CCODEMP("01");
  CCODUSER("07");
  DSETDATE(xb::MakeDate(2012, 6, 12));
  ForgetLastUpdateTables();
  // The session date and the clock differ on purpose: the expected stamp 2012-06-12T08:00:00 takes
  // its day from DSETDATE and its hour from this clock.
  xb::ScopedClock clock([] { return xb::LocalTime{.date = xb::MakeDate(2030, 1, 1), .hour = 8}; });
  MakeTable(folder_ / "LastUpd.dbf",
            {{"CEMPRESA", 'C', 5}, {"CUSUARIO", 'C', 2}, {"CTIMESTAMP", 'C', 19}});
  MakeTable(folder_ / "LUTables.dbf", {{"CTABLENAME", 'C', 40}});
  MakeTable(folder_ / "Stamped.dbf", {{"CODIGO", 'C', 4}, {"CTIMESTAMP", 'C', 19}}, 1);
  ASSERT_TRUE(LNETUSE(folder_ / "LUTables"));
  ASSERT_TRUE(LNETRECADD());
  UPUTCAMPO(1, "STAMPED.DBF");
  ASSERT_TRUE(LNETUSE(folder_ / "LastUpd", {.exclusive = true}));
  // Both rows have user 07, so a seek by user alone, or a write to the first record, would hit
  // company 02. The key includes the padding of CEMPRESA: "01", three spaces, "07".
  const char* rows[][3] = {{"02", "07", "2012-01-01T00:00:00"},
                           {"01", "07", "2011-01-01T00:00:00"}};
  for (const auto& row : rows) {
    ASSERT_TRUE(LNETRECADD());
    ACAMPOSGRABA({row[0], row[1], row[2]}, false);
  }
  ASSERT_TRUE(LIB_INDEXDATA("cEmpUsr", "cEmpresa + cUsuario"));
  // LastUpd is still open exclusively at this point; it has to be closed before the stamped write
  // can reach it.
  xb::Areas().CloseAll();

  ASSERT_TRUE(LNETUSE(folder_ / "Stamped"));
  ASSERT_TRUE(LNETRECLOCK());
  // The second argument is left at its default here, unlike the false of the set-up rows, and this
  // is the write whose time must arrive in LastUpd.
  EXPECT_TRUE(ACAMPOSGRABA({"S1"}));
  ASSERT_TRUE(LNETUSE(folder_ / "LastUpd", {.order = 0}));
  xb::WorkArea& last = xb::Areas().Current();
  EXPECT_EQ(last.RecCount(), 2u);
  last.GoTo(1);
  EXPECT_EQ(last.FieldGet(3).TextOr(), "2012-01-01T00:00:00") << "another company";
  last.GoTo(2);
  EXPECT_EQ(last.FieldGet(3).TextOr(), "2012-06-12T08:00:00");
}

}  // namespace
}  // namespace base

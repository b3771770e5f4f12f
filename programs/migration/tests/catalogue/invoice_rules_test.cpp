// The invoice rules that run on every invoice of a table with their fields found once: the
// party's tax data copied by code, and the last due date of the invoice's receipts. The tables
// hold their fields in different orders and each lacks some of the other's, so that a field
// read or stored at the wrong position shows.
#include <gtest/gtest.h>

#include "invoice_rules.h"
#include "migration_test.h"
#include "migration/migration_state.h"
#include "xbase/cdx_orders.h"
#include "xbase/date_functions.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using xb::Value;

class InvoiceRulesTest : public testing::MigrationTest {};

TEST_F(InvoiceRulesTest, EachInvoiceTakesTheTaxDataItsPartyHasByName) {
  // The customers lack CDIRCLI; the invoices lack CPTLCLI.
  Open("Clientes",
       {{"CPTLCLI", 'C', 5}, {"CNOMCLI", 'C', 20}, {"CCODCLI", 'C', 6}, {"CDNICIF", 'C', 12}},
       {{"28001", "Casa Pepe", "000001", "B11111111"},
        {"08002", "Bodegas Sol", "000002", "A22222222"}},
       {{"CODIGO", "cCodCli"}});
  ASSERT_TRUE(Area("Clientes").Close());
  Open("FacCliT",
       {{"CDIRCLI", 'C', 30},
        {"CDNICIF", 'C', 12},
        {"NNUMFAC", 'N', 9},
        {"CNOMCLI", 'C', 25},
        {"CCODCLI", 'C', 6}},
       {{"Calle Mayor 1", "", 1, "", "000002"},
        {"Calle Real 2", "X", 2, "Otro", "000009"},  // no such customer: left as it is
        {"", "Z", 3, "Viejo", "000001"}});
  CompanyTable customers(folders_.destination, "Clientes", "CLITAX");
  ASSERT_TRUE(customers.open());
  xb::WorkArea& invoices = Area("FacCliT");
  const PartyTaxData tax_data(invoices, customers, Side::kCustomer,
                              {"CDNICIF", "CNOMCLI", "CDIRCLI", "CPTLCLI"});
  for (invoices.GoTop(); !invoices.Eof(); invoices.Skip()) tax_data(invoices);
  ASSERT_TRUE(invoices.Close());

  const std::string path = Dest("FacCliT.dbf");
  EXPECT_EQ(Texts(path, "CDNICIF"), (std::vector<std::string>{"A22222222", "X", "B11111111"}));
  EXPECT_EQ(Texts(path, "CNOMCLI"), (std::vector<std::string>{"Bodegas Sol", "Otro", "Casa Pepe"}));
  EXPECT_EQ(Texts(path, "CDIRCLI"), (std::vector<std::string>{"Calle Mayor 1", "Calle Real 2", ""}))
      << "a field the customers lack stays";
  EXPECT_EQ(Texts(path, "CCODCLI"), (std::vector<std::string>{"000002", "000009", "000001"}));
  EXPECT_EQ(Numbers(path, "NNUMFAC"), (std::vector<double>{1, 2, 3}));
}

TEST_F(InvoiceRulesTest, EachInvoiceTakesTheLastDueDateOfItsReceipts) {
  Open("RECVTO", {{"NNUMFAC", 'N', 9}, {"DFECVCTO", 'D', 8}, {"CSERIE", 'C', 1}},
       {{7, xb::MakeDate(2012, 5, 30), "A"},
        {7, xb::MakeDate(2012, 7, 30), "A"},
        {7, xb::MakeDate(2012, 6, 30), "A"},
        {7, xb::MakeDate(2013, 1, 1), "B"}},
       {{"NNUMFAC", "cSerie + Str( nNumFac, 9 )"}});
  Open("FacCliT",
       {{"DVTOULTREC", 'D', 8},
        {"NNUMFAC", 'N', 9},
        {"NVENCAPART", 'N', 1},
        {"CSERIE", 'C', 1},
        {"LVACACIREC", 'L', 1}},
       {{Value(), 7, 0, "A", false},
        {xb::MakeDate(2001, 1, 1), 8, 1, "A", false},  // no receipts: an empty date
        {Value(), 7, 0, "B", false}});
  xb::WorkArea& invoices = Area("FacCliT");
  const DueDates due_dates(invoices, "RECVTO", Side::kCustomer);
  for (invoices.GoTop(); !invoices.Eof(); invoices.Skip()) due_dates(invoices);
  ASSERT_TRUE(invoices.Close());

  const std::string path = Dest("FacCliT.dbf");
  const std::vector<Value> due = Column(path, "DVTOULTREC");
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[0].AsDate(), xb::MakeDate(2012, 7, 30));
  EXPECT_EQ(due[1].AsDate(), xb::Date());
  EXPECT_EQ(due[2].AsDate(), xb::MakeDate(2013, 1, 1));
  EXPECT_EQ(Numbers(path, "NVENCAPART"), (std::vector<double>{2, 2, 2}));
  EXPECT_EQ(Numbers(path, "NNUMFAC"), (std::vector<double>{7, 8, 7}));
  EXPECT_EQ(Texts(path, "CSERIE"), (std::vector<std::string>{"A", "A", "B"}));
  const std::vector<Value> apart = Column(path, "LVACACIREC");
  for (const Value& flag : apart) EXPECT_TRUE(flag.IsTrue());
}

// An origin whose receipts came without their index (the .cdx gone, the header's flag cleared or
// still set): the receipts are sought in a temporary index made from the template's tags, the
// rule gives the same dates, and the origin folder is left as it was.
TEST_F(InvoiceRulesTest, ReceiptsWithoutTheirIndexAreSoughtInATemporaryOne) {
  const std::vector<xb::DbfFieldSpec> fields = {
      {"NNUMFAC", 'N', 9}, {"DFECVCTO", 'D', 8}, {"CSERIE", 'C', 1}, {"CCONTADOR", 'C', 2}};
  State().destination_root = xb::FolderOf(folders_.templates);
  Make(Tmpl("Recibos.dbf"), fields, {});
  ASSERT_TRUE(xb::Areas().Use(Tmpl("Recibos.dbf"), true, {.alias = "MODELO", .shared = false}));
  ASSERT_TRUE(
      xb::OrderCreate(xb::Areas().Current(), "cRecibo1", "cSerie + Str( nNumFac, 9 ) + cContador"));
  ASSERT_TRUE(xb::OrderCreate(xb::Areas().Current(), "dRecibo3", "dFecVcto"));
  ASSERT_TRUE(xb::Areas().Current().Close());
  for (const bool flag_left : {false, true}) {
    SCOPED_TRACE(flag_left ? "the flag still set" : "the flag cleared");
    Make(Orig("Recibos.dbf"), fields,
         {{7, xb::MakeDate(2012, 7, 30), "A", "01"},
          {8, xb::MakeDate(2012, 9, 1), "A", "01"},
          {7, xb::MakeDate(2012, 5, 30), "A", "02"},
          {7, xb::MakeDate(2013, 1, 1), "B", "01"}});
    if (flag_left) {
      ASSERT_TRUE(xb::Areas().Use(Orig("Recibos.dbf"), true, {.alias = "R", .shared = false}));
      ASSERT_TRUE(xb::OrderCreate(xb::Areas().Current(), "cRecibo1", "cSerie"));
      ASSERT_TRUE(xb::Areas().Current().Close());
      ASSERT_TRUE(xb::EraseFile(Orig("Recibos.cdx")));
    }
    const std::string origin_bytes = Bytes(Orig("Recibos.dbf"));
    Open("FacCliT", {{"DVTOULTREC", 'D', 8}, {"NNUMFAC", 'N', 9}, {"CSERIE", 'C', 1}},
         {{Value(), 7, "A"}, {Value(), 9, "A"}, {Value(), 7, "B"}});
    {
      CompanyTable receipts(folders_.origin, "Recibos", "RECVTO");
      ASSERT_TRUE(receipts.open());
      EXPECT_EQ(xb::OrderName(receipts.area()), "CRECIBO1");
      xb::WorkArea& invoices = Area("FacCliT");
      const DueDates due_dates(invoices, "RECVTO", Side::kCustomer);
      for (invoices.GoTop(); !invoices.Eof(); invoices.Skip()) due_dates(invoices);
      ASSERT_TRUE(invoices.Close());
    }
    EXPECT_TRUE(boxes_.shown().empty());
    const std::vector<Value> due = Column(Dest("FacCliT.dbf"), "DVTOULTREC");
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].AsDate(), xb::MakeDate(2012, 7, 30));
    EXPECT_EQ(due[1].AsDate(), xb::Date());
    EXPECT_EQ(due[2].AsDate(), xb::MakeDate(2013, 1, 1));
    EXPECT_EQ(Bytes(Orig("Recibos.dbf")), origin_bytes);
    EXPECT_FALSE(xb::FileExists(Orig("Recibos.cdx"))) << "nothing written into the origin";
  }
}

}  // namespace
}  // namespace migration

// The running totals rebuilt from the destination's documents (filled here directly, as the
// document conversion leaves them): stock per article with kits through their components and
// credit notes lowering the sales; the delivery notes' invoice reference; the customers' risk and
// defaulted amounts with credit notes and returned receipts lowering them.
#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "master_test.h"
#include "migration/point_of_sale.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;
using xb::Value;

// The tests write documents straight into the destination tables, run one rebuild and read the
// totals back from the files, so a total is checked as it was stored.
class RunningTotalsTest : public MasterTest {
 protected:
  // Runs before each test, so every rebuild here sees lConConfig set in the shared profile.
  void SetUp() override { State().profile.lConConfig = true; }

  // Sets the field of the table's first record.
  static void SetFirst(const std::string& path, const char* field, const Value& value) {
    // Takes a free area, so that no table already open in another one is replaced.
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(path, {.alias = "SETTING", .shared = false})) << path;
    area.GoTop();
    // After GoTop, end of file means an empty table: there is no first record to set, so the
    // caller must make sure of one.
    ASSERT_FALSE(area.Eof()) << path;
    EXPECT_TRUE(area.FieldPut(area.FieldPos(field), value)) << field;
    // The table was opened unshared, so it has to be released before anything else can open it.
    area.Close();
  }

  // No total expected in these tests is negative, so the -1 given for a value that is not a number
  // cannot pass for a correct total, as 0 could.
  double Of(const std::string& table, const char* key_field, const char* key, const char* field) {
    return ValueWhere(Dest(table), key_field, key, field).NumberOr(-1);
  }
};

// Each kind of document adds a different quantity, and the lines to be left out mostly carry large
// ones, so a wrong total points to the line that caused it.
TEST_F(RunningTotalsTest, StockTotalsAreTheSumsOfTheDocuments) {
  From(Named("ORG-2012"),
       {"Articulo", "Kits", "PedProL", "PedCliL", "AlbProL", "CabProd", "FacProT", "FacProL",
        "AlbCliL", "FacCliT", "FacCliL", "HTicketL", "HistMovi"});
  // Stale totals of the origin, cleared first.
  AddRow(Dest("Articulo.dbf"),
         {{"CREF", Value("ACE001")}, {"NPENDREC", Value(50)}, {"NENTACU", Value(50)}});
  AddRow(Dest("Articulo.dbf"), {{"CREF", Value("VIN001")}});
  AddRow(Dest("Articulo.dbf"), {{"CREF", Value("LOTE01")}, {"LKIT", Value(true)}});
  // SIN001 appears in no document. Its old 99 and 3 must still become 0, which shows that clearing
  // reaches articles no line would touch.
  AddRow(Dest("Articulo.dbf"),
         {{"CREF", Value("SIN001")}, {"NSALACU", Value(99)}, {"NPENDSER", Value(3)}});
  // The kit LOTE01 is two ACE001 and one VIN001.
  AddRow(Dest("Kits.dbf"),
         {{"CREF", Value("LOTE01")}, {"CREFCOMP", Value("ACE001")}, {"NCANTIDAD", Value(2)}});
  // One record per component: selling one LOTE01 has to count as two ACE001 and one VIN001.
  AddRow(Dest("Kits.dbf"),
         {{"CREF", Value("LOTE01")}, {"CREFCOMP", Value("VIN001")}, {"NCANTIDAD", Value(1)}});

  // What is pending is ordered less delivered, and never below zero: VIN001 with 3 ordered and 5
  // delivered must give 0, not -2.
  const auto order_line = [&](const char* table, const char* ref, double ordered,
                              double delivered) {
    AddRow(Dest(table), {{"NNUMPED", Value(1)},
                         {"CREF", Value(ref)},
                         {"NCANPED", Value(ordered)},
                         {"NCANENT", Value(delivered)}});
  };
  order_line("PedProL.dbf", "ACE001", 10, 4);  // 6 pending
  order_line("PedProL.dbf", "VIN001", 5, 5);   // none
  order_line("PedProL.dbf", "VIN001", 3, 5);   // over-delivered: none
  order_line("PedProL.dbf", "", 10, 0);        // no article
  order_line("PedProL.dbf", "XXX999", 10, 0);  // not found
  order_line("PedCliL.dbf", "LOTE01", 3, 1);   // 2 kits: 4 ACE001, 2 VIN001
  order_line("PedCliL.dbf", "ACE001", 1, 0);   // 1 ACE001

  AddRow(Dest("AlbProL.dbf"),
         {{"NNUMALB", Value(1)}, {"CREF", Value("ACE001")}, {"NCANENT", Value(10)}});
  // A kit that is bought stays a kit: these 2 go to LOTE01's own entries and do not become 4
  // ACE001 and 2 VIN001.
  AddRow(Dest("AlbProL.dbf"),
         {{"NNUMALB", Value(1)}, {"CREF", Value("LOTE01")}, {"NCANENT", Value(2)}});
  AddRow(Dest("CabProd.dbf"), {{"NNUMORDEN", Value(1)},
                               {"CREF", Value("VIN001")},
                               {"LCERRADA", Value(true)},
                               {"NCANTIDAD", Value(7)}});
  // LCERRADA is not set on this order, so its 100 must not count; only the closed order's 7 are
  // entries.
  AddRow(Dest("CabProd.dbf"),
         {{"NNUMORDEN", Value(2)}, {"CREF", Value("VIN001")}, {"NCANTIDAD", Value(100)}});

  // The type is held in the heading alone, so a line can be judged only through the heading with
  // its series and number. Every line added below has such a heading.
  const auto invoice = [&](const char* prefix, const char* series, double number, double type) {
    AddRow(Dest(std::string(prefix) + "T.dbf"),
           {{"CSERIE", Value(series)}, {"NNUMFAC", Value(number)}, {"NTIPOFAC", Value(type)}});
  };
  const auto invoice_line = [&](const char* prefix, const char* series, double number,
                                const char* ref, double qty) {
    AddRow(Dest(std::string(prefix) + "L.dbf"), {{"CSERIE", Value(series)},
                                                 {"NNUMFAC", Value(number)},
                                                 {"CREF", Value(ref)},
                                                 {"NCANENT", Value(qty)}});
  };
  invoice("FacPro", "A", 1, 1);
  invoice("FacPro", "R", 1, 1);
  // Type 2 stands for an invoice made from a delivery note, whose goods were already counted with
  // the note.
  invoice("FacPro", "A", 2, 2);
  invoice_line("FacPro", "A", 1, "ACE001", 3);
  // ACE001's entries should come to 16. Counting this line would give 116, and counting the next
  // one 1016.
  invoice_line("FacPro", "R", 1, "ACE001", 100);   // rectifying series: left out
  invoice_line("FacPro", "A", 2, "ACE001", 1000);  // from a delivery note: counted there

  AddRow(Dest("HistMovi.dbf"), {{"CPRODUCTO", Value("ACE001")},
                                {"CMOTIVO", Value("R")},
                                {"LVALORADA", Value(true)},
                                {"CTIPO", Value("E")},
                                {"NCANTIDAD", Value(5)}});
  // A valued regularisation of type "S" is taken off the entries and not added to the sales, hence
  // the - 2 in ACE001's entries.
  AddRow(Dest("HistMovi.dbf"), {{"CPRODUCTO", Value("ACE001")},
                                {"CMOTIVO", Value("R")},
                                {"LVALORADA", Value(true)},
                                {"CTIPO", Value("S")},
                                {"NCANTIDAD", Value(2)}});
  // With LMOVADDEMP in place of LVALORADA, the same type "S" raises the outgoing total by 4 and
  // leaves the entries alone.
  AddRow(Dest("HistMovi.dbf"), {{"CPRODUCTO", Value("VIN001")},
                                {"CMOTIVO", Value("R")},
                                {"LMOVADDEMP", Value(true)},
                                {"CTIPO", Value("S")},
                                {"NCANTIDAD", Value(4)}});
  // The reason is "C" and not "R", so these 50 are left out even though the movement is valued.
  AddRow(Dest("HistMovi.dbf"), {{"CPRODUCTO", Value("VIN001")},
                                {"CMOTIVO", Value("C")},
                                {"LVALORADA", Value(true)},
                                {"CTIPO", Value("E")},
                                {"NCANTIDAD", Value(50)}});
  // Both flags are set, so the movement counts twice over: 1 off VIN001's entries and 1 onto its
  // outgoing total.
  AddRow(Dest("HistMovi.dbf"), {{"CPRODUCTO", Value("VIN001")},
                                {"CMOTIVO", Value("R")},
                                {"LVALORADA", Value(true)},
                                {"LMOVADDEMP", Value(true)},
                                {"CTIPO", Value("S")},
                                {"NCANTIDAD", Value(1)}});

  // Unlike on the purchase side, a delivered kit is spread: 2 LOTE01 are 4 ACE001 and 2 VIN001
  // going out.
  AddRow(Dest("AlbCliL.dbf"),
         {{"NNUMALB", Value(1)}, {"CREF", Value("LOTE01")}, {"NCANENT", Value(2)}});
  AddRow(Dest("AlbCliL.dbf"),
         {{"NNUMALB", Value(1)}, {"CREF", Value("ACE001")}, {"NCANENT", Value(1)}});
  invoice("FacCli", "A", 1, 1);
  // Three series with the same number: "A" adds to the sales, "C" lowers them and "R" is left out.
  // Matching lines by number alone would mix them.
  invoice("FacCli", "C", 1, 1);
  invoice("FacCli", "R", 1, 1);
  invoice("FacCli", "A", 2, 2);
  invoice_line("FacCli", "A", 1, "VIN001", 3);
  invoice_line("FacCli", "A", 1, "LOTE01", 1);
  // Credited quantities are stored as positive numbers; it is the series that turns these 2 into a
  // reduction.
  invoice_line("FacCli", "C", 1, "ACE001", 2);
  // Credit notes spread kits too: this one takes back 2 ACE001 and 1 VIN001.
  invoice_line("FacCli", "C", 1, "LOTE01", 1);
  invoice_line("FacCli", "R", 1, "ACE001", 50);
  // Belongs to the invoice of type 2, so it is left out as on the purchase side. ACE001's outgoing
  // total is 5 and would be 505 with it.
  invoice_line("FacCli", "A", 2, "ACE001", 500);
  AddRow(Dest("HTicketL.dbf"), {{"CSERIE", Value("A")},
                                {"NNUMTICKET", Value(1)},
                                {"CREF", Value("VIN001")},
                                {"NCANT", Value(2)}});
  // Till sales also go through the components: one kit adds 2 ACE001 and 1 VIN001.
  AddRow(Dest("HTicketL.dbf"), {{"CSERIE", Value("A")},
                                {"NNUMTICKET", Value(1)},
                                {"CREF", Value("LOTE01")},
                                {"NCANT", Value(1)}});

  ASSERT_TRUE(RebuildStockTotals(Context()));
  EXPECT_TRUE(SkippedSteps().empty());
  struct Expected {
    const char* ref;
    double pending_in, pending_out, in, out;
  };
  // The sums are left written out so that each term can be traced to a document above. VIN001, for
  // instance, comes to 6 in and 13 out.
  const Expected expected[] = {
      // ACE001: in 10 delivered + 3 invoiced + 5 regularised in - 2 regularised out; out 4 (2 kits
      // delivered) + 1 delivered + 2 (kit invoiced) - 2 credited - 2 (kit credited) + 2 (kit sold
      // at the till).
      {"ACE001", 6, 4 + 1, 10 + 3 + 5 - 2, 4 + 1 + 2 - 2 - 2 + 2},
      // VIN001: in 7 produced - 1 regularised out; out 4 + 1 moved out by the company, 2 (kits
      // delivered), 3 + 1 invoiced, - 1 credited, 2 + 1 at the till.
      {"VIN001", 0, 2, 7 - 1, 4 + 1 + 2 + 3 + 1 - 1 + 2 + 1},
      // The kit itself only receives (purchases are not spread).
      {"LOTE01", 0, 0, 2, 0},
      {"SIN001", 0, 0, 0, 0},
  };
  // Exact comparison is sound here because all quantities are small whole numbers, which a double
  // holds exactly.
  for (const Expected& e : expected) {
    EXPECT_EQ(Of("Articulo.dbf", "CREF", e.ref, "NPENDREC"), e.pending_in) << e.ref;
    EXPECT_EQ(Of("Articulo.dbf", "CREF", e.ref, "NPENDSER"), e.pending_out) << e.ref;
    EXPECT_EQ(Of("Articulo.dbf", "CREF", e.ref, "NENTACU"), e.in) << e.ref;
    EXPECT_EQ(Of("Articulo.dbf", "CREF", e.ref, "NSALACU"), e.out) << e.ref;
  }
}

// Each note tries one way of being named by an invoice: note 1 by a heading, note 2 by a line, and
// note 3 by a heading and a line that must both be ignored.
TEST_F(RunningTotalsTest, DeliveryNotesTakeTheReferenceOfTheirInvoice) {
  From(Named("ORG-2012"), {"AlbCliT", "FacCliT", "FacCliL"});
  for (double number : {1, 2, 3}) {
    // Note 3 starts with a reference already in place, so an unwanted overwrite would show.
    AddRow(Dest("AlbCliT.dbf"),
           {{"NNUMALB", Value(number)}, {"CFACTURA", Value(number == 3 ? "ANTERIOR" : "")}});
  }
  // An invoice of type 2 covers one note, and its heading names it.
  AddRow(Dest("FacCliT.dbf"), {{"CSERIE", Value("A")},
                               {"NNUMFAC", Value(5)},
                               {"NTIPOFAC", Value(2)},
                               {"NNUMALB", Value(1)}});
  // The heading of this type 3 invoice names no note; its lines do.
  AddRow(Dest("FacCliT.dbf"),
         {{"CSERIE", Value("B")}, {"NNUMFAC", Value(123456)}, {"NTIPOFAC", Value(3)}});
  // Type 1 does not come from a note, so the 3 in its heading must not replace "ANTERIOR".
  AddRow(Dest("FacCliT.dbf"), {{"CSERIE", Value("A")},
                               {"NNUMFAC", Value(7)},
                               {"NTIPOFAC", Value(1)},
                               {"NNUMALB", Value(3)}});
  // LCONTROL marks the line that introduces a note's goods, and this is where note 2 finds its
  // invoice.
  AddRow(Dest("FacCliL.dbf"), {{"CSERIE", Value("B")},
                               {"NNUMFAC", Value(123456)},
                               {"LCONTROL", Value(true)},
                               {"NNUMALB", Value(2)}});
  // The same field on a line without LCONTROL is not a reference, so note 3 stays as it was.
  AddRow(Dest("FacCliL.dbf"),
         {{"CSERIE", Value("B")}, {"NNUMFAC", Value(123456)}, {"NNUMALB", Value(3)}});
  ASSERT_TRUE(RebuildInvoiceReferences(Context()));
  // The reference is the series followed by the number right-aligned in nine places: 5 takes eight
  // spaces before it and 123456 takes three.
  EXPECT_EQ(Texts(Dest("AlbCliT.dbf"), "CFACTURA"),
            (std::vector<std::string>{"A        5", "B   123456", "ANTERIOR"}))
      << "series and number of width 9; only heading lines and invoices of one note name a note";
}

TEST_F(RunningTotalsTest, CustomerRiskIsTheSumOfItsOpenDocuments) {
  // The company currency is global to the program, so it is kept here and put back at the end for
  // the tests that follow.
  const Value company_currency = base::CCODDIVEMP();
  base::CCODDIVEMP(Value("EUR"));
  From(Named("ORG-2012"), {"Clientes", "AlbCliT", "AlbCliL", "FacCliT", "FacCliL", "Ivas",
                           "Divisas", "Recibos", "Claves"});
  // Both amounts start at 999, so one that is added to and not cleared first cannot match.
  for (const char* code : {"000001", "000002", "000003"}) {
    AddRow(Dest("Clientes.dbf"),
           {{"CCODCLI", Value(code)}, {"NRIESGOALC", Value(999)}, {"NMOROSOS", Value(999)}});
  }
  AddRow(Dest("Divisas.dbf"),
         {{"CCODDIV", Value("EUR")}, {"NDECRES", Value(2)}, {"LZONAEURO", Value(true)}});
  // The rate is in pesetas per euro, and amounts in this currency have no decimals.
  AddRow(Dest("Divisas.dbf"), {{"CCODDIV", Value("PTS")},
                               {"NDECRES", Value(0)},
                               {"LZONAEURO", Value(true)},
                               {"NTASACONV", Value(166.386)}});
  AddRow(Dest("Ivas.dbf"),
         {{"CTIPOIVA", Value("G")}, {"NPORCIVA", Value(21)}, {"NPORCREC", Value(5.2)}});
  // SetFirst needs a record to write to, and the table may or may not have one already.
  if (Count(Dest("Claves.dbf")) == 0) AddRow(Dest("Claves.dbf"), {});
  SetFirst(Dest("Claves.dbf"), "NDECRES", Value(2));

  // The quantity is fixed at 2, so a note is worth twice its price. Its expected risk leaves VAT
  // out: note 1 counts as 20.00 although its line has 21 in NIVA. These headings set no NTIPOIVA,
  // unlike the invoices below.
  const auto note = [&](double number, const char* customer, const char* currency, bool invoiced,
                        double price) {
    AddRow(Dest("AlbCliT.dbf"), {{"NNUMALB", Value(number)},
                                 {"CCODCLI", Value(customer)},
                                 {"CCODDIV", Value(currency)},
                                 {"LFACTURADO", Value(invoiced)}});
    AddRow(Dest("AlbCliL.dbf"), {{"NNUMALB", Value(number)},
                                 {"NCANENT", Value(2)},
                                 {"NPREUNIT", Value(price)},
                                 {"NIVA", Value(21)}});
  };
  note(1, "000001", "EUR", false, 10);      // 20.00
  note(2, "000001", "EUR", true, 1000);     // invoiced: not at risk
  // 16639 / 166.386 is 100.0024, so the expected 100.00 also requires rounding to the company
  // currency's two decimals.
  note(3, "000002", "PTS", false, 8319.5);  // 16639 pesetas: 100.00 euros
  // A note whose customer is not found must neither fail the rebuild nor end up in another
  // customer's risk.
  note(4, "999999", "EUR", false, 1000);    // no such customer
  // Two equal invoices that differ only in series. Only "C" may lower the risk: counting both
  // would take off 121 and not 60.50.
  for (const char* series : {"C", "A"}) {
    AddRow(Dest("FacCliT.dbf"), {{"CSERIE", Value(series)},
                                 {"NNUMFAC", Value(1)},
                                 {"CCODCLI", Value("000002")},
                                 {"CCODDIV", Value("EUR")},
                                 {"NTIPOIVA", Value(1)}});
    AddRow(Dest("FacCliL.dbf"), {{"CSERIE", Value(series)},
                                 {"NNUMFAC", Value(1)},
                                 {"NCANENT", Value(1)},
                                 {"NPREUNIT", Value(-50)},
                                 {"NIVA", Value(21)}});
  }
  const auto receipt = [&](const char* series, const char* customer, double state, double amount,
                           const char* currency) {
    AddRow(Dest("Recibos.dbf"), {{"CSERIE", Value(series)},
                                 {"NNUMFAC", Value(1)},
                                 {"CCODCLI", Value(customer)},
                                 {"NESTADO", Value(state)},
                                 {"NIMPORTE", Value(amount)},
                                 {"CCODDIV", Value(currency)}});
  };
  // State 1 is open and counts as risk only. With 20 from the note, 30 here, 25 returned and 10
  // credited, customer 000001 comes to 65.
  receipt("A", "000001", 1, 30, "EUR");
  receipt("A", "000001", 2, 40, "EUR");  // paid
  receipt("A", "000001", 3, 25, "EUR");  // returned: also defaulted
  receipt("C", "000001", 3, 10, "EUR");  // a credit's returned receipt lowers both
  // The third decimal checks the rounding: 12.345 has to be stored as 12.35.
  receipt("A", "000003", 1, 12.345, "EUR");
  // State 0 counts as open too, and the amount is converted: 1663.86 / 166.386 is 10.
  receipt("A", "000002", 0, 1663.86, "PTS");  // 10.00 euros

  struct Expected {
    const char* code;
    double risk, defaulted;
  };
  // With the credit notes of series "C" (origins without Fonts), then without them.
  for (const bool fonts : {false, true}) {
    State().profile.lFontsOrigen = fonts;
    ASSERT_TRUE(RebuildCustomerRisk(Context()));
    // Only the credit invoice depends on the flag. The returned receipt of series "C" lowers
    // customer 000001 by 10 in both passes.
    const double credit = fonts ? 0 : -60.5;  // -50 and its 21 % VAT
    const Expected expected[] = {{"000001", 20 + 30 + 25 - 10, 25 - 10},
                                 {"000002", 100 + credit + 10, 0},
                                 {"000003", 12.35, 0}};
    for (const Expected& e : expected) {
      // The tolerance covers binary fractions only; it is far below a cent, so an amount left
      // unrounded still fails.
      EXPECT_NEAR(Of("Clientes.dbf", "CCODCLI", e.code, "NRIESGOALC"), e.risk, 1e-9)
          << e.code << " fonts " << fonts;
      EXPECT_NEAR(Of("Clientes.dbf", "CCODCLI", e.code, "NMOROSOS"), e.defaulted, 1e-9) << e.code;
    }
  }
  EXPECT_TRUE(SkippedSteps().empty());
  base::CCODDIVEMP(company_currency.IsNil() ? Value("") : company_currency);
}

}  // namespace
}  // namespace migration

// Stock dates of document lines, document totals computed by hand, the printer definitions and
// the 2005 rectification patch, on small fixtures.
#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "migration/document_totals.h"
#include "migration/index_data.h"
#include "migration/origin_tables.h"
#include "migration/printer_definitions.h"
#include "migration/rectification_patch.h"
#include "migration/stock_dates.h"
#include "migration_test.h"
#include "xbase/number_functions.h"

namespace migration {
namespace {

using testing::MigrationTest;

// Days are told apart only by their offset, so an expected date names the fixture row it came
// from.
xb::Date Day(int n) { return xb::Date::FromDayNumber(2455000 + n); }

// Builds the key as the index expressions do, with the number right-aligned: Key("A", 2, 9) is
// "A", eight blanks and "2". Customers use width 9 and suppliers 7, and a key of the wrong width
// would match nothing.
std::string Key(const char* series, int number, int width) {
  return series + xb::Str(number, width);
}

class DocumentsTest : public MigrationTest {
 protected:
  // InvoiceTotals switches a company parameter that outlives the test; resetting it here also
  // covers a test that stops at a failed assertion.
  ~DocumentsTest() override { base::ResetParameters(); }

  static std::vector<xb::Date> Dates(const std::string& path) {
    std::vector<xb::Date> dates;
    for (const xb::Value& v : Column(path, "DFECSTOCK")) dates.push_back(v.AsDate());
    return dates;
  }
};

// Each invoice takes another path to its date: A 1 its own date, A 2 the delivery note in NNUMALB,
// A 3 the headings among its lines, C 4 its own date again, and R 5 the dates of the invoices it
// rectifies. Every line starts at the old date, so an untouched line can be told from one that was
// written.
TEST_F(DocumentsTest, StockDatesOfCustomerInvoiceLines) {
  const xb::Date old = Day(0);
  Open("FacCliT",
       {{"CSERIE", 'C', 1},
        {"NNUMFAC", 'N', 9},
        {"NTIPOFAC", 'N', 1},
        {"DFECFAC", 'D', 8},
        {"NNUMALB", 'N', 9},
        {"CNUMFACREC", 'C', 11}},
       {{"A", 1, 1, Day(1), 0, ""},
        {"A", 2, 2, Day(2), 7, ""},
        {"A", 3, 3, Day(3), 0, ""},
        {"C", 4, 1, Day(5), 0, ""},
        {"R", 5, 1, Day(6), 0, "A/        1"}},
       {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"}});
  const std::vector<xb::DbfFieldSpec> lines = {
      {"CSERIE", 'C', 1},    {"NNUMFAC", 'N', 9}, {"CREF", 'C', 10},    {"LCONTROL", 'L', 1},
      {"LCONTROL2", 'L', 1}, {"DFECALB", 'D', 8}, {"DFECSTOCK", 'D', 8}};
  Open("FacCliL", lines,
       {{"A", 1, "R1", false, false, nullptr, old},   // 1: the invoice date
        {"A", 1, "", false, false, nullptr, old},     // 2: no reference: unchanged
        {"A", 1, "R2", false, true, nullptr, old},    // 3: LCONTROL2: unchanged
        {"A", 2, "R3", false, false, nullptr, old},   // 4: the delivery note's date
        {"A", 3, "R4", false, false, nullptr, old},   // 5: before any heading: no date yet
        {"A", 3, "", true, false, Day(10), old},      // 6: heading line of a delivered note
        {"A", 3, "R5", false, false, nullptr, old},   // 7: that note's date
        {"A", 3, "", true, false, Day(11), old},      // 8: the next note
        {"A", 3, "R6", false, false, nullptr, old},   // 9
        {"C", 4, "R7", false, false, nullptr, old},   // 10: series C: the invoice date
        {"R", 5, "R8", false, false, nullptr, old},   // 11: rectifying: A1's line dates, then
        {"R", 5, "R9", false, false, nullptr, old},   // 12: C4's (named by the rectification)
        {"R", 5, "RA", false, false, nullptr, old}},  // 13: the list is used up: unchanged
       {{"nFacClL1", "cSerie + Str( nNumFac, 9 )"}});
  Open("AlbCliT", {{"NNUMALB", 'N', 9}, {"DFECALB", 'D', 8}}, {{7, Day(4)}},
       {{"nAlbClT1", "nNumAlb"}});
  // Only the first row belongs to R 5. The second, of R 9, must not add the dates of A 2 to its
  // list.
  Open("FacRec", {{"CFACREC", 'C', 10}, {"CABONO", 'C', 10}},
       {{Key("R", 5, 9), Key("C", 4, 9)}, {Key("R", 9, 9), Key("A", 2, 9)}});

  // The tables are named by alias, so they must already be open with their index tags.
  ACTDFECSTOCK({.customers = true,
                .headers = "FacCliT",
                .lines = "FacCliL",
                .delivery_notes = "AlbCliT",
                .rectifications = "FacRec"});
  xb::Areas().CloseAll();
  const std::vector<xb::Date> expected = {Day(1), old,     old,    Day(4), xb::Date(), old, Day(10),
                                          old,    Day(11), Day(5), Day(1), Day(5),     old};
  EXPECT_EQ(Dates(Dest("FacCliL.dbf")), expected);
}

TEST_F(DocumentsTest, StockDatesOfDeliveryNotesAndTickets) {
  Open("AlbProT", {{"NNUMALB", 'N', 7}, {"DFECALB", 'D', 8}}, {{1, Day(1)}, {2, Day(2)}},
       {{"nAlbPrT1", "nNumAlb"}});
  // The lines are not in the order of their headers, so a date can only come from a search by
  // number. The first has no reference and is still dated, unlike an invoice line.
  Open("AlbProL", {{"NNUMALB", 'N', 7}, {"CREF", 'C', 5}, {"DFECSTOCK", 'D', 8}},
       {{2, "", nullptr}, {1, "X", nullptr}, {2, "Y", nullptr}}, {{"nAlbPrL1", "nNumAlb"}});
  ACTDFECSTOCK({.customers = false, .headers = "AlbProT", .lines = "AlbProL"});

  Open("TicketT", {{"CSERIE", 'C', 1}, {"NNUMTICKET", 'N', 9}, {"DFECHA", 'D', 8}},
       {{"A", 1, Day(7)}, {"B", 1, Day(8)}}, {{"nTickT1", "cSerie + Str( nNumTicket, 9 )"}});
  // Both tickets have number 1 and differ only in series, so a search that ignored the series
  // would give both lines the same date. These lines have no CREF field at all.
  Open("TicketL", {{"CSERIE", 'C', 1}, {"NNUMTICKET", 'N', 9}, {"DFECSTOCK", 'D', 8}},
       {{"B", 1, nullptr}, {"A", 1, nullptr}}, {{"nTickL1", "cSerie + Str( nNumTicket, 9 )"}});
  ACTDFECSTOCK({.headers = "TicketT", .lines = "TicketL"});
  xb::Areas().CloseAll();
  EXPECT_EQ(Dates(Dest("AlbProL.dbf")), (std::vector<xb::Date>{Day(2), Day(1), Day(2)}))
      << "every line of a delivery note, with or without a reference";
  EXPECT_EQ(Dates(Dest("TicketL.dbf")), (std::vector<xb::Date>{Day(8), Day(7)}));
}

// ACTIVAS adds a base to the slot of its rate, or takes a new slot and looks up the surcharge in
// Ivas, which must be open. The first three rates end in ascending order whatever order they came
// in; the two bases at 21 add up to 11.5.
TEST_F(DocumentsTest, VatSlotsSortedWithTheirSurcharges) {
  Open("Ivas", {{"CTIPOIVA", 'C', 1}, {"NPORCIVA", 'N', 6, 2}, {"NPORCREC", 'N', 6, 2}},
       {{"G", 21.0, 5.2}, {"R", 10.0, 1.4}, {"S", 4.0, 0.5}});
  VatTable table;
  ACTIVAS(21, 10, table);
  ACTIVAS(4, 5, table);
  ACTIVAS(10, 1, table);
  ACTIVAS(21, 1.5, table);
  // The rate 7 stays last although it is below 10, and its surcharge is 0 because Ivas has no such
  // rate.
  ACTIVAS(7, 2, table);  // a fourth rate: the fourth slot
  const double rates[] = {4, 10, 21, 7}, bases[] = {5, 1, 11.5, 2},
               surcharges[] = {0.5, 1.4, 5.2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(table[i].used) << i;
    EXPECT_EQ(table[i].rate, rates[i]) << i;
    EXPECT_DOUBLE_EQ(table[i].base, bases[i]) << i;
    EXPECT_DOUBLE_EQ(table[i].surcharge, surcharges[i]) << i;
  }
  INIIVAS(table);
  EXPECT_FALSE(table[0].used || table[3].used);
}

TEST_F(DocumentsTest, DeliveryNoteTotal) {
  Open("AlbCliT",
       {{"NNUMALB", 'N', 9}, {"NDTOESP", 'N', 6, 2}, {"NDPP", 'N', 6, 2}, {"NPORTES", 'N', 10, 2}},
       {{1, 5.0, 2.0, 3.0}, {2, 0.0, 0.0, 0.0}}, {{"nAlbClT1", "nNumAlb"}});
  // A line of note 2 lies between the two of note 1, so the total must follow the key and not just
  // read on from the first line found.
  Open(
      "AlbCliL",
      {{"NNUMALB", 'N', 9}, {"NCANENT", 'N', 10, 3}, {"NPREUNIT", 'N', 12, 4}, {"NDTO", 'N', 6, 2}},
      {{1, 2.0, 10.555, 0.0}, {2, 1.0, 100.0, 0.0}, {1, 1.0, 9.99, 50.0}},
      {{"nAlbClL1", "nNumAlb"}});
  // NTOTALB totals the note on which the header table stands. Both discounts are applied before
  // rounding: 26.11 x 0.95 = 24.8045, x 0.98 = 24.3084. Rounding to 24.80 in between would give
  // 24.30 and a total one cent lower.
  Area("AlbCliT").GoTo(1);
  // 21.11 + 5.00 (4.995 rounded half away from zero) = 26.11; x 0.95 x 0.98 = 24.31; + 3.
  EXPECT_DOUBLE_EQ(NTOTALB(2), 27.31);
  Area("AlbCliT").GoTo(2);
  EXPECT_DOUBLE_EQ(NTOTALB(2), 100);
}

TEST_F(DocumentsTest, InvoiceTotals) {
  Open("Ivas", {{"CTIPOIVA", 'C', 1}, {"NPORCIVA", 'N', 6, 2}, {"NPORCREC", 'N', 6, 2}},
       {{"G", 21.0, 5.2}, {"R", 10.0, 1.4}, {"S", 4.0, 0.5}});
  // The two headers differ in what selects the calculation: NTIPOIVA 1 charges VAT slot by slot
  // and 2 charges the header's NPORCIVA on the whole net; NTRECFIN 1 takes the financing on the
  // bases and 2 on the total; LRECARGO adds the surcharge.
  Open("FacCliT",
       {{"CSERIE", 'C', 1},
        {"NNUMFAC", 'N', 9},
        {"NDTOESP", 'N', 6, 2},
        {"NDPP", 'N', 6, 2},
        {"NPORTES", 'N', 10, 2},
        {"NIVAPORTES", 'N', 6, 2},
        {"NTIPOIVA", 'N', 1},
        {"LRECARGO", 'L', 1},
        {"NPORCIVA", 'N', 6, 2},
        {"NIRPF", 'N', 6, 2},
        {"NRECFINANC", 'N', 6, 2},
        {"NTRECFIN", 'N', 1}},
       {{"A", 1, 10.0, 0.0, 10.0, 21.0, 1, true, 0.0, 15.0, 2.0, 1},
        {"C", 2, 0.0, 0.0, 10.0, 4.0, 2, false, 21.0, 1.0, 1.0, 2}},
       {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"}});
  // The last line of A 1 is an advanced payment (LSUPLIDOS): its 7 joins the total after VAT and
  // stays out of the discount, VAT and IRPF bases, though it carries a rate of 21. The line of C 2
  // lies among those of A 1 and must not be added to them.
  Open("FacCliL",
       {{"CSERIE", 'C', 1},
        {"NNUMFAC", 'N', 9},
        {"NCANENT", 'N', 10, 3},
        {"NPREUNIT", 'N', 12, 4},
        {"NDTO", 'N', 6, 2},
        {"NIVA", 'N', 6, 2},
        {"LSUPLIDOS", 'L', 1}},
       {{"A", 1, 2.0, 10.0, 0.0, 21.0, false},
        {"A", 1, 1.0, 33.333, 10.0, 10.0, false},
        {"C", 2, 1.0, 100.0, 0.0, 21.0, false},
        {"A", 1, 3.0, 5.0, 0.0, 21.0, false},
        {"A", 1, 1.0, 7.0, 0.0, 21.0, true}},
       {{"nFacClL1", "cSerie + Str( nNumFac, 9 )"}});
  // A1: slots 21% 35 and 10% 30.00 (29.9997); less 10%: 31.50 and 27.00; carriage 10 at 21%:
  // 41.50. VAT 8.72 (8.715) + 2.70, surcharge 2.16 (2.158) + 0.38 (0.378): 68.50 + 11.42 + 2.54
  // + 7 advanced = 89.46; IRPF 15% of the bases 10.28 (10.275): 79.18; financing 2% of the bases
  // 1.37: 80.55.
  Area("FacCliT").GoTo(1);
  EXPECT_DOUBLE_EQ(NTOTFAC(2), 80.55);
  // C2: 100 at 21%, carriage -10 at 4% in the fourth slot; VAT kind 2: 21% of 90 = 18.90:
  // 108.90; IRPF 1% of the total (LIRPFAGR) 1.09: 107.81; financing 1% of the total 1.08: 108.89.
  base::SwapParameter("LIRPFAGR", true);
  // The parameter is switched on only after A 1 is totalled, because it moves the IRPF from the
  // bases to the total: 1% of 108.90 is 1.09, where 1% of the bases would be 0.90.
  Area("FacCliT").GoTo(2);
  EXPECT_DOUBLE_EQ(NTOTFAC(2), 108.89);
}

TEST_F(DocumentsTest, PrinterDefinitionsRecreatedOrCopied) {
  State().origin_root = folder_ / "Vieja";
  State().destination_root = folder_ / "Nueva";
  ASSERT_TRUE(xb::MakeFolders(folder_ / "Vieja\\Dbf"));
  ASSERT_TRUE(xb::MakeFolders(folder_ / "Nueva\\Dbf"));
  // In the OEM code page \x82 is é, which must arrive as \xe9 in the destination. COBSOLETO is a
  // field that the checked positions of the new structure do not include.
  Make(folder_ / "Vieja\\Dbf\\GESPRN01.DBF",
       {{"CNOMBRE", 'C', 30}, {"NHEIGHT1", 'N', 4}, {"COBSOLETO", 'C', 5}},
       {{"Oficina", 12}, {"Almac\x82n", 10}});
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "Vieja\\Dbf\\GESVEN01.TXT", "ventana\r\n"));
  State().origin_level = 7;  // an OEM origin: its texts are converted as they are read

  // With true the table is created with the new structure and its records are carried over; with
  // false the file is copied as it is.
  EXPECT_TRUE(ACTUALIZAPRINTER("GESPRN01.DBF", true));
  EXPECT_TRUE(ACTUALIZAPRINTER("GESVEN01.TXT", false));

  const std::string printers = folder_ / "Nueva\\Dbf\\GESPRN01.DBF";
  // The table is opened directly to see its structure, and closed again before its columns are
  // read by path.
  ASSERT_TRUE(xb::Areas().Area(1).Use(printers, {.shared = true, .read_only = true}));
  const std::vector<xb::DbfFieldSpec> structure = xb::Areas().Area(1).Struct();
  xb::Areas().CloseAll();
  // Positions count from 0 here, so structure[43] is the last of the 44 fields.
  ASSERT_EQ(structure.size(), 44u);
  EXPECT_EQ(structure[5].name, "CFACENAME1");
  EXPECT_EQ(structure[40].name, "NPITCHFTM3");
  EXPECT_EQ(structure[41].name, "NSALTOLMM");
  EXPECT_EQ(structure[41].decimals, 1);
  EXPECT_EQ(structure[43].name, "NCODIMPRES");
  EXPECT_EQ(Texts(printers, "CNOMBRE"), (std::vector<std::string>{"Oficina", "Almac\xe9n"}));
  EXPECT_EQ(Numbers(printers, "NHEIGHT1"), (std::vector<double>{12, 10}));
  EXPECT_EQ(Bytes(folder_ / "Nueva\\Dbf\\GESVEN01.TXT"), "ventana\r\n");

  // A missing origin leaves the destination's table as it was.
  const std::string before = Bytes(printers);
  // Neither kind of file may be created when its origin is missing; each failure adds one skipped
  // step and one box.
  EXPECT_FALSE(ACTUALIZAPRINTER("GESPRN02.DBF", true));
  EXPECT_FALSE(xb::FileExists(folder_ / "Nueva\\Dbf\\GESPRN02.DBF"));
  EXPECT_FALSE(ACTUALIZAPRINTER("GESVEN02.TXT", false));
  ASSERT_EQ(SkippedSteps().size(), 2u);
  EXPECT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(Bytes(printers), before);

  // A value that does not convert exactly: the table is said once, listed and left empty.
  Make(folder_ / "Vieja\\Dbf\\GESPRN03.DBF", {{"CNOMBRE", 'C', 30}, {"NHEIGHT1", 'C', 4}},
       {{"Oficina", "12"}, {"Taller", "12AB"}});
  // The origin holds NHEIGHT1 as text. "12" reads as a number but "12AB" does not, and that one
  // value empties the whole table, the good first record included. The counts go on from the two
  // failures above.
  EXPECT_FALSE(ACTUALIZAPRINTER("GESPRN03.DBF", true));
  ASSERT_EQ(SkippedSteps().size(), 3u);
  ASSERT_EQ(boxes_.shown().size(), 3u);
  EXPECT_NE(boxes_.shown().back().text.find(
                "el campo NHEIGHT1 del registro 2 guarda \"12AB\", que no es un número"),
            std::string::npos)
      << boxes_.shown().back().text;
  EXPECT_EQ(Texts(folder_ / "Nueva\\Dbf\\GESPRN03.DBF", "CNOMBRE"), std::vector<std::string>{});
}

TEST_F(DocumentsTest, RectificationPatchOf2005) {
  // Rows pair a rectifying invoice (CFACREC) with the one it corrects (CABONO). A 10 is named
  // twice, by R 1 and R 2, and the first one stands; the row of series C has no R number of its
  // own.
  Make(Dest("FacRec.dbf"), {{"CFACREC", 'C', 10}, {"CABONO", 'C', 10}},
       {{Key("R", 1, 9), Key("A", 10, 9)},
        {Key("C", 5, 9), Key("A", 11, 9)},
        {Key("R", 2, 9), Key("A", 10, 9)},
        {Key("R", 3, 9), Key("A", 12, 9)}});
  Open("FacCliT", {{"CSERIE", 'C', 1}, {"NNUMFAC", 'N', 9}, {"CNUMFACREC", 'C', 11}},
       {{"A", 10, ""}, {"A", 11, ""}, {"A", 12, ""}, {"A", 13, ""}},
       {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"}});
  // The supplier tables follow the same rules with numbers of width 7, so their keys have 8
  // characters and CNUMFACREC, with its slash, has 9. Here the row to be replaced is of series X.
  Make(Dest("FacRecP.dbf"), {{"CFACREC", 'C', 8}, {"CABONO", 'C', 8}},
       {{Key("R", 3, 7), Key("A", 20, 7)}, {Key("X", 9, 7), Key("B", 21, 7)}});
  Open("FacProT", {{"CSERIE", 'C', 1}, {"NNUMFAC", 'N', 7}, {"CNUMFACREC", 'C', 9}},
       {{"A", 20, ""}, {"B", 21, ""}}, {{"nFacPrT1", "cSerie + Str( nNumFac, 7 )"}});
  // The patch is given a folder and not open tables, so the fixtures are closed first.
  xb::Areas().CloseAll();

  EXPECT_TRUE(PARCHE2005R01(folders_.destination));

  EXPECT_EQ(Texts(Dest("FacRec.dbf"), "CFACREC"),
            (std::vector<std::string>{Key("R", 1, 9), Key("R", 1, 9), Key("R", 3, 9)}))
      << "the C row takes the row before it; the second credit of A 10 is gone";
  // Each corrected invoice gets the number from its patched row, written with a slash after the
  // series: A 11 now names R 1 and no longer C 5. A 13 has no row and stays empty.
  EXPECT_EQ(Texts(Dest("FacCliT.dbf"), "CNUMFACREC"),
            (std::vector<std::string>{"R/        1", "R/        1", "R/        3", ""}));
  EXPECT_EQ(Texts(Dest("FacRecP.dbf"), "CFACREC"),
            (std::vector<std::string>{Key("R", 3, 7), Key("R", 3, 7)}));
  EXPECT_EQ(Texts(Dest("FacProT.dbf"), "CNUMFACREC"),
            (std::vector<std::string>{"R/      3", "R/      3"}));
  EXPECT_TRUE(SkippedSteps().empty());
}

}  // namespace
}  // namespace migration

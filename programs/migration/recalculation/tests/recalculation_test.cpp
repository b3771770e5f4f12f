// The recalculation of a built destination company filled with documents whose totals are blank:
// afterwards every header holds its totals (the hand-worked ones checked one by one), its
// breakdown rows add up to it, credit notes are negated and rectifying invoices carry their
// differences.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/company_parameters.h"
#include "base/currencies.h"
#include "base/parameter_accessors.h"
#include "base/record_arrays.h"
#include "document_types.h"
#include "recalculation_fixture.h"
#include "migration/document_recalculation.h"
#include "migration/progress.h"
#include "migration/recalculation.h"
#include "schema/catalogue.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/number_functions.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using namespace recalculation_testing;

TEST_F(RecalculationTest, EveryDocumentGetsItsTotalsAndBreakdown) {
  // A credit note of 100.00 at 16 %, and the rectifying invoice R/12 asked to carry its
  // difference with A/7 (linked in FacRecD).
  Append("FacCliT", {{{"CSERIE", xb::Value("C")},
                      {"NNUMFAC", xb::Value(1)},
                      {"CCODCLI", xb::Value("000001")},
                      {"CCODDIV", xb::Value("EUR")},
                      {"NTIPOFAC", xb::Value(2)}}});
  Append("FacCliL", {{{"CSERIE", xb::Value("C")},
                      {"NNUMFAC", xb::Value(1)},
                      {"CREF", xb::Value("VIN001")},
                      {"NPREUNIT", xb::Value(100.0)},
                      {"NCANENT", xb::Value(1)},
                      {"NIVA", xb::Value(16)}}});
  Change("FacCliT", "LGETLINREC", xb::Value(true), [](xb::WorkArea& a) {
    return xb::AllTrim(a.FieldGet(a.FieldPos("CSERIE")).TextOr()) == "R";
  });
  MakeCompanyCurrent();
  for (const Row& header : Rows("FacCliT"))
    ASSERT_EQ(N(header, "NTOTNETO"), 0) << "totals start blank";

  RECALCULARDOCUMENTOS(company_, nullptr, true);
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(ClampedDocumentsNotice(), "");

  const std::vector<Row> invoices = Rows("FacCliT");
  const std::vector<Row> breakdown = Rows("FacCliB");
  // D7: 50.00 at 16 %, 20.00 at 7 %, 10.00 at 4 %, 2 % special discount.
  const Row& d7 = Find(invoices, "NNUMFAC", 7, "A");
  EXPECT_DOUBLE_EQ(N(d7, "NTOTBRUTO"), 80);
  EXPECT_DOUBLE_EQ(N(d7, "NTOTNETO"), 78.4);
  EXPECT_DOUBLE_EQ(N(d7, "NTOTALIVA"), 9.6);
  EXPECT_DOUBLE_EQ(N(d7, "NTOTFAC"), 88);
  EXPECT_DOUBLE_EQ(N(d7, "NBASEESP"), 78.4);
  EXPECT_DOUBLE_EQ(N(d7, "NTOTFACD"), 88);  // an ordinary invoice's copy
  EXPECT_EQ(RowsOf(breakdown, "NNUMFAC", 7, "A").size(), 3u);
  // D8: carriage 20.00 at 4 %, a rate no line has: 80.00 + 20.00 at 16 % and 7 %, 20.00 at 4 %.
  const Row& d8 = Find(invoices, "NNUMFAC", 8, "A");
  EXPECT_DOUBLE_EQ(N(d8, "NTOTBRUTO"), 100);
  EXPECT_DOUBLE_EQ(N(d8, "NTOTNETO"), 120);
  EXPECT_DOUBLE_EQ(N(d8, "NTOTALIVA"), 15);  // 12.80 + 1.40 + 0.80
  // D9: prices with VAT: 34.80 / 1.16 and 10.70 / 1.07.
  const Row& d9 = Find(invoices, "NNUMFAC", 9, "A");
  EXPECT_DOUBLE_EQ(N(d9, "NTOTNETO"), 40);
  EXPECT_DOUBLE_EQ(N(d9, "NTOTFAC"), 45.5);
  // D18: no lines, zero totals and no rows.
  EXPECT_DOUBLE_EQ(N(Find(invoices, "NNUMFAC", 18, "A"), "NTOTFAC"), 0);
  EXPECT_TRUE(RowsOf(breakdown, "NNUMFAC", 18, "A").empty());
  // D20: pesetas round to units: 3 x 1248 = 3744 for a customer without VAT (kind 4).
  EXPECT_DOUBLE_EQ(N(Find(invoices, "NNUMFAC", 20, "A"), "NTOTFAC"), 3744);

  // The credit note: everything negated, its breakdown row too.
  const Row& credit = Find(invoices, "NNUMFAC", 1, "C");
  EXPECT_DOUBLE_EQ(N(credit, "NTOTNETO"), -100);
  EXPECT_DOUBLE_EQ(N(credit, "NTOTALIVA"), -16);
  EXPECT_DOUBLE_EQ(N(credit, "NTOTFAC"), -116);
  EXPECT_DOUBLE_EQ(N(credit, "NTOTFACD"), -116);
  const std::vector<Row> credit_rows = RowsOf(breakdown, "NNUMFAC", 1, "C");
  ASSERT_EQ(credit_rows.size(), 1u);
  EXPECT_DOUBLE_EQ(N(credit_rows[0], "NBASE"), -100);
  EXPECT_DOUBLE_EQ(N(credit_rows[0], "NIMPIVA"), -16);
  EXPECT_DOUBLE_EQ(N(credit_rows[0], "NIVA"), 16);
  const std::vector<Row> credit_lines = RowsOf(Rows("FacCliL"), "NNUMFAC", 1, "C");
  ASSERT_EQ(credit_lines.size(), 1u);
  EXPECT_DOUBLE_EQ(N(credit_lines[0], "NTOTLINEA"), -100);

  // R/12 (-10.00 at 16 %) less A/7 as recalculated: net -88.40, VAT -11.20, total -99.60.
  const Row& r12 = Find(invoices, "NNUMFAC", 12, "R");
  EXPECT_DOUBLE_EQ(N(r12, "NTOTNETO"), -10);
  EXPECT_DOUBLE_EQ(N(r12, "NTOTFAC"), -11.6);
  EXPECT_DOUBLE_EQ(N(r12, "NTOTNETOD"), -88.4);
  EXPECT_DOUBLE_EQ(N(r12, "NTOTALIVAD"), -11.2);
  EXPECT_DOUBLE_EQ(N(r12, "NTOTFACD"), -99.6);
  std::map<double, std::pair<double, double>> r12_rows;  // rate -> {base, base difference}
  for (const Row& row : RowsOf(breakdown, "NNUMFAC", 12, "R")) {
    r12_rows[N(row, "NIVA")] = {N(row, "NBASE"), N(row, "NBASED")};
  }
  ASSERT_EQ(r12_rows.size(), 3u);
  EXPECT_DOUBLE_EQ(r12_rows[16].first, -10);
  EXPECT_DOUBLE_EQ(r12_rows[16].second, -59);
  EXPECT_DOUBLE_EQ(r12_rows[7].first, 0);
  EXPECT_DOUBLE_EQ(r12_rows[7].second, -19.6);
  EXPECT_DOUBLE_EQ(r12_rows[4].second, -9.8);

  // Supplier order D1: 290.00 less 5 % = 275.50, 68.10 less 3.00 = 65.10, carriage 10.00; no
  // breakdown for it. Delivery note D2: the same lines, carriage 6.00.
  EXPECT_DOUBLE_EQ(N(Find(Rows("PedProT"), "NNUMPED", 1), "NTOTPED"), 350.6);
  EXPECT_DOUBLE_EQ(N(Find(Rows("AlbProT"), "NNUMALB", 1), "NTOTALB"), 346.6);
  // Supplier invoice D3: 290.00 at 7 % and 66.06 at 16 % in the header's slots.
  const std::vector<Row> supplier_invoices = Rows("FacProT");
  const Row& d3 = Find(supplier_invoices, "NNUMFAC", 1, "A");
  EXPECT_DOUBLE_EQ(N(d3, "NTOTNETO"), 356.06);
  EXPECT_DOUBLE_EQ(N(d3, "NBASE1"), 290);
  EXPECT_DOUBLE_EQ(N(d3, "NIVA1"), 7);
  EXPECT_DOUBLE_EQ(N(d3, "NBASE2"), 66.06);
  EXPECT_DOUBLE_EQ(N(d3, "NBASEBRUD2"), 66.06);
  EXPECT_DOUBLE_EQ(N(d3, "NTOTALIVA"), 30.87);
  // D3b is subject to the passive rule: no VAT.
  EXPECT_DOUBLE_EQ(N(Find(Rows("FacProT"), "NNUMFAC", 2, "A"), "NTOTALIVA"), 0);
  // The open ticket D16 (5 % off, stored 11.82) and the one with a 100 % discount.
  const std::vector<Row> tickets = Rows("TicketT");
  const Row& d16 = Find(tickets, "NNUMTICKET", 1, "T");
  EXPECT_DOUBLE_EQ(N(d16, "NTOTNETO"), 10.53);
  EXPECT_DOUBLE_EQ(N(d16, "NTOTALIVA"), 1.29);
  EXPECT_DOUBLE_EQ(N(d16, "NTOTBRUTO"), 11.08);
  EXPECT_DOUBLE_EQ(N(Find(tickets, "NNUMTICKET", 2, "T"), "NTOTNETO"), 0);
  // The closed ticket D17: a line of 7.50 for which the till charged 8.70: 7.50 + 1.20.
  const std::vector<Row> closed = Rows("HTicketT");
  const Row& d17 = Find(closed, "NNUMTICKET", 3, "T");
  EXPECT_DOUBLE_EQ(N(d17, "NTOTNETO"), 7.5);
  EXPECT_DOUBLE_EQ(N(d17, "NTOTALIVA"), 1.2);

  // Every header is marked calculated, and its breakdown rows add up to it.
  struct Breakdown {
    const char* header;
    const char* rows;
    const char* number;
    bool series;
  };
  for (const Breakdown& b : std::vector<Breakdown>{{"FacCliT", "FacCliB", "NNUMFAC", true},
                                                   {"FacProT", "FacProB", "NNUMFAC", true},
                                                   {"PreCliT", "PreCliB", "NNUMPRE", false},
                                                   {"PedCliT", "PedCliB", "NNUMPED", false},
                                                   {"AlbCliT", "AlbCliB", "NNUMALB", false},
                                                   {"TicketT", "TicketB", "NNUMTICKET", true},
                                                   {"HTicketT", "HTicketB", "NNUMTICKET", true}}) {
    const std::vector<Row> rows = Rows(b.rows);
    const std::vector<Row> headers = Rows(b.header);
    ASSERT_FALSE(headers.empty()) << b.header;
    for (const Row& header : headers) {
      const std::string series = b.series ? T(header, "CSERIE") : "";
      const double number = N(header, b.number);
      SCOPED_TRACE(std::string(b.header) + " " + series + "/" + std::to_string(number));
      EXPECT_TRUE(L(header, "LCALCULA"));
      double base = 0, vat = 0, surcharge = 0;
      for (const Row& row : RowsOf(rows, b.number, number, series)) {
        base += N(row, "NBASE");
        vat += N(row, "NIMPIVA");
        surcharge += N(row, "NIMPREC");
      }
      EXPECT_DOUBLE_EQ(xb::Round(base, 2), N(header, "NTOTNETO"));
      // A customer of VAT kind 2 pays VAT on the whole, which no rate's row holds.
      if (T(header, "CCODCLI") != "000002") {
        EXPECT_DOUBLE_EQ(xb::Round(vat, 2), N(header, "NTOTALIVA"));
      }
      if (std::string(b.header) != "TicketT" && std::string(b.header) != "HTicketT") {
        EXPECT_DOUBLE_EQ(xb::Round(surcharge, 2), N(header, "NTOTALREC"));
      }
    }
  }
  for (const char* table : {"PedProT", "AlbProT"}) {
    for (const Row& header : Rows(table)) EXPECT_TRUE(L(header, "LCALCULA")) << table;
  }
}

TEST_F(RecalculationTest, EveryFieldWrittenIsInTheCatalogue) {
  // The walker's field names, "D" copies of ten-character names included, are the tables' own.
  for (const recalculation::DocumentType& type : recalculation::DocumentTypes()) {
    const schema::TableDef* table = schema::FindTable(type.header);
    ASSERT_NE(table, nullptr) << type.header;
    for (const auto* fields : {&type.fields, &type.difference_fields}) {
      for (const recalculation::HeaderField& f : *fields) {
        EXPECT_NE(schema::FieldPosition(*table, f.name), 0) << type.header << "." << f.name;
      }
    }
  }
  for (const char* name : {"NBASEBRUD1", "NBASEBRUD3", "NBASE1D", "NIVA3D", "NTOTRECFID"}) {
    EXPECT_NE(schema::FieldPosition(*schema::FindTable("FacProT"), name), 0) << name;
  }
  for (const char* table : {"FacCliB", "FacProB"}) {
    for (const char* name : {"NBASEBRUTD", "NIMPPVD", "NBASED", "NIMPIVAD", "NIMPRECD"}) {
      EXPECT_NE(schema::FieldPosition(*schema::FindTable(table), name), 0) << table << "." << name;
    }
  }
  EXPECT_NE(schema::FieldPosition(*schema::FindTable("FacCliB"), "NANTICIPOD"), 0);
}

TEST_F(RecalculationTest, CustomersAndArticlesHeldOpenElsewhereAreReadAllTheSame) {
  // The customers' VAT kinds (000002 pays VAT on the whole) and the advance articles come from
  // Clientes and Articulo, read exclusively when nobody else has them open, shared otherwise.
  MakeCompanyCurrent();
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  const std::vector<Row> alone = Rows("FacCliT");
  const auto totals_of = [](const std::vector<Row>& headers) {
    std::map<std::string, std::vector<double>> totals;
    for (const Row& h : headers) {
      totals[T(h, "CSERIE") + "/" + std::to_string(N(h, "NNUMFAC"))] = {
          N(h, "NTOTNETO"), N(h, "NTOTALIVA"), N(h, "NTOTFAC"), N(h, "NTOTANTI")};
    }
    return totals;
  };
  bool kind_two = false;
  for (const Row& h : alone)
    kind_two = kind_two || (T(h, "CCODCLI") == "000002" && N(h, "NTOTALIVA") != 0);
  ASSERT_TRUE(kind_two) << "an invoice of the customer of VAT kind 2";
  for (const char* field : {"NTOTNETO", "NTOTALIVA", "NTOTFAC", "NTOTANTI"})
    Change("FacCliT", field, xb::Value(0), [](xb::WorkArea&) { return true; });

  std::vector<int> holders;
  for (const char* table : {"Clientes", "Articulo"}) {
    xb::WorkArea& holder = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(
        holder.Use(company_ + table,
                   {.alias = std::string("HELD") + table, .shared = true, .read_only = true}));
    holders.push_back(holder.number());
  }
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  for (int number : holders) xb::Areas().Area(number).Close();

  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown().front().text;
  EXPECT_EQ(totals_of(Rows("FacCliT")), totals_of(alone));
}

TEST_F(RecalculationTest, TotalsTooLargeForTheirFieldAreClampedAndCounted) {
  // D19: 2 x 600,000.00 at 16 % = 1,392,000.00; a narrow total field of N(8,2) (as old origins
  // had) holds 99,999.99 at most.
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  std::vector<xb::DbfFieldSpec> fields;
  ASSERT_TRUE(area.Use(company_ + "FacCliT", {.alias = "NARROW", .shared = false}));
  fields = area.Struct();
  area.Close();
  for (xb::DbfFieldSpec& f : fields) {
    if (f.name == "NTOTFAC") {
      f.length = 8;
      f.decimals = 2;
    }
  }
  (void)xb::EraseFile(company_ + "FacCliT.cdx");
  ASSERT_TRUE(xb::EraseFile(company_ + "FacCliT.dbf").ok());
  ASSERT_TRUE(xb::DbfTable::Create(company_ + "FacCliT.dbf", fields));
  Append("FacCliT", {{{"CSERIE", xb::Value("A")},
                      {"NNUMFAC", xb::Value(19)},
                      {"CCODCLI", xb::Value("000001")},
                      {"CCODDIV", xb::Value("EUR")}}});
  {
    xb::WorkArea& tagging = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(tagging.Use(company_ + "FacCliT", {.alias = "TAGGING", .shared = false}));
    ASSERT_TRUE(xb::OrderCreate(tagging, "nFacClT1", "cSerie + Str( nNumFac, 9 )"));
    tagging.Close();
  }
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  const std::vector<Row> invoices = Rows("FacCliT");
  const Row& d19 = Find(invoices, "NNUMFAC", 19, "A");
  EXPECT_DOUBLE_EQ(N(d19, "NTOTFAC"), 99999.99);
  EXPECT_DOUBLE_EQ(N(d19, "NTOTNETO"), 1200000);  // wide enough
  const valuation::ClampLog& log = RecalculationClamps();
  ASSERT_FALSE(log.clamps().empty());
  EXPECT_EQ(log.clamps()[0].field, "NTOTFAC");
  EXPECT_EQ(log.clamps()[0].document, "A/19");
  EXPECT_DOUBLE_EQ(log.clamps()[0].asked, 1392000);
  EXPECT_EQ(log.DocumentCount(), 1u);  // its "D" copy is the same document
  EXPECT_EQ(
      ClampedDocumentsNotice(),
      "Documentos con totales que no caben en su campo (guardados con el mayor valor posible): 1");
}

}  // namespace
}  // namespace migration

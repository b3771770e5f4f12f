// The links of rectifying invoices as the recalculation reads them: whatever form a link was
// written in, the rectifying invoice finds the invoice it rectifies and the credit notes it takes
// in; and the box about too many VAT rates, shown to a caller valuing one document and never
// inside the silent recalculation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_paths.h"
#include "migration/document_recalculation.h"
#include "recalculation_fixture.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using namespace recalculation_testing;

class RectificationLinksTest : public RecalculationTest {
 protected:
  RectificationLinksTest() {
    Change("FacCliT", "LGETLINREC", xb::Value(true),
           [](xb::WorkArea& a) { return Series(a) == "R"; });
    MakeCompanyCurrent();
  }
  static std::string Series(xb::WorkArea& a) {
    return xb::AllTrim(a.FieldGet(a.FieldPos("CSERIE")).TextOr());
  }
  static bool Every(xb::WorkArea&) { return true; }

  // R/12's difference totals after a recalculation of every document.
  void ExpectDifference(double net, double vat, double total) {
    RECALCULARDOCUMENTOS(company_, nullptr, true);
    const std::vector<Row> invoices = Rows("FacCliT");
    const Row& r12 = Find(invoices, "NNUMFAC", 12, "R");
    EXPECT_DOUBLE_EQ(N(r12, "NTOTNETOD"), net);
    EXPECT_DOUBLE_EQ(N(r12, "NTOTALIVAD"), vat);
    EXPECT_DOUBLE_EQ(N(r12, "NTOTFACD"), total);
  }
};

TEST_F(RectificationLinksTest, TheLinkIsFoundInEveryFormItWasWrittenIn) {
  // R/12 (-10.00 at 16 %) less A/7 (78.40, VAT 9.60).
  struct Case {
    const char* form;
    const char* origin;
    const char* rectifying;
  };
  const Case cases[] = {
      {"number on the right, as the run writes it", "A        7", "R       12"},
      {"number on the left, as versions without the portals wrote it", "A7", "R12"},
      {"number in zeros", "A000000007", "R000000012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    Change("FacRecD", "CFACORIGEN", xb::Value(c.origin), Every);
    Change("FacRecD", "CFACREC", xb::Value(c.rectifying), Every);
    ExpectDifference(-88.4, -11.2, -99.6);
  }
}

TEST_F(RectificationLinksTest, CreditNotesNamedInCabonoAreSubtractedToo) {
  // The credit note C/1 (100.00 at 16 %, stored as -100.00, -16.00, -116.00) taken in by R/12;
  // the row naming R/12 itself as its credit takes nothing away.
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
  Append("FacRec", {{{"CFACORIGEN", xb::Value("A        7")},
                     {"CABONO", xb::Value("C        1")},
                     {"CFACREC", xb::Value("R       12")},
                     {"CTIPO", xb::Value("C")}},
                    {{"CFACORIGEN", xb::Value("A        7")},
                     {"CABONO", xb::Value("R       12")},
                     {"CFACREC", xb::Value("R       12")},
                     {"CTIPO", xb::Value("R")}}});
  // -88.40 + 100.00, -11.20 + 16.00, -99.60 + 116.00.
  ExpectDifference(11.6, 4.8, 16.4);
}

TEST_F(RectificationLinksTest, EachLineGetsItsOwnTotalWhenAnOriginalIsValuedBetween) {
  // R/920 rectifies Z/921, which comes after it in the headers' order: R/920's difference values
  // Z/921 between reading R/920's lines and storing them. Their lines lie interleaved, with a
  // deleted line of Z/921 among them, whose total stays as it was.
  const auto header = [](const char* series, int number) {
    return Row{{"CSERIE", xb::Value(series)},
               {"NNUMFAC", xb::Value(number)},
               {"CCODCLI", xb::Value("000001")},
               {"CCODDIV", xb::Value("EUR")},
               {"LGETLINREC", xb::Value(std::string(series) == "R")}};
  };
  Append("FacCliT", {header("R", 920), header("Z", 921)});
  const auto line = [](const char* series, int number, double price, double quantity) {
    return Row{{"CSERIE", xb::Value(series)},    {"NNUMFAC", xb::Value(number)},
               {"CREF", xb::Value("VIN001")},    {"NPREUNIT", xb::Value(price)},
               {"NCANENT", xb::Value(quantity)}, {"NIVA", xb::Value(21)},
               {"NTOTLINEA", xb::Value(7777)}};
  };
  Append("FacCliL", {line("Z", 921, 30.0, 2), line("R", 920, -5.0, 1), line("Z", 921, 1.0, 1),
                     line("R", 920, -7.0, 3), line("Z", 921, 11.0, 4)});
  Change("FacCliL", "NPREUNIT", xb::Value(1000.0), [](xb::WorkArea& a) {
    if (a.FieldGet(a.FieldPos("NNUMFAC")).NumberOr(0) != 921 ||
        a.FieldGet(a.FieldPos("NPREUNIT")).NumberOr(0) != 1.0)
      return false;
    a.Delete();
    return true;
  });
  Append("FacRecD",
         {{{"CFACORIGEN", xb::Value("Z      921")}, {"CFACREC", xb::Value("R      920")}}});

  // The totals of the lines of both invoices in natural order, the deleted one's apart.
  const auto line_totals = [this](std::vector<double>* deleted) {
    const bool was = xb::settings::SetDeleted(false);
    std::vector<double> live;
    xb::WorkArea& lines = xb::Areas().Area(xb::Areas().FirstFree());
    EXPECT_TRUE(
        lines.Use(company_ + "FacCliL", {.alias = "LINES", .shared = true, .read_only = true}));
    const auto number = [&](const char* field) {
      return lines.FieldGet(lines.FieldPos(field)).NumberOr(0);
    };
    for (lines.GoTo(1); !lines.Eof(); lines.Skip()) {
      if (number("NNUMFAC") != 920 && number("NNUMFAC") != 921) continue;
      (lines.Deleted() ? deleted : &live)->push_back(number("NTOTLINEA"));
    }
    lines.Close();
    xb::settings::SetDeleted(was);
    return live;
  };

  // R/920 alone: Z/921 is valued for the difference, and only R/920's lines are stored.
  base::CPATHDBF(company_);
  ASSERT_TRUE(RECALCULARDOCUMENTOPORNUMERO("7", "R", 920));
  std::vector<double> deleted;
  EXPECT_EQ(line_totals(&deleted), (std::vector<double>{7777, -5, -21, 7777}));
  std::vector<Row> invoices = Rows("FacCliT");
  EXPECT_DOUBLE_EQ(N(Find(invoices, "NNUMFAC", 920, "R"), "NTOTNETO"), -26);
  EXPECT_DOUBLE_EQ(N(Find(invoices, "NNUMFAC", 920, "R"), "NTOTNETOD"), -130);

  // Every document: each line its own total, the deleted one left as it was.
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  deleted.clear();
  EXPECT_EQ(line_totals(&deleted), (std::vector<double>{60, -5, -21, 44}));
  EXPECT_EQ(deleted, (std::vector<double>{7777}));
  invoices = Rows("FacCliT");
  EXPECT_DOUBLE_EQ(N(Find(invoices, "NNUMFAC", 921, "Z"), "NTOTNETO"), 104);
  EXPECT_DOUBLE_EQ(N(Find(invoices, "NNUMFAC", 920, "R"), "NTOTNETOD"), -130);
}

TEST_F(RectificationLinksTest, TooManyRatesAreToldToACallerValuingOneDocument) {
  // A/10 holds four rates; a fifth has no slot. The ticket T/1 holds two; five more leave one out.
  Append("FacCliL", {{{"CSERIE", xb::Value("A")},
                      {"NNUMFAC", xb::Value(10)},
                      {"CREF", xb::Value("VIN001")},
                      {"NPREUNIT", xb::Value(10.0)},
                      {"NCANENT", xb::Value(1)},
                      {"NIVA", xb::Value(21)}}});
  std::vector<Row> ticket_lines;
  for (double rate : {0.0, 4.0, 10.0, 12.0, 21.0}) {
    ticket_lines.push_back({{"CSERIE", xb::Value("T")},
                            {"NNUMTICKET", xb::Value(1)},
                            {"CREF", xb::Value("VIN001")},
                            {"NCANT", xb::Value(1)},
                            {"NPREUNIT", xb::Value(1.0)},
                            {"NIVA", xb::Value(rate)}});
  }
  Append("TicketL", ticket_lines);
  base::CPATHDBF(company_);

  EXPECT_TRUE(RECALCULARDOCUMENTOPORNUMERO("7", "A", 10));
  EXPECT_TRUE(RECALCULARDOCUMENTOPORNUMERO("7", "A", 7));  // three rates: nothing to tell
  EXPECT_TRUE(RECALCULARDOCUMENTOPORNUMERO("8", "T", 1));
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "No podemos utilizar más de tres tipos de I.V.A.\n\ren una misma factura");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_EQ(boxes_.shown()[1].text, "No podemos utilizar más de\n\rseis Tipos de I.V.A. distintos");
  EXPECT_EQ(boxes_.shown()[1].title, "Atención");

  // Brelko's recalculation of the whole company values them again and says nothing.
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  EXPECT_EQ(boxes_.shown().size(), 2u);
}

}  // namespace
}  // namespace migration

// Whole listings on the text-file printer against the rows the report base's reference gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/text_file_printer.h"
#include "report_text_fixture.h"

namespace report_tests {
namespace {

// Four characters of left margin, then columns 6, 10 and 8 wide with one space between them: 26
// characters in all. Titles and rows in the expected pages line up with these dashes.
const std::string kDashes = "    ------ ---------- --------";
const std::string kTitles = "    Código Nombre      Importe";

// Rows 0 to 4 of every page: header, title, the column titles between their lines; then rows.
std::vector<std::string> PageWith(const std::vector<std::string>& rows) {
  // The title is centred over the columns, not over the page: (26 - 8) / 2 = 9 characters into the
  // 26, plus the margin of 4, gives the 13 spaces before "Clientes".
  std::vector<std::string> page = {"    Cab", std::string(13, ' ') + "Clientes", kDashes, kTitles,
                                   kDashes};
  page.insert(page.end(), rows.begin(), rows.end());
  return page;
}

// The third name is longer than its column and is cut to ten characters, "Carmen Rui", instead of
// pushing the amount to the right. The total is 10.50 + 1234.00 + 0.25 = 1244.75.
TEST_F(TextReportTest, ColumnsSideBySideWithTitlesAndGrandTotal) {
  CustomerSource source{{{"A1", "Ana", "N", 10.5},
                         {"B2", "Benito", "N", 1234},
                         {"C3", "Carmen Ruiz Lopez", "S", 0.25}}};
  const std::string file = File("listado.txt");
  auto listing = Listing(file);
  ASSERT_TRUE(listing->lCreated);
  AddCustomerColumns(*listing, source, true);
  listing->Activate(source.Closures());

  const auto pages = ReadTextPages(file);
  ASSERT_EQ(pages.size(), 1u);
  const PageText page = Summarise(pages[0]);
  const std::vector<std::string> expected = PageWith({
      "    A1     Ana           10.50",
      "    B2     Benito      1234.00",
      "    C3     Carmen Rui     0.25",
      kDashes,
      "    Total general      1244.75",
  });
  EXPECT_EQ(page.aTop, expected);
  EXPECT_EQ(page.cLast, "    Pie");
}

// Sixty records of amount 1 make the totals count the rows. The first page takes 56 and carries
// 56.00 forward; the second takes the other 4, and its grand total is 60.00, not 4.00, so the sum
// runs on across the page break.
TEST_F(TextReportTest, PageBreaksAtTheLastDataRowWithPageTotals) {
  CustomerSource source;
  for (int n = 1; n <= 60; ++n) source.aRows.push_back({"R" + std::to_string(n), "Fila", "N", 1});
  const std::string file = File("paginas.txt");
  printing::ListReportArgs args;
  // The footer closure has to exist before the report does, so it cannot capture the report. Both
  // closures share this number instead, and its owner is declared before the listing so that it
  // outlives it.
  auto* page_of = new int(0);  // the footer reads the report's page number through it
  std::unique_ptr<int> keep(page_of);
  args.aFoot = {[page_of] { return "Pie " + std::to_string(*page_of); }};
  auto listing = Listing(file, args);
  kit::TReport* report = listing.get();
  AddCustomerColumns(*listing, source, true);
  kit::ReportClosures closures = source.Closures();
  // Runs as a page starts, well before that page's footer is printed, so the footer finds the
  // number of its own page.
  closures.bStartPage = [page_of, report] { *page_of = report->nPage; };
  listing->Activate(closures);

  const auto pages = ReadTextPages(file);
  ASSERT_EQ(pages.size(), 2u);
  const PageText first = Summarise(pages[0]);
  ASSERT_EQ(first.aTop.size(), 63u);  // data rows 5 to 60, total line 61, totals 62
  EXPECT_EQ(first.aTop[5], "    R1     Fila           1.00");
  EXPECT_EQ(first.aTop[60], "    R56    Fila           1.00");
  EXPECT_EQ(first.aTop[61], kDashes);
  EXPECT_EQ(first.aTop[62], "    Suma y sigue         56.00");
  EXPECT_EQ(first.cLast, "    Pie 1");

  const PageText second = Summarise(pages[1]);
  const std::vector<std::string> expected = PageWith({
      "    R57    Fila           1.00",
      "    R58    Fila           1.00",
      "    R59    Fila           1.00",
      "    R60    Fila           1.00",
      kDashes,
      "    Total general        60.00",
  });
  EXPECT_EQ(second.aTop, expected);
  EXPECT_EQ(second.cLast, "    Pie 2");
}

// One run over the same three records, in detail or as a summary. The expected rows leave out the
// five heading rows, which do not depend on the mode.
struct GroupCase {
  const char* what;
  bool lSummary;
  std::vector<std::string> expected;  // rows from the first data row
};

// A group ends when the value of bGroup changes, so the records are given in zone order. The
// subtotals are 10 + 20 = 30 and 5, and the general total is 35. In a summary the group headers
// and the data rows disappear, while the lines and totals stay with the same amounts.
TEST_F(TextReportTest, GroupsWithHeadersFootersAndSubtotals) {
  const GroupCase cases[] = {
      {"detail",
       false,
       {"    Zona N", "    A1     Ana           10.00", "    B2     Benito        20.00", kDashes,
        "    Total zona N         30.00", "    Zona S", "    C3     Carmen         5.00", kDashes,
        "    Total zona S          5.00", kDashes, "    Total general        35.00"}},
      {"summary",
       true,
       {kDashes, "    Total zona N         30.00", kDashes, "    Total zona S          5.00",
        kDashes, "    Total general        35.00"}},
  };
  for (const GroupCase& c : cases) {
    CustomerSource source{
        {{"A1", "Ana", "N", 10}, {"B2", "Benito", "N", 20}, {"C3", "Carmen", "S", 5}}};
    const std::string file = File(std::string("grupos_") + c.what + ".txt");
    printing::ListReportArgs args;
    args.lSummary = c.lSummary;
    auto listing = Listing(file, args);
    AddCustomerColumns(*listing, source, true);
    kit::TRGroup& zone =
        listing->AddGroup({.bGroup = [&source] { return xb::Value(source.Current().cZone); },
                           .bHeader = [&source] { return "Zona " + source.Current().cZone; }});
    // Set after AddGroup because it needs the group itself. It reads the group's kept value and
    // not the source: a change of zone shows only once the next record is current, so by then the
    // source is on the next zone or past the last record.
    zone.bFooter = [&zone] { return "Total zona " + zone.cValue; };
    listing->Activate(source.Closures());

    const auto pages = ReadTextPages(file);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    const PageText page = Summarise(pages[0]);
    // Guards the begin() + 5 below, which would be out of range on a page shorter than its
    // headings.
    ASSERT_GE(page.aTop.size(), 5u) << c.what;
    EXPECT_EQ(std::vector<std::string>(page.aTop.begin() + 5, page.aTop.end()), c.expected)
        << c.what;
  }
}

TEST_F(TextReportTest, GridAndSeparatorLinesInTheirTextForms) {
  CustomerSource source{{{"A1", "Ana", "N", 1}, {"B2", "Benito", "N", 2}}};
  const std::string file = File("rejilla.txt");
  auto listing = Listing(file);
  AddCustomerColumns(*listing, source, false, true);
  listing->lSeparator = true;
  listing->Activate(source.Closures());

  const auto pages = ReadTextPages(file);
  ASSERT_EQ(pages.size(), 1u);
  // The outer bars take the character before the first column and the one after the last, so the
  // columns keep the positions they have without a grid. Full lines are barred at the ends alone;
  // the line between records also has bars in the gaps between columns. There is none after the
  // last record, where the closing line comes.
  const std::string ruled = "   |------ ---------- --------|";
  const std::vector<std::string> expected = {
      "    Cab",
      std::string(13, ' ') + "Clientes",
      ruled,
      kTitles,
      ruled,
      "    A1     Ana            1.00",
      "   |------|----------|--------|",
      "    B2     Benito         2.00",
      ruled,
  };
  EXPECT_EQ(Summarise(pages[0]).aTop, expected);
}

TEST_F(TextReportTest, FilterAndTextTotalsWithThousandsDots) {
  // Records failing the filter neither print nor total; a text "1.234" totals as 1234.
  struct Row {
    std::string cCode;
    std::string cAmount;
    bool lTake;
  };
  // Record B must leave no trace in rows or totals. The other two add up to 1234 + 6 = 1240;
  // taking the dot as a decimal point would give 7.234.
  const std::vector<Row> rows = {{"A", "1.234", true}, {"B", "99", false}, {"C", "6", true}};
  size_t at = 0;
  const std::string file = File("filtro.txt");
  auto listing = Listing(file);
  listing->AddColumn({.aTitle = {[] { return std::string("Cód"); }},
                      .aData = {[&] { return xb::Value(rows[at].cCode); }},
                      .nSize = 3});
  listing->AddColumn({.aTitle = {[] { return std::string("Cantidad"); }},
                      .aData = {[&] { return xb::Value(rows[at].cAmount); }},
                      .nSize = 8,
                      .lTotal = true,
                      .cFmt = "RIGHT"});
  listing->AddColumn({.aTitle = {[] { return std::string("Total"); }},
                      .aData = {[&] { return xb::Value(12.0); }},
                      .nSize = 8,
                      .aPicture = {"99999.99"},
                      .lTotal = true,
                      .bTotalExpr = [&] { return rows[at].cCode != "C"; }});
  // The label is wider than its three-character column. It runs over the gap and the first, blank,
  // character of the next cell, which is why "Total" and 1240 are three spaces apart in the
  // expected row.
  listing->cGrandTotal = "Total";
  kit::ReportClosures closures;
  // The filter, the data closures and bTotalExpr index rows directly, so they depend on being
  // asked only while this one holds.
  closures.bWhile = [&] { return at < rows.size(); };
  closures.bSkip = [&] { ++at; };
  closures.bFor = [&] { return rows[at].lTake; };
  listing->Activate(closures);

  const auto pages = ReadTextPages(file);
  ASSERT_EQ(pages.size(), 1u);
  const PageText page = Summarise(pages[0]);
  ASSERT_EQ(page.aTop.size(), 9u);
  EXPECT_EQ(page.aTop[5], "    A      1.234    12.00");
  EXPECT_EQ(page.aTop[6], "    C          6    12.00");
  EXPECT_EQ(page.aTop[7], "    --- -------- --------");
  // The last column prints 12.00 for both A and C, but bTotalExpr refuses C, so its total is 12.00
  // and not 24.00. A refused amount is still printed.
  EXPECT_EQ(page.aTop[8], "    Total   1240    12.00");
}

TEST_F(TextReportTest, AFileThatCannotBeCreatedLeavesTheReportNotCreated) {
  CustomerSource source{{{"A1", "Ana", "N", 1}}};
  // The folder does not exist, so the file cannot be opened. Adding columns and activating must
  // still work on such a report: the end closure runs and no record is read.
  const std::string file = File("no_such_folder\\x.txt");
  auto listing = Listing(file);
  EXPECT_FALSE(listing->lCreated);
  AddCustomerColumns(*listing, source, true);
  bool ended = false;
  kit::ReportClosures closures = source.Closures();
  closures.bEnd = [&] { ended = true; };
  listing->Activate(closures);
  EXPECT_TRUE(ended);
  EXPECT_EQ(source.nAt, 0u);
}

TEST_F(TextReportTest, ActivateTakesOnlyClosuresNotSetYet) {
  CustomerSource source{{{"A1", "Ana", "N", 1}, {"B2", "Benito", "N", 2}}};
  const std::string file = File("cierres.txt");
  auto listing = Listing(file);
  AddCustomerColumns(*listing, source, false);
  int own = 0;
  int given = 0;
  // A closure already on the report wins over the one handed to Activate, while the gaps, here the
  // loop's own closures, are filled from the argument. With two records the report's own closure
  // runs twice and the given one not at all.
  listing->closures.bStartLine = [&] { ++own; };
  kit::ReportClosures closures = source.Closures();
  closures.bStartLine = [&] { ++given; };
  listing->Activate(closures);
  EXPECT_EQ(own, 2);
  EXPECT_EQ(given, 0);
}

}  // namespace
}  // namespace report_tests

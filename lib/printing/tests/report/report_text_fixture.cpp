/*
 * Builds listings over in-memory customer records and reads the resulting text files back as pages
 * of 64 rows. The column closures look at the source's current record when they are called, so
 * moving the source changes what every column yields. ReadTextPages yields pages of the size
 * Summarise requires, and both report malformed input as test failures.
 */
#include "report_text_fixture.h"

#include <fstream>
#include <iterator>

#include "xbase/value.h"

namespace report_tests {

support::TestPrinters& ReportPrinters() {
  // Declared before the printers, which take its path; statics are destroyed in reverse order, so
  // the folder outlives them.
  static base::testing::ScratchFolder folder;
  static support::TestPrinters printers(folder.path());
  return printers;
}

void AddCustomerColumns(kit::TReport& oReport, CustomerSource& source, bool lTotal, bool lGrid) {
  // The closures hold the source by reference, so it must outlive the report.
  oReport.AddColumn({.aTitle = {[] { return std::string("Código"); }},
                     .aData = {[&source] { return xb::Value(source.Current().cCode); }},
                     .nSize = 6,
                     .lGrid = lGrid});
  oReport.AddColumn({.aTitle = {[] { return std::string("Nombre"); }},
                     .aData = {[&source] { return xb::Value(source.Current().cName); }},
                     .nSize = 10,
                     .lGrid = lGrid});
  oReport.AddColumn({.aTitle = {[] { return std::string("Importe"); }},
                     .aData = {[&source] { return xb::Value(source.Current().nAmount); }},
                     .nSize = 8,
                     .aPicture = {"99999.99"},
                     .lTotal = lTotal,
                     .lGrid = lGrid});
}

std::vector<std::vector<std::string>> ReadTextPages(const std::string& cFile) {
  // Binary mode keeps CR LF intact; text mode on Windows would turn it into LF and the search
  // would find no row ends.
  std::ifstream in(cFile, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a row without CR LF at the end of the file";
      break;
    }
    rows.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  // With 130 rows the check fails, and the loop below returns two pages and drops the last 2 rows.
  EXPECT_EQ(rows.size() % 64, 0u) << "not whole pages of 64 rows";
  std::vector<std::vector<std::string>> pages;
  for (size_t n = 0; n + 64 <= rows.size(); n += 64) {
    pages.emplace_back(rows.begin() + static_cast<std::ptrdiff_t>(n),
                       rows.begin() + static_cast<std::ptrdiff_t>(n + 64));
  }
  return pages;
}

PageText Summarise(const std::vector<std::string>& aPage) {
  PageText text;
  if (aPage.size() != 64) {
    ADD_FAILURE() << "a page of " << aPage.size() << " rows";
    return text;
  }
  // Counts the rows kept, starting below the footer: with text last in row 4 it falls to 5, and
  // blank rows between texts stay.
  size_t last = 63;
  while (last > 0 && aPage[last - 1].empty()) --last;
  text.aTop.assign(aPage.begin(), aPage.begin() + static_cast<std::ptrdiff_t>(last));
  text.cLast = aPage[63];
  return text;
}

std::unique_ptr<printing::TDTReport> TextReportTest::Listing(const std::string& cFile,
                                                             printing::ListReportArgs args) {
  // Only empty parts get defaults, so a test can override one and keep the others.
  if (args.aHead.empty()) args.aHead = {[] { return std::string("Cab"); }};
  if (args.aTitle.empty()) args.aTitle = {[] { return std::string("Clientes"); }};
  if (args.aFoot.empty()) args.aFoot = {[] { return std::string("Pie"); }};
  args.cFile = cFile;
  auto listing = std::make_unique<printing::TDTReport>(args);
  listing->lProgressDialog = false;
  return listing;
}

}  // namespace report_tests

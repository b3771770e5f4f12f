// The report engine's band and left margin on a printer with printing offsets: a report recorded
// for the preview under the test printers, its page header printed at each page start, read back
// from the recorded page. A column at the left margin starts on the pixel where a header element
// at the same millimetre column does, and the band's height is the header's.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "base/testing/base_test.h"
#include "kit/testing/watchdog.h"
#include "printing/printer.h"
#include "printing/qz_report.h"
#include "recorded_page.h"
#include "reports_ui/page_header_print.h"
#include "support/test_printers.h"

namespace reports_ui {
namespace {

class ReportMarginsOffsetsTest : public base::testing::BaseTest {
 protected:
  kit::testing::Watchdog watchdog_{std::chrono::seconds(60)};
};

TEST_F(ReportMarginsOffsetsTest,
       AColumnAtTheLeftMarginStartsWhereTheHeadersElementAtThatColumnDoes) {
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  auto printer = std::make_shared<printing::TPrinter>(
      printing::PrinterOptions{.cDocument = "Margenes", .lPreview = true});
  ASSERT_NE(printer->hDC, nullptr);
  ASSERT_GT(printer->nHorzSize(), 0);
  // As a driver reports the margins it cannot print on.
  printer->nXOffset = 37;
  printer->nYOffset = 53;

  reports::PageHeaderModel model;
  model.height_mm = 30;
  reports::PageHeaderElement element;
  element.kind = 1;
  element.text = "Cabecera";
  element.line = 10;
  element.column = 25;
  element.ajuste = "I";
  model.elements = {element};

  printing::QZReportArgs args;
  args.oDevice = printer;
  printing::TQZReport report(args);
  report.nAltoCabMM = model.height_mm;
  report.nMgIzMM = 25;
  // One column wider than the page, so that no centring moves it off the margin.
  report.lAutoLand = false;
  report.bAskTooWide = [] { return true; };
  report.AddColumn(
      {.nCol = 0,
       .aData = {[](const std::vector<xb::Value>&, bool) { return xb::Value("Dato"); }},
       .nSize = 400});
  int band = -1;
  report.closures.bStartPage = [&] {
    band = ImprimeCabecera(model, *report.oDevice, {}, {"", "", report.nPage});
    report.nRow = band;
  };
  testing::PreviewPage page;
  report.bPreview = [&](kit::Printer&, kit::TReport&) {
    if (!printer->aMeta.empty()) page = testing::ReadPreviewPage(printer->aMeta[0]);
  };
  int records = 0;
  kit::ReportClosures closures;
  closures.bWhile = [&records] { return records < 1; };
  closures.bSkip = [&records] { ++records; };
  report.Activate(closures);

  const PrinterGeometry geometry(*printer);
  const POINT margin = geometry.Point(10, 25);
  EXPECT_EQ(margin.x, static_cast<int>(25.0 * printer->nHorzRes() / printer->nHorzSize()) - 37)
      << "the offset is taken off";
  const testing::PreviewPageText* header = nullptr;
  const testing::PreviewPageText* data = nullptr;
  for (const testing::PreviewPageText& text : page.texts) {
    if (text.text == "Cabecera") header = &text;
    if (text.text == "Dato") data = &text;
  }
  ASSERT_NE(header, nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(header->at.x, margin.x);
  EXPECT_EQ(data->at.x, header->at.x) << "the column and the header's element share the column";
  EXPECT_EQ(report.nMargenIzdo, margin.x);
  EXPECT_EQ(report.nAltoCabecera, band) << "the engine's band is the header's";
  EXPECT_EQ(band, geometry.Point(30, 0).y);
}

}  // namespace
}  // namespace reports_ui

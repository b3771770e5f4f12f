// The listing on the system's devices under wine: too wide for the page (landscape on the test
// printer, then the question), the progress dialog with its page label and cancel button, the
// screen's pages reaching the preview, and the browse's print option.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "base/testing/scratch_folder.h"
#include "controls/browse_links.h"
#include "kit/seam.h"
#include "kit/testing/pump.h"
#include "kit/testing/recording_boxes.h"
#include "printing/list_report.h"
#include "printing/preview.h"
#include "printing/selection.h"
#include "report_text_fixture.h"
#include "support/test_printers.h"
#include "window/tdialog.h"
#include "window/window_table.h"

namespace report_tests {
namespace {

// Fixture for listings that go to a real device. Each test starts with the A4 test printer as the
// system default and with its last job cleared, so an empty LastJob means that this test printed
// nothing. Message boxes go to a recorder, so a question can be answered and checked without
// anyone at the screen.
class ListReportDeviceTest : public TextReportTest {
 protected:
  ListReportDeviceTest() {
    EXPECT_TRUE(ReportPrinters().Ready());
    SetDefaultPrinterA(support::kTestPrinterA4);
    printing::PRINTERINIT();
    ReportPrinters().ClearJob(support::kTestPrinterA4);
  }
  ~ListReportDeviceTest() override { printing::PRINTERINIT(); }

  // A printed listing of one column of nChars characters "X" over one record.
  std::unique_ptr<printing::TDTReport> WideListing(int nChars, CustomerSource& source) {
    // The column's data closure keeps a reference to source, so the caller's source must outlive
    // the listing. What makes the listing too wide is nSize, not the text: the names the tests
    // print are far shorter than the column.
    printing::ListReportArgs args;
    args.lPrinter = true;
    args.cName = "Listado ancho";
    auto listing = std::make_unique<printing::TDTReport>(args);
    listing->lProgressDialog = false;
    listing->AddColumn({.aTitle = {[] { return std::string("Ancho"); }},
                        .aData = {[&source] { return xb::Value(source.Current().cName); }},
                        .nSize = nChars});
    return listing;
  }

  kit::testing::RecordingBoxes boxes_;
  // Declared after boxes_ because it refers to it: members are destroyed in reverse order, so the
  // override goes before the recorder it points to.
  kit::ScopedOverride<kit::MessageBoxes> boxes_override_{boxes_};
  ClassicLook look_;
};

// How many characters of the standard font fit across the page (portrait) and down it.
struct PageInChars {
  int across = 0;
  int down = 0;
};
// Measures with a report that has no columns and is ended without being activated. The divisions
// round down, so a partial character does not count. If "B" measures zero, both counts stay 0 and
// the callers' ASSERT_GT stops the test before a width is built on them.
PageInChars MeasurePage() {
  CustomerSource none;
  printing::ListReportArgs args;
  args.lPrinter = true;
  printing::TDTReport probe(args);
  const int b = probe.TextWidth("B", 1);
  PageInChars page;
  if (b > 0) {
    page.across = (probe.nPageWidth - probe.nLeftMargin - probe.nRightMargin) / b;
    page.down = (probe.nPageHeight - probe.nTopMargin - probe.nDnMargin) / b;
  }
  probe.End();
  return page;
}

TEST_F(ListReportDeviceTest, TooWideForPortraitPrintsLandscapeWithoutAQuestion) {
  const PageInChars page = MeasurePage();
  ASSERT_GT(page.across, 0);
  // Leaves room for a column that fails in portrait but fits in landscape. With 80 across and 120
  // down, the column is 90 characters: 10 more than the portrait page takes, 30 fewer than the
  // long side.
  ASSERT_GT(page.down, page.across + 20);
  CustomerSource source{{{"A1", "Ancho apaisado", "N", 1}}};
  auto listing = WideListing(page.across + 10, source);
  ASSERT_TRUE(listing->lCreated);
  listing->Activate(source.Closures());
  EXPECT_TRUE(listing->lIsNarrow);
  EXPECT_TRUE(boxes_.shown().empty());
  const std::string job = ReportPrinters().LastJob(support::kTestPrinterA4);
  EXPECT_NE(job.find("%%Orientation: Landscape"), std::string::npos) << job.substr(0, 400);
  EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);
}

TEST_F(ListReportDeviceTest, TooWideEvenInLandscapeAsksAndPrintsNothingOnNo) {
  const PageInChars page = MeasurePage();
  ASSERT_GT(page.down, 0);
  CustomerSource source{{{"A1", "Demasiado ancho", "N", 1}}};
  // Ten characters more than the long side of the page holds, so turning the paper cannot help and
  // the question has to be asked.
  auto listing = WideListing(page.down + 10, source);
  // The answer is queued before Activate because the box is shown, and must be answered, inside
  // that call.
  boxes_.Answer(2);  // "No"
  bool ended = false;
  kit::ReportClosures closures = source.Closures();
  closures.bEnd = [&] { ended = true; };
  listing->Activate(closures);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::YesNo);
  EXPECT_EQ(boxes_.shown()[0].title.value_or(""), "Listado demasiado ancho");
  EXPECT_NE(boxes_.shown()[0].text.find("ancho que la página"), std::string::npos);
  // Refusing leaves the report not stable, yet the end closure still runs, so a caller can rely on
  // it for clean-up. No record was skipped and no job reached the printer.
  EXPECT_FALSE(listing->lStable);
  EXPECT_TRUE(ended);
  EXPECT_EQ(source.nAt, 0u);
  EXPECT_EQ(ReportPrinters().LastJob(support::kTestPrinterA4), "");
}

TEST_F(ListReportDeviceTest, ProgressDialogShowsThePageAndItsCancelSetsTheBreak) {
  CustomerSource source;
  // A text page ends at row 63, so a hundred records cannot fit on one. Finding a single page at
  // the end therefore shows that the run stopped early.
  for (int n = 1; n <= 100; ++n) source.aRows.push_back({"R" + std::to_string(n), "Fila", "N", 1});
  const std::string file = File("cancelado.txt");
  printing::ListReportArgs args;
  args.cName = "Listado a fichero";
  args.cFile = file;
  args.aFoot = {[] { return std::string("Pie"); }};
  printing::TDTReport listing(args);
  AddCustomerColumns(listing, source, true);
  std::string caption;
  std::string label;
  bool ended = false;
  kit::ReportClosures closures = source.Closures();
  int lines_after_break = 0;
  closures.bStartLine = [&] {
    if (listing.lBreak) ++lines_after_break;
    if (!listing.oDlg || !listing.oDlg->hWnd) return;
    // Read at the second record, when the dialog is up and the label already carries the first
    // page's number.
    if (source.nAt == 1) {
      char text[128] = {};
      GetWindowTextA(listing.oDlg->hWnd, text, sizeof text);
      caption = text;
      GetDlgItemTextA(listing.oDlg->hWnd, 101, text, sizeof text);
      label = text;
    }
    if (source.nAt == 2) {
      // What the cancel button sends its dialog when pressed.
      HWND button = GetDlgItem(listing.oDlg->hWnd, IDCANCEL);
      // Posted rather than sent, so the press waits in the queue and takes effect when the running
      // report next handles messages, as a real click would.
      PostMessageA(listing.oDlg->hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    }
  };
  closures.bEnd = [&] { ended = true; };
  listing.Activate(closures);

  EXPECT_EQ(caption, "Listado a fichero");
  EXPECT_EQ(label, "Página: 1");
  EXPECT_TRUE(listing.lBreak);
  EXPECT_FALSE(ended);  // the end closure is not run for a broken report
  // The press reaches the button through the dialog while the next record is read: no line
  // starts once the break is set.
  EXPECT_EQ(lines_after_break, 0);
  // The press is posted while the third record prints (nAt 2). The skip after it makes nAt 3, and
  // one more skip may happen before the break is noticed, hence 3 or 4.
  EXPECT_GE(source.nAt, 3u);
  EXPECT_LE(source.nAt, 4u);
  const auto pages = ReadTextPages(file);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][5], "    R1     Fila           1.00");
  EXPECT_EQ(pages[0][63], "    Pie");  // a broken listing still ends its page
}

TEST_F(ListReportDeviceTest, ScreenPagesReachThePreviewClosure) {
  CustomerSource source;
  for (int n = 1; n <= 3; ++n) source.aRows.push_back({"R" + std::to_string(n), "Fila", "N", 1});
  printing::ListReportArgs args;
  args.lScreen = true;
  printing::TDTReport listing(args);
  ASSERT_TRUE(listing.lCreated);
  EXPECT_EQ(listing.cName, "Listado QZ");
  AddCustomerColumns(listing, source, true);
  size_t pages = 0;
  // Starts as true so that the check below also fails if the preview closure is never called.
  bool ended_before_preview = true;
  listing.bPreview = [&](kit::Printer& device, kit::TReport&) {
    // A cast to a reference throws if the device is not a TPrinter, so the test fails here instead
    // of reading pages from the wrong kind of device.
    auto& printer = dynamic_cast<printing::TPrinter&>(device);
    pages = printer.aMeta.size();
    ended_before_preview = printer.hDC == nullptr;
    printer.End();
  };
  listing.Activate(source.Closures());
  EXPECT_EQ(pages, 1u);
  EXPECT_FALSE(ended_before_preview);
  EXPECT_EQ(source.nAt, 3u);
}

TEST_F(ListReportDeviceTest, TheBrowsesReportReachesThePreview) {
  // The preview belongs to the program's main window.
  auto main = std::make_shared<window::TWindow>();
  main->Init({.nTop = 20,
              .nLeft = 20,
              .nBottom = 320,
              .nRight = 620,
              .cTitle = "Principal",
              .lPixel = true});
  ShowWindow(main->hWnd, SW_SHOWNORMAL);
  window::SETWNDAPP(main->hWnd);
  printing::InstallBrowseReport();
  std::vector<std::string> rows = {"uno", "dos", "tres"};
  size_t at = 0;
  controls::BrowseReport report;
  report.cTitle = "Artículos";
  report.cHeaderLine = "Fecha: 01/02/2026, Hora: 10:00:00";
  report.cFooterText = "Qelb QZ - Página";
  report.aColumns.push_back({"Nombre", 10, [&] { return at < rows.size() ? rows[at] : ""; }});
  report.bGoTop = [&] { at = 0; };
  // Answers how many rows it moved. On the last row it answers 0 but still puts the cursor past
  // the end, which is what makes bWhile false. With three rows, at goes 0, 1, 2, 3 and the answers
  // are 1, 1, 0.
  report.bSkip = [&]() -> int64_t {
    if (at + 1 >= rows.size()) {
      at = rows.size();
      return 0;
    }
    ++at;
    return 1;
  };
  report.bWhile = [&](int64_t) { return at < rows.size(); };
  EXPECT_TRUE(kit::Seam<controls::ReportLink>::Get().Run(report));
  // Open gives the preview that is showing now: one after the run, and nullptr once it has been
  // closed and the pending messages have been pumped.
  printing::Preview* preview = printing::Preview::Open();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->nPage(), 1);
  EXPECT_EQ(at, rows.size());
  preview->Close();
  kit::testing::Pump();
  EXPECT_EQ(printing::Preview::Open(), nullptr);
  kit::Seam<controls::ReportLink>::Install(nullptr);
  window::SETWNDAPP(nullptr);
  main->Destroy();
}

}  // namespace
}  // namespace report_tests

// The report engine on drawing devices: alternate-line shading (on a device that records what it
// is asked to draw, and in a recording printer's page file), the progress window's button, and a
// report too wide for the test printer's portrait page.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "controls/tmeter.h"
#include "kit/seam.h"
#include "kit/testing/pump.h"
#include "kit/testing/recording_boxes.h"
#include "printing/qz_report.h"
#include "printing/selection.h"
#include "stock/tbutton.h"
#include "support/test_printers.h"
#include "report_text_fixture.h"
#include "window/tdialog.h"

namespace report_tests {
namespace {

// A device of 1000 x 1000 units, every text 10 units per character and 10 high, that keeps the
// rectangles it is asked to fill.
class FillRecordingDevice final : public kit::Printer {
 public:
  void StartPage() override {}
  void EndPage() override {}
  void End() override {}
  // Keeps the text and its font; position, colours and alignment are dropped, so tests can ask in
  // which font something was said but not where.
  void Say(int, int, const std::string& cText, HFONT hFont, std::optional<int>,
           std::optional<COLORREF>, int, std::optional<int>) override {
    said.push_back({cText, hFont});
  }
  // The font a text was said in (nullptr when it was not said).
  HFONT FontOf(const std::string& cText) const {
    // The first match wins. When the same text is said more than once, as a subtotal and a grand
    // total of equal amount are, the answer is the font of the earlier one.
    for (const auto& [text, font] : said) {
      if (text == cText) return font;
    }
    return nullptr;
  }
  void Line(int nTop, int nLeft, int nBottom, int nRight, HPEN) override {
    lines.push_back({nTop, nLeft, nBottom, nRight});
  }
  int Box(int, int, int, int, HPEN) override { return 0; }
  // The font is ignored, so a cell's size follows from its character count alone: nSize 6 is 60
  // units in any font. The expected coordinates in the tests rest on this.
  int GetTextWidth(const std::string& cText, HFONT) override {
    return 10 * static_cast<int>(cText.size());
  }
  int GetTextHeight(HFONT) override { return 10; }
  int nVertRes() const override { return 1000; }
  int nHorzRes() const override { return 1000; }
  // Agrees with the resolution below: 254 millimetres are 10 inches, and 1000 units over 10 inches
  // are 100 per inch.
  int nVertSize() const override { return 254; }
  int nHorzSize() const override { return 254; }
  int nLogPixelX() const override { return 100; }
  int nLogPixelY() const override { return 100; }
  int GetOrientation() const override { return DMORIENT_LANDSCAPE; }
  void FillRect(const std::array<int, 4>& aRect, HBRUSH) override { fills.push_back(aRect); }
  // Both lists hold top, left, bottom, right, in the order in which they were drawn, and the tests
  // compare that order too.
  std::vector<std::array<int, 4>> fills;
  std::vector<std::array<int, 4>> lines;
  std::vector<std::pair<std::string, HFONT>> said;
};

// A source with no data but its position: nAt is the zero-based current record and equals nCount
// once all have been read. The closures hold a pointer to this object, so it must stay in place
// and outlive the run.
struct Records {
  int nCount = 0;
  int nAt = 0;
  kit::ReportClosures Closures() {
    kit::ReportClosures closures;
    closures.bWhile = [this] { return nAt < nCount; };
    closures.bSkip = [this] { ++nAt; };
    return closures;
  }
};

std::unique_ptr<printing::TQZReport> ShadedReport(std::shared_ptr<kit::Printer> device,
                                                  Records& records) {
  printing::QZReportArgs args;
  args.oDevice = std::move(device);
  auto report = std::make_unique<printing::TQZReport>(args);
  report->AddColumn({.nCol = 1,
                     .aData = {[&records](const std::vector<xb::Value>&, bool) {
                       return xb::Value(static_cast<double>(records.nAt));
                     }},
                     .nSize = 6});
  report->AddColumn({.nCol = 10,
                     .aData = {[](const std::vector<xb::Value>&, bool) { return xb::Value("x"); }},
                     .nSize = 4});
  report->lGlobalShadow = true;
  // The closure is stored inside the report it changes, so it keeps a plain pointer. Handing the
  // unique_ptr to the caller does not move the report, so the pointer stays good.
  printing::TQZReport* raw = report.get();
  // Starts each page's rows directly below the header band. The other reports here set the same
  // closure.
  report->closures.bStartPage = [raw] { raw->nRow = raw->nAltoCabecera; };
  return report;
}

TEST(QZReportShading, EveryOtherLineIsShadedStartingWithTheFirst) {
  auto device = std::make_shared<FillRecordingDevice>();
  Records records{.nCount = 4};
  auto report = ShadedReport(device, records);
  ASSERT_TRUE(report->lCreated);
  std::vector<int> line_rows;
  // Notes the row before the line is printed, so the expected rectangles are built from where the
  // report really was and not from a fixed layout.
  report->closures.bStartLine = [&] { line_rows.push_back(report->nRow); };
  report->Activate(records.Closures());
  ASSERT_EQ(line_rows.size(), 4u);
  // Lines 1 and 3, each over both columns' cells.
  ASSERT_EQ(device->fills.size(), 4u);
  const int left0 = report->aColumns[0]->nCalCol;
  const int left1 = report->aColumns[1]->nCalCol;
  const std::vector<std::array<int, 4>> expected = {
      {line_rows[0], left0, line_rows[0] + 10, left0 + 60},
      {line_rows[0], left1, line_rows[0] + 10, left1 + 40},
      {line_rows[2], left0, line_rows[2] + 10, left0 + 60},
      {line_rows[2], left1, line_rows[2] + 10, left1 + 40},
  };
  EXPECT_EQ(device->fills, expected);
}

TEST(QZReportUnderline, SingleOrDoubleUnderTheWholeCellOrTheTextOnly) {
  struct Case {
    const char* what;
    int nUnderline;
    bool lText;
    int nLines;
    bool lTextWide;
  };
  const Case cases[] = {
      {"single, whole width", 1, false, 1, false},
      {"double, whole width", 2, false, 2, false},
      {"single, text only", 1, true, 1, true},
      {"double, text only", 2, true, 2, true},
  };
  for (const Case& c : cases) {
    auto device = std::make_shared<FillRecordingDevice>();
    printing::QZReportArgs args;
    args.oDevice = device;
    printing::TQZReport report(args);
    // Without the lines around the titles, the device's list holds nothing but the underlines and
    // can be counted directly.
    report.nTitleUpLine = report.nTitleDnLine = 0;
    printing::TQZRCol& column = report.AddColumn(
        {.nCol = 1,
         .aData = {[](const std::vector<xb::Value>&, bool) { return xb::Value("ab"); }},
         .nSize = 6});
    column.lUnderline = true;
    column.nUnderline = c.nUnderline;
    column.lUnderlineText = c.lText;
    std::vector<int> line_rows;
    report.closures.bStartPage = [&report] { report.nRow = report.nAltoCabecera; };
    report.closures.bStartLine = [&] { line_rows.push_back(report.nRow); };
    Records records{.nCount = 1};
    report.Activate(records.Closures());
    ASSERT_EQ(line_rows.size(), 1u) << c.what;
    ASSERT_EQ(device->lines.size(), static_cast<size_t>(c.nLines)) << c.what;
    const int left = column.nCalCol;
    const int right = left + (c.lTextWide ? 20 : 60);  // "ab" is 20 units, the cell 6 x 10
    // The underline sits on the last unit row of the text's height and the second one two units
    // above it. For a line starting at 100 they are at 109 and 107.
    const int bottom = line_rows[0] + 10 - 1;
    EXPECT_EQ(device->lines[0], (std::array<int, 4>{bottom, left, bottom, right})) << c.what;
    if (c.nLines == 2) {
      EXPECT_EQ(device->lines[1], (std::array<int, 4>{bottom - 2, left, bottom - 2, right}))
          << c.what;
    }
  }
}

// A report on the device with two fonts: Arial -10 and a bold Arial -14.
printing::QZReportArgs TwoFonts(std::shared_ptr<kit::Printer> device) {
  // Fonts are picked by their place in this list counting from 1, so in the tests below 1 is the
  // plain font and 2 the bold one.
  printing::QZReportArgs args;
  args.oDevice = std::move(device);
  args.aFont = {kit::TFont::New({.cFaceName = "ARIAL", .nHeight = -10}),
                kit::TFont::New({.cFaceName = "ARIAL", .nHeight = -14, .lBold = true})};
  return args;
}

TEST(QZReportFonts, GroupsSubtotalsAndTotalLabelsInTheirOwnFonts) {
  auto device = std::make_shared<FillRecordingDevice>();
  printing::TQZReport report(TwoFonts(device));
  ASSERT_EQ(report.aFont.size(), 2u);
  report.nTotalFont = 2;
  report.cGrandTotal = "Total informe";
  // The column asks for font 1 throughout, so anything found in font 2 got it from the group, the
  // subtotal closure or the report's total font.
  printing::TQZRCol& amount = report.AddColumn(
      {.nCol = 1,
       .aData = {[](const std::vector<xb::Value>&, bool) { return xb::Value(7.0); }},
       .nSize = 6,
       .lTotal = true,
       .aFonts = {1, 1, 1, 1},
       .cTipoCol = "N"});
  amount.bSubTFont = [] { return 2; };
  // The value never changes, so both records form one group and its subtotal is 7 + 7 = 14.00, the
  // same text as the grand total.
  report.AddGroup({.bGroup = [] { return xb::Value("g"); },
                   .cHeader = "Cabecera grupo",
                   .cFooter = "Pie grupo",
                   .bFont = [] { return 2; }});
  report.closures.bStartPage = [&report] { report.nRow = report.nAltoCabecera; };
  Records records{.nCount = 2};
  // The report's own fonts (made for the device; freed when it ends).
  const HFONT first = report.aFont[0]->hFont();
  const HFONT second = report.aFont[1]->hFont();
  // If both fonts had the same handle, the comparisons below would hold whichever font was used.
  ASSERT_NE(first, second);
  report.Activate(records.Closures());
  EXPECT_EQ(device->FontOf("Cabecera grupo"), second);
  EXPECT_EQ(device->FontOf("Pie grupo"), second);
  EXPECT_EQ(device->FontOf(amount.Format(xb::Value(7.0), "")), first);  // the data
  EXPECT_EQ(device->FontOf("14.00"), second);  // the group's subtotal (the total says it last)
  EXPECT_EQ(device->FontOf("Total informe"), second);
}

TEST(QZReportShading, ShadedLinesAreFillsInTheRecordingPrintersPage) {
  auto printer = std::make_shared<printing::TPrinter>(
      printing::PrinterOptions{.cDocument = "Sombreado", .lPreview = true});
  // Without a device context there is nothing to record pages on, so the test is skipped rather
  // than failed.
  if (!printer->hDC) GTEST_SKIP() << "no printer to record for";
  Records records{.nCount = 3};
  auto report = ShadedReport(printer, records);
  size_t pages = 0;
  std::vector<std::vector<BYTE>> brushes;
  int bitblts = 0;
  // The pages are looked at here because the printer is still open: the closure itself ends it
  // once the first page file has been read.
  report->bPreview = [&](kit::Printer&, kit::TReport&) {
    pages = printer->aMeta.size();
    if (pages == 0) return;
    HENHMETAFILE emf = GetEnhMetaFileA(printer->aMeta[0].c_str());
    ASSERT_NE(emf, nullptr);
    // EnumEnhMetaFile takes a plain function, so its lambda cannot capture anything. What it finds
    // travels through this struct by way of the LPARAM argument.
    struct Seen {
      int* bitblts;
      bool shadow_brush = false;
    } seen{&bitblts};
    EnumEnhMetaFile(
        nullptr, emf,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
          auto* s = reinterpret_cast<Seen*>(data);
          // The fills of the shaded cells are recorded as bit-block transfers, so counting these
          // records counts shaded cells: 2 lines of 2 columns make 4.
          if (record->iType == EMR_BITBLT) ++*s->bitblts;
          if (record->iType == EMR_CREATEBRUSHINDIRECT) {
            const auto* brush = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(record);
            if (brush->lb.lbColor == 12632256) s->shadow_brush = true;
          }
          // Any value but zero keeps the enumeration going; zero would stop it at the first
          // record.
          return 1;
        },
        &seen, nullptr);
    DeleteEnhMetaFile(emf);
    EXPECT_TRUE(seen.shadow_brush);
    printer->End();
  };
  report->Activate(records.Closures());
  EXPECT_EQ(pages, 1u);
  // Lines 1 and 3 of three, two columns each.
  EXPECT_EQ(bitblts, 4);
}

// A report on the text file of one column showing the record's number, started at the band's
// height.
std::unique_ptr<printing::TQZReport> RecordNumbers(const std::string& cFile, Records& records) {
  printing::QZReportArgs args;
  args.cFile = cFile;
  auto report = std::make_unique<printing::TQZReport>(args);
  report->AddColumn({.nCol = 1,
                     .aData = {[&records](const std::vector<xb::Value>&, bool) {
                       return xb::Value(static_cast<double>(records.nAt));
                     }},
                     .nSize = 4});
  printing::TQZReport* raw = report.get();
  report->closures.bStartPage = [raw] { raw->nRow = raw->nAltoCabecera; };
  return report;
}

// The progress window a caller hands the report: a modeless dialog with a button and a meter.
printing::QZProgressWindow OpenProgressWindow() {
  auto dialog = window::TDialog::New({.nBottom = 8, .nRight = 30, .cCaption = "Progreso"});
  auto button =
      stock::TButton::New({.nRow = 1, .nCol = 1, .cCaption = "&Botón", .oWnd = dialog.get()});
  auto meter = controls::TMeter::New({.nRow = 3, .nCol = 1, .oWnd = dialog.get(), .nWidth = 100});
  // Modeless, so that Activate returns with the window open and the report can then run beside it.
  // A modal dialog would hold the test here.
  dialog->Activate({.lModal = false});
  return {dialog, button, meter};
}

// The progress window open in the classic look, and a scratch folder for the report's file.
class QZReportProgressTest : public ::testing::Test {
 protected:
  ClassicLook look_;
  base::testing::ScratchFolder scratch_;
  // Built after look_, so the window is created in the classic look. The three references below
  // are short names for its parts and must stay after it, since they bind to its members.
  const printing::QZProgressWindow progress_ = OpenProgressWindow();
  const std::shared_ptr<window::TDialog>& dialog = progress_.oDlg;
  const std::shared_ptr<stock::TButton>& button = progress_.oButton;
  const std::shared_ptr<controls::TMeter>& meter = progress_.oMeter;
};

TEST_F(QZReportProgressTest, TheWindowsButtonStopsTheRunAtTheNextRecord) {
  ASSERT_NE(dialog->hWnd, nullptr);
  ASSERT_NE(button->hWnd, nullptr);

  // Far more records than the run should reach, so stopping at 3 or 4 cannot be mistaken for
  // simply coming to the end.
  Records records{.nCount = 50};
  auto owned = RecordNumbers(scratch_ / "progreso.txt", records);
  printing::TQZReport& report = *owned;
  report.oProgress = progress_;
  std::string caption;
  bool meter_visible = true;
  int lines_after_break = 0;
  report.closures.bStartLine = [&] {
    if (report.lBreak) ++lines_after_break;
    // Acts once, at the third record. By then the report has taken over the window: the button's
    // own caption has become "&Cancelar" and the meter is hidden.
    if (records.nAt != 2) return;
    char text[64] = {};
    GetWindowTextA(button->hWnd, text, sizeof text);
    caption = text;
    meter_visible = meter->hWnd && IsWindowVisible(meter->hWnd);
    // Posted, so it is handled when the report next reads its messages. No further line may start
    // after that, although one more record may already have been skipped.
    PostMessageA(dialog->hWnd, WM_COMMAND, MAKEWPARAM(button->nId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button->hWnd));
  };
  report.Activate(records.Closures());
  EXPECT_EQ(caption, "&Cancelar");
  EXPECT_FALSE(meter_visible);
  EXPECT_TRUE(report.lBreak);
  EXPECT_EQ(lines_after_break, 0);
  EXPECT_GE(records.nAt, 3);  // the press is read while the next record starts
  EXPECT_LE(records.nAt, 4);
  kit::testing::Pump();  // a modeless window closes through its messages
  EXPECT_EQ(dialog->hWnd, nullptr);
}

class QZReportPrinterTest : public ::testing::Test {
 protected:
  // Clears the job last, so what LastJob returns afterwards comes from this test. PRINTERINIT runs
  // after the default printer has been set, and again in the destructor, so no selection is
  // carried on to the next test.
  QZReportPrinterTest() {
    EXPECT_TRUE(ReportPrinters().Ready());
    SetDefaultPrinterA(support::kTestPrinterA4);
    printing::PRINTERINIT();
    ReportPrinters().ClearJob(support::kTestPrinterA4);
  }
  ~QZReportPrinterTest() override { printing::PRINTERINIT(); }

  // A printed report of one column nChars "b" wide.
  std::unique_ptr<printing::TQZReport> Wide(int nChars) {
    printing::QZReportArgs args;
    args.lPrinter = true;
    // Built on the printer that is the default at this moment, so the orientation it starts with
    // is that printer's.
    auto report = std::make_unique<printing::TQZReport>(args);
    report->AddColumn(
        {.nCol = 1,
         .aData = {[](const std::vector<xb::Value>&, bool) { return xb::Value("ancho"); }},
         .nSize = nChars});
    printing::TQZReport* raw = report.get();
    report->closures.bStartPage = [raw] { raw->nRow = raw->nAltoCabecera; };
    return report;
  }
  // Characters of the pattern "B" across the portrait page and down it (the landscape width),
  // inside the margins.
  std::pair<int, int> PageInB() {
    auto probe = Wide(1);
    const int b = probe->TextWidth("B", 1);
    std::pair<int, int> page{0, 0};
    if (b > 0) {
      // The left and right margins are taken from the page height too, because in landscape the
      // height becomes the width. If "B" has no width, both counts stay 0 and the callers' checks
      // stop the test.
      page = {(probe->nPageWidth - probe->nLeftMargin - probe->nRightMargin) / b,
              (probe->nPageHeight - probe->nLeftMargin - probe->nRightMargin) / b};
    }
    // Closes the probe without running it, so measuring does not leave a report open on the
    // printer.
    probe->End();
    return page;
  }

  kit::testing::RecordingBoxes boxes_;
  kit::ScopedOverride<kit::MessageBoxes> boxes_override_{boxes_};
};

TEST_F(QZReportPrinterTest, WiderThanPortraitComesOutLandscapeWithoutAQuestion) {
  const auto [across, down] = PageInB();
  // Makes sure that a column of across + 5 characters is too wide for portrait but well inside
  // landscape, so turning the page is the expected way out.
  ASSERT_GT(down, across + 20);
  Records records{.nCount = 1};
  auto report = Wide(across + 5);
  report->Activate(records.Closures());
  EXPECT_TRUE(report->lIsNarrow);
  EXPECT_TRUE(boxes_.shown().empty());
  const std::string job = ReportPrinters().LastJob(support::kTestPrinterA4);
  EXPECT_NE(job.find("%%Orientation: Landscape"), std::string::npos) << job.substr(0, 300);
}

TEST_F(QZReportPrinterTest, TooWideForLandscapeAsksAndPrintsNothingOnNo) {
  const auto [across, down] = PageInB();
  ASSERT_GT(down, 0);
  Records records{.nCount = 1};
  // Five characters more than the long side holds, so neither orientation will do.
  auto report = Wide(down + 5);
  boxes_.Answer(2);
  report->Activate(records.Closures());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::YesNo);
  EXPECT_FALSE(report->lStable);
  // The question comes before the first record is read, so a refusal leaves the source where it
  // was and the printer without a job.
  EXPECT_EQ(records.nAt, 0);
  EXPECT_EQ(ReportPrinters().LastJob(support::kTestPrinterA4), "");
}

TEST(QZReportFonts, SubtotalsTakeTheColumnsOwnFontElseTheReports) {
  struct Case {
    const char* what;
    std::vector<int> aFonts;
    int nSubTTFont;
    bool lClosure;
    int nExpected;  // 1-based font the subtotal is said in
  };
  // The order of choice is the column's closure, then a fourth entry in its font list if it is not
  // 0, then the report's nSubTTFont. In each row the sources that should lose name the other font
  // or none, so taking the wrong one shows. In the last row both the list and the report say 1 and
  // the closure's 2 wins.
  const Case cases[] = {
      {"no fonts: the report's", {}, 2, false, 2},
      {"three fonts: the report's", {1, 1, 1}, 2, false, 2},
      {"own subtotal font 0: the report's", {1, 1, 1, 0}, 2, false, 2},
      {"own subtotal font", {1, 1, 1, 1}, 2, false, 1},
      {"the closure first", {1, 1, 1, 1}, 1, true, 2},
  };
  for (const Case& c : cases) {
    auto device = std::make_shared<FillRecordingDevice>();
    printing::TQZReport report(TwoFonts(device));
    report.nSubTTFont = c.nSubTTFont;
    printing::TQZRCol& amount = report.AddColumn(
        {.nCol = 1,
         .aData = {[](const std::vector<xb::Value>&, bool) { return xb::Value(1.5); }},
         .nSize = 6,
         .aPicture = {"999.9"},
         .lTotal = true,
         .aFonts = c.aFonts,
         .cTipoCol = "N"});
    if (c.lClosure) amount.bSubTFont = [] { return 2; };
    // Four records of 1.5 in groups of two: the data says "1.5", each subtotal "3.0", the grand
    // total "6.0".
    Records records{.nCount = 4};
    report.AddGroup(
        {.bGroup = [&records] { return xb::Value(static_cast<double>(records.nAt / 2)); },
         .cFooter = ""});
    report.closures.bStartPage = [&report] { report.nRow = report.nAltoCabecera; };
    auto closures = records.Closures();
    // Taken before the run because the report frees its fonts when it ends. Afterwards the handle
    // serves for comparison only.
    const HFONT expected = report.aFont[static_cast<size_t>(c.nExpected - 1)]->hFont();
    report.Activate(closures);
    EXPECT_EQ(device->FontOf("3.0"), expected) << c.what;
  }
}

TEST(QZReportCreate, TheReportDefinitionNamesAreKept) {
  printing::QZReportArgs args;
  args.oDevice = std::make_shared<FillRecordingDevice>();
  args.cRptFile = "LISTADO.RPT";
  args.cResName = "LISTADO";
  // Creating the report is enough here; it is never activated. Both names must be on it exactly as
  // given.
  printing::TQZReport report(args);
  EXPECT_TRUE(report.lCreated);
  EXPECT_EQ(report.cRptFile, "LISTADO.RPT");
  EXPECT_EQ(report.cResName, "LISTADO");
}

TEST(QZReportPages, OPaginaShowsEveryPageNumberAsThePageStarts) {
  base::testing::ScratchFolder scratch;
  Records records{.nCount = 130};
  const std::string file = scratch / "paginas.txt";
  auto report = RecordNumbers(file, records);
  std::vector<std::pair<int, int>> shown;  // page number, records printed when it was shown
  // Pairs each page number with the records read so far. If the numbers were all shown at the end,
  // the counts would be equal; they must grow from page to page, and the first must be shown
  // before any record has been read.
  report->oPagina = [&](int nPage) { shown.emplace_back(nPage, records.nAt); };
  report->Activate(records.Closures());
  const size_t pages = ReadTextPages(file).size();
  ASSERT_GE(pages, 3u);
  ASSERT_EQ(shown.size(), pages);
  for (size_t n = 0; n < shown.size(); ++n) EXPECT_EQ(shown[n].first, static_cast<int>(n) + 1);
  EXPECT_EQ(shown[0].second, 0);
  for (size_t n = 1; n < shown.size(); ++n) EXPECT_GT(shown[n].second, shown[n - 1].second);
}

TEST(QZReportData, EachDataLineGetsItsParameterListAndTheTotalFlag) {
  auto device = std::make_shared<FillRecordingDevice>();
  printing::QZReportArgs args;
  args.oDevice = device;
  printing::TQZReport report(args);
  struct Call {
    int nLine;
    std::vector<xb::Value> aValues;
    bool lTotal;
  };
  std::vector<Call> calls;
  // Makes one data closure per line of the cell. The line number is copied because it is a
  // parameter that is gone when the closure runs, while the call list is shared by reference. Each
  // closure answers its line number plus 1.
  const auto recorder = [&calls](int nLine) {
    return [&calls, nLine](const std::vector<xb::Value>& aValues, bool lTotal) {
      calls.push_back({nLine, aValues, lTotal});
      return xb::Value(static_cast<double>(nLine + 1));
    };
  };
  printing::TQZRCol& column =
      report.AddColumn({.nCol = 1,
                        .aData = {recorder(0), recorder(1), recorder(2)},
                        .nSize = 6,
                        .lTotal = true,
                        .cFmt = "RIGHT",
                        .aValues = {{xb::Value("CODIGO"), xb::Value(7.0)}, {xb::Value("NOMBRE")}},
                        .cTipoCol = "N"});
  ASSERT_EQ(column.aValues.size(), 3u);  // padded with an empty list
  EXPECT_TRUE(column.aValues[2].empty());
  report.closures.bStartPage = [&report] { report.nRow = report.nAltoCabecera; };
  Records records{.nCount = 1};
  report.Activate(records.Closures());
  // Each line printed (lTotal false), then asked again for the totals (lTotal true).
  std::vector<std::tuple<int, size_t, bool>> seen;
  // Keeps the size of each list, which is enough to tell the lines apart: 2, 1 and 0 values. The
  // contents are checked for the first call alone.
  for (const Call& call : calls) seen.emplace_back(call.nLine, call.aValues.size(), call.lTotal);
  // The second asking for a line comes straight after its printing, before the next line is
  // printed, and not in a separate round at the end.
  const std::vector<std::tuple<int, size_t, bool>> expected = {
      {0, 2, false}, {0, 2, true}, {1, 1, false}, {1, 1, true}, {2, 0, false}, {2, 0, true}};
  EXPECT_EQ(seen, expected);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].aValues[0].AsText(), "CODIGO");
  EXPECT_EQ(calls[0].aValues[1].AsNumber(), 7.0);
  EXPECT_EQ(column.nTotal, 6.0);  // every data line adds: 1 + 2 + 3
}

// Plays one record with the page header band as the first row; answers the row and the number
// of lines drawn when the report's end began (what follows are the page totals' lines).
std::pair<int, size_t> PlayOneRecord(printing::TQZReport& report,
                                     const FillRecordingDevice& device) {
  report.closures.bStartPage = [&report] { report.nRow = report.nAltoCabecera; };
  std::pair<int, size_t> at_end;
  // Runs when the last record is done but before the totals are drawn. The line count taken here
  // therefore splits the device's list in two: titles and data before it, totals from it on.
  report.closures.bEnd = [&] { at_end = {report.nRow, device.lines.size()}; };
  Records records{.nCount = 1};
  report.Activate(records.Closures());
  return at_end;
}

TEST(QZReportGeometry, TitleTotalAndBoxLinesOnTheirBands) {
  // Pen width 1 at 100 pixels per inch: a band of 10 units; the separator is "B", 10 wide.
  auto device = std::make_shared<FillRecordingDevice>();
  printing::QZReportArgs args;
  args.oDevice = device;
  printing::TQZReport report(args);
  report.nTitleUpLine = 1;
  report.nTitleDnLine = 1;
  report.nTotalLine = 2;
  report.lBoxOnTotal = true;
  printing::TQZRCol& column = report.AddColumn(
      {.aTitle = {[] { return std::string("Importe"); }},
       .nCol = 1,
       .aData = {[](const std::vector<xb::Value>&, bool) { return xb::Value(5.0); }},
       .nSize = 8,
       .lTotal = true,
       .lGrid = true,
       .cTipoCol = "N"});
  const auto [total_row, lines_before_totals] = PlayOneRecord(report, *device);
  // The position of the lines means nothing unless the report accepted its layout, so this is
  // checked first.
  ASSERT_TRUE(report.lStable);
  const int c = column.nCalCol;
  const int w = column.nWidth;
  ASSERT_EQ(w, 80);
  // The grid runs half a separator outside the cell on both sides: 10 / 2 = 5. A cell at 20 that
  // is 80 wide has its grid at 15 and 105.
  const int left = c - 5;
  const int right = c + w + 5;
  const int t = report.nTitleRow;
  using Line = std::array<int, 4>;
  // Three bands of 10 follow each other from the title row: top line t to t + 10, title to t + 20,
  // bottom line to t + 30. The grid is drawn in pieces, one pair per band, and joins up with the
  // horizontal lines.
  const std::vector<Line> titles = {
      {t + 5, left, t + 5, right},  // top line, style 1: the middle of its band, to the grid
      {t + 5, left, t + 10, left},  // its grid from the middle, half a band
      {t + 5, right, t + 10, right},
      {t + 10, left, t + 20, left},  // the title's grid
      {t + 10, right, t + 20, right},
      {t + 29, left, t + 29, right},  // bottom line, style 2: the band's last row
      {t + 20, left, t + 25, left},
      {t + 20, right, t + 25, right},
  };
  ASSERT_GE(device->lines.size(), titles.size());
  EXPECT_EQ(std::vector<Line>(device->lines.begin(), device->lines.begin() + 8), titles);
  // Data begins right after the third band, with no gap.
  EXPECT_EQ(report.nFirstdrow, t + 30);
  const int r = total_row;
  // The bands from r on are the total line, then the totals' row from r + 10 to r + 20, then an
  // empty line, then the closing line's band starting at r + 30. The middle of that last band is r
  // + 35.
  const std::vector<Line> totals = {
      {r + 4, left, r + 4, right},  // double total line at 0.4 and 0.6 of the band
      {r + 6, left, r + 6, right},
      {r, left, r + 5, left},  // grid: from the row, half a band
      {r, right, r + 5, right},
      {r + 10, left, r + 20, left},  // the box around the totals' row
      {r + 10, right, r + 20, right},
      {r + 35, left, r + 35, right},  // closing line two lines down, in the middle of its band
      {r + 30, left, r + 35, left},
      {r + 30, right, r + 35, right},
  };
  EXPECT_EQ(std::vector<Line>(device->lines.begin() + static_cast<long>(lines_before_totals),
                              device->lines.end()),
            totals);
}

TEST(QZReportGeometry, TotalLinesReachTheGridOnlyWhereTheColumnHasOne) {
  // A grid column's line meets the grid half a separator (5 units) beyond each of its ends; a
  // column without a grid keeps its own width.
  auto device = std::make_shared<FillRecordingDevice>();
  printing::QZReportArgs args;
  args.oDevice = device;
  printing::TQZReport report(args);
  report.nTitleUpLine = 0;
  report.nTitleDnLine = 0;
  report.nTotalLine = 1;
  // Both columns share the same closure and differ in position and grid only, so a difference in
  // their lines can come from the grid alone.
  const auto data = [](const std::vector<xb::Value>&, bool) { return xb::Value(5.0); };
  printing::TQZRCol& grid = report.AddColumn(
      {.nCol = 1, .aData = {data}, .nSize = 8, .lTotal = true, .lGrid = true, .cTipoCol = "N"});
  printing::TQZRCol& plain =
      report.AddColumn({.nCol = 12, .aData = {data}, .nSize = 8, .lTotal = true, .cTipoCol = "N"});
  const auto [total_row, lines_before_totals] = PlayOneRecord(report, *device);
  ASSERT_TRUE(report.lStable);
  // The checks below read two entries past the start of the totals, so at least three lines must
  // have been drawn from there on.
  ASSERT_LE(lines_before_totals + 3, device->lines.size());
  using Line = std::array<int, 4>;
  // A single total line lies in the middle of its band of 10 units.
  const int row = total_row + 5;
  const Line first = device->lines[lines_before_totals];
  const Line second = device->lines[lines_before_totals + 2];  // after the grid's line
  EXPECT_EQ(first, (Line{row, grid.nCalCol - 5, row, grid.nCalCol + grid.nWidth + 5}));
  EXPECT_EQ(second, (Line{row, plain.nCalCol, row, plain.nCalCol + plain.nWidth}));
}

TEST_F(QZReportProgressTest, WithNoCancelTheButtonIsDisabledAndTheRunEnds) {
  ASSERT_NE(button->hWnd, nullptr);
  Records records{.nCount = 10};
  auto owned = RecordNumbers(scratch_ / "sincancelar.txt", records);
  printing::TQZReport& report = *owned;
  // Set, like the progress window, before Activate, which is when the report takes over the
  // button.
  report.lNoCancel = true;
  report.oProgress = progress_;
  // Starts as true so that the check also fails if the closure never reaches its record.
  bool enabled = true;
  report.closures.bStartLine = [&] {
    if (records.nAt != 2) return;
    enabled = IsWindowEnabled(button->hWnd) != FALSE;
    // A click reaching the button anyway (sent straight to the dialog) changes nothing.
    SendMessageA(dialog->hWnd, WM_COMMAND, MAKEWPARAM(button->nId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button->hWnd));
  };
  report.Activate(records.Closures());
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(report.lBreak);
  EXPECT_EQ(records.nAt, 10);
  kit::testing::Pump();
}

}  // namespace
}  // namespace report_tests

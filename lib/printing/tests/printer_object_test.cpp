// The printer object and the print-command layer over the test printers: direct jobs, recorded
// pages read back from their metafile records, the choice of printer and the no-printer path.
#include <algorithm>
#include <fstream>

#include "base/program_hooks.h"
#include "printer_fixture.h"
#include "printing/printer.h"

namespace printing_tests {
namespace {

using support::kTestPrinterA4;
using support::kTestPrinterLexmark;

// Dialogs that cancel (the user closed the print dialog); others pass to the system.
class CancellingPrintDialogs final : public printing::PrintDialogs {
 public:
  // Counts the cancelled dialogs only; those passed on to the system leave it alone.
  int shown = 0;
  BOOL Show(PRINTDLGA& pd) override {
    // Only a print dialog asked to return a DC is cancelled. PD_RETURNDC alone stops here, while
    // PD_RETURNDC with PD_PRINTSETUP goes to the system.
    if (pd.Flags & PD_PRINTSETUP || !(pd.Flags & PD_RETURNDC)) {
      return printing::PrintDialogs::Production().Show(pd);
    }
    ++shown;
    return FALSE;
  }
  // FALSE from Show with an extended error of zero is how the common dialogs report that the user
  // cancelled, as opposed to a failure.
  DWORD ExtendedError() override { return 0; }
};

// The text records of a page file: reference point and text.
struct PageText {
  POINT at;
  std::wstring text;
};

// Walks the records of the file without drawing them. A file that cannot be opened gives an empty
// list, so callers assert the count before they index into it.
std::vector<PageText> TextsOf(const std::string& cFile) {
  std::vector<PageText> texts;
  HENHMETAFILE emf = GetEnhMetaFileA(cFile.c_str());
  if (!emf) return texts;
  // The callback never draws, so no DC is needed. It has to convert to a plain function pointer
  // and can capture nothing, hence the vector travels through the LPARAM.
  EnumEnhMetaFile(
      nullptr, emf,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        if (record->iType == EMR_EXTTEXTOUTW) {
          const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
          // offString counts bytes from the start of the record, not from emrtext, so the sum is
          // done on a BYTE pointer before the cast to wide characters. The length comes from
          // nChars, not from a terminator.
          const auto* chars = reinterpret_cast<const wchar_t*>(
              reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
          reinterpret_cast<std::vector<PageText>*>(data)->push_back(
              {{text->emrtext.ptlReference.x, text->emrtext.ptlReference.y},
               std::wstring(chars, text->emrtext.nChars)});
        }
        // Non-zero continues the enumeration; zero would end it at this record.
        return 1;
      },
      &texts, nullptr);
  DeleteEnhMetaFile(emf);
  return texts;
}

// Points TEMP at the test's scratch folder, where the recording printers then create their page
// folders, and puts the old value back afterwards.
class PrinterObjectTest : public PrinterTest {
 protected:
  PrinterObjectTest() {
    GetEnvironmentVariableA("TEMP", previous_temp_, sizeof previous_temp_);
    SetEnvironmentVariableA("TEMP", (scratch_.path() + "\\").c_str());
  }
  // A test left early by a failed ASSERT can still have a current printer. It is ended here, while
  // the scratch folder and the recorded boxes of the base class still exist.
  ~PrinterObjectTest() override {
    while (printing::CurrentPrinter()) printing::PrintEnd();
    SetEnvironmentVariableA("TEMP", previous_temp_);
  }
  char previous_temp_[MAX_PATH] = {};
};

TEST_F(PrinterObjectTest, DirectJobsThroughTheCommandLayer) {
  // With no current printer the three commands answer false.
  EXPECT_FALSE(printing::PageBegin());
  EXPECT_FALSE(printing::PageEnd());
  EXPECT_FALSE(printing::PrintEnd());
  Printers().ClearJob(kTestPrinterA4);
  printing::TPrinter* printer = printing::PrintBegin("Albaranes", false, false);
  ASSERT_NE(printer, nullptr);
  ASSERT_NE(printer->hDC, nullptr);
  // cModel carries more than the name, which is the part before the first comma. Without a comma,
  // find gives npos and the whole text is compared.
  EXPECT_EQ(printer->cModel.substr(0, printer->cModel.find(',')), kTestPrinterA4);
  EXPECT_EQ(printer->nOrient, 1);
  kit::Printer& surface = *printer;  // what the kit's report base draws on
  for (int page = 0; page < 2; ++page) {
    EXPECT_TRUE(printing::PageBegin());
    surface.Say(100, 100, "Albarán");
    EXPECT_TRUE(printing::PageEnd());
  }
  EXPECT_TRUE(printing::PrintEnd());
  EXPECT_EQ(printing::CurrentPrinter(), nullptr);
  const std::string job = Printers().LastJob(kTestPrinterA4);
  EXPECT_TRUE(JobHas(job, "%%Title: Albaranes")) << job.substr(0, 400);
  EXPECT_TRUE(JobHas(job, "%%Pages: 2"));
  // Each page's text, accents intact, one form feed after each page.
  const std::string text = Printers().LastJobText(kTestPrinterA4);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
  // The first match must also be the first character that is not a blank or a line end, so nothing
  // else was printed ahead of it.
  EXPECT_EQ(text.find("Albarán"), text.find_first_not_of(" \r\n"));
  // Searching on from the first form feed finds the second page's copy.
  EXPECT_NE(text.find("Albarán", text.find('\f')), std::string::npos);
}

TEST_F(PrinterObjectTest, ChoosingThePrinterByNumberTextOrNotFound) {
  const std::vector<std::string> printers = printing::AGETPRINTERS();
  const auto a4 = std::find(printers.begin(), printers.end(), kTestPrinterA4);
  ASSERT_NE(a4, printers.end());
  // Entries are numbered from 1: a printer at index 0 of the list is chosen with 1, which leaves 0
  // as a number that matches nothing.
  const int a4_entry = static_cast<int>(a4 - printers.begin()) + 1;
  CancellingPrintDialogs dialogs;
  kit::ScopedOverride<printing::PrintDialogs> seam(dialogs);
  struct Case {
    const char* what;
    printing::PrinterChoice choice;
    const char* device;  // nullptr: the print dialog was shown (and cancelled)
  } cases[] = {
      {"by number", {.nEntry = a4_entry}, kTestPrinterA4},
      {"by text in any case", {.cText = "lexMARK"}, kTestPrinterLexmark},
      {"text not found", {.cText = "No existe"}, nullptr},
      {"number 0", {.nEntry = 0}, nullptr},
      {"number past the list", {.nEntry = static_cast<int>(printers.size()) + 1}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog object serves all the cases and its count keeps growing, so each case compares
    // with the value just before its own PrintBegin.
    const int shown_before = dialogs.shown;
    printing::TPrinter* printer = printing::PrintBegin("Elección", false, false, c.choice);
    ASSERT_NE(printer, nullptr);
    if (c.device) {
      ASSERT_NE(printer->hDC, nullptr);
      // rfind with position 0 matches only at the start. The comma is part of the match, so a
      // longer printer name with the same beginning would not pass.
      EXPECT_EQ(printer->cModel.rfind(std::string(c.device) + ",", 0), 0u) << printer->cModel;
      EXPECT_EQ(dialogs.shown, shown_before);
    } else {
      EXPECT_EQ(printer->hDC, nullptr);
      EXPECT_EQ(dialogs.shown, shown_before + 1);
      EXPECT_EQ(printer->nOrient, 1);  // cancelled: no message
    }
    // True for the cancelled cases as well: a printer without a DC is still the current one and
    // has to be ended.
    EXPECT_TRUE(printing::PrintEnd());
    // A printer chosen by model never becomes the system's default.
    EXPECT_EQ(support::SystemDefaultPrinter(), kTestPrinterA4);
  }
  // Neither a choice that matches nothing nor a cancelled dialog puts up a message.
  EXPECT_TRUE(boxes_.shown().empty());
  // A job by model goes to that printer.
  Printers().ClearJob(kTestPrinterLexmark);
  printing::PrintBegin("Modelo", false, false, {.cText = "Lexmark"});
  // A page with nothing drawn on it is enough to send the job and its title to the port.
  printing::PageBegin();
  printing::PageEnd();
  printing::PrintEnd();
  EXPECT_TRUE(JobHas(Printers().LastJob(kTestPrinterLexmark), "%%Title: Modelo"));
}

TEST_F(PrinterObjectTest, RecordingPrintersKeepTheirPagesApartAndEraseOnlyTheirOwn) {
  printing::TPrinter first({.cDocument = "Primero", .lPreview = true});
  printing::TPrinter second({.cDocument = "Segundo", .lPreview = true});
  ASSERT_FALSE(first.cDir.empty());
  EXPECT_NE(first.cDir, second.cDir);
  EXPECT_EQ(first.cDir.rfind(scratch_.path() + "\\", 0), 0u) << first.cDir;
  // A page-file name held open by someone else: the next free name.
  const std::string held = first.cDir + "\\tmp0002.emf";
  // Share mode 0 keeps the file from being opened again or deleted while this handle is open, so
  // the first printer cannot use that name for its second page.
  HANDLE holder = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  for (printing::TPrinter* printer : {&first, &second}) {
    for (int page = 0; page < 2; ++page) {
      printer->StartPage();
      // Say takes the row before the column: 200 comes back as y and 300 as x in the checks below.
      printer->Say(200, 300, printer->cDocument);
      printer->EndPage();
    }
  }
  ASSERT_EQ(first.aMeta.size(), 2u);
  EXPECT_EQ(first.aMeta[0], first.cDir + "\\tmp0001.emf");
  EXPECT_EQ(first.aMeta[1], first.cDir + "\\tmp0002_1.emf");
  // The second printer has the plain name for its second page: the held file lies in the other
  // folder.
  EXPECT_EQ(second.aMeta[1], second.cDir + "\\tmp0002.emf");
  // Frames and texts read back from the records.
  HENHMETAFILE emf = GetEnhMetaFileA(second.aMeta[0].c_str());
  ASSERT_NE(emf, nullptr);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(emf, sizeof header, &header);
  DeleteEnhMetaFile(emf);
  // The frame is in hundredths of a millimetre and the sizes are in millimetres, so a width of 210
  // would be recorded as 21000.
  EXPECT_EQ(header.rclFrame.right, second.nHorzSize() * 100);
  EXPECT_EQ(header.rclFrame.bottom, second.nVertSize() * 100);
  const std::vector<PageText> texts = TextsOf(second.aMeta[0]);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"Segundo");
  EXPECT_EQ(texts[0].at.x, 300);
  EXPECT_EQ(texts[0].at.y, 200);
  // Copied before End, so the names can be checked whatever End does to aMeta.
  const std::vector<std::string> pages = first.aMeta;
  first.End();
  for (const std::string& page : pages) {
    EXPECT_EQ(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES) << page;
  }
  EXPECT_NE(GetFileAttributesA(held.c_str()), INVALID_FILE_ATTRIBUTES);  // not its own
  CloseHandle(holder);
  DeleteFileA(held.c_str());
  // This folder held only the printer's own pages, so it must disappear along with them.
  const std::string second_dir = second.cDir;
  second.End();
  EXPECT_EQ(GetFileAttributesA(second_dir.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PrinterObjectTest, SayAlignsAndClips) {
  printing::TPrinter printer({.cDocument = "Say", .lPreview = true});
  printer.StartPage();
  SIZE size{};
  // Measured on the printer's own DC, since the expected positions below depend on the width the
  // text has there.
  GetTextExtentPoint32A(printer.hDC, "Importe", 7, &size);
  ASSERT_GT(size.cx, 0);
  // pad 0 aligns left, 1 right and 2 centred. Without a width the text itself is shifted: if it
  // measures 300, column 1000 gives 700 for right and 850 for centred, and column 100 gives 0
  // instead of -200. With a width, the recorded point is the matching edge or the middle of the
  // field: 1000 + 500 = 1500 for right, 1000 + 250 = 1250 for centred.
  struct Case {
    int col;
    std::optional<int> width;
    int pad;
    LONG expected_x;
  } cases[] = {
      {1000, std::nullopt, 0, 1000},
      {1000, std::nullopt, 1, 1000 - size.cx},
      {1000, std::nullopt, 2, 1000 - size.cx / 2},
      {size.cx / 3, std::nullopt, 1, 0},  // never left of the page
      {1000, 500, 0, 1000},
      {1000, 500, 1, 1500},
      {1000, 500, 2, 1250},
  };
  // All cases go on one page. Records come back in the order of the calls, so text i belongs to
  // case i.
  for (const Case& c : cases) printer.Say(100, c.col, "Importe", nullptr, c.width, {}, 1, c.pad);
  printer.EndPage();
  const std::vector<PageText> texts = TextsOf(printer.aMeta[0]);
  ASSERT_EQ(texts.size(), std::size(cases));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].at.x, cases[i].expected_x) << i;
  }
  // Centimetres and inches at 10 units to the millimetre, no offsets.
  const printing::RowCol cm = printer.Cmtr2Pix(2, 1);
  EXPECT_NEAR(cm.nCol, 100, 1);
  EXPECT_NEAR(cm.nRow, 200, 1);
  // An inch is 25.4 mm, hence 254 units.
  const printing::RowCol inch = printer.Inch2Pix(1, 1);
  EXPECT_NEAR(inch.nCol, 254, 2);
}

TEST_F(PrinterObjectTest, SettingsRebuildTheJobAndTheLexmarkRuleDropsThem) {
  // Landscape is lost only when three things meet: the Lexmark printer, lFactura set, and one of
  // two products, where "Wendric 2013" shows that more text may follow the name. Each row that
  // keeps landscape breaks just one of these conditions.
  struct Case {
    const char* what;
    const char* printer;
    bool lFactura;
    const char* product;
    bool landscape;
  } cases[] = {
      {"plain printer", kTestPrinterA4, true, "WENDRIC", true},
      {"Lexmark, no invoice", kTestPrinterLexmark, false, "WENDRIC", true},
      {"Lexmark invoice, Wendric", kTestPrinterLexmark, true, "Wendric 2013", false},
      {"Lexmark invoice, point of sale", kTestPrinterLexmark, true, "TPV", false},
      {"Lexmark invoice, other product", kTestPrinterLexmark, true, "OTRO", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hook lasts for one pass of the loop, so the reference it keeps to c stays valid.
    base::ScopedHook product("__PRODUCT",
                             [&c](std::span<const xb::Value>) { return xb::Value(c.product); });
    // Each pass starts from a freshly read selection, not from what the previous pass left.
    printing::PRINTERINIT();
    printing::TPrinter printer({.cDocument = "Factura", .cModel = std::string(c.printer)});
    ASSERT_NE(printer.hDC, nullptr);
    printer.lFactura = c.lFactura;
    Printers().ClearJob(c.printer);
    printer.SetLandscape();
    // Set even in the rows where landscape is dropped: the rule shows in the job's output, not in
    // this flag.
    EXPECT_TRUE(printer.lModified);
    printer.StartPage();
    printer.Say(100, 100, "Factura");
    printer.EndPage();
    printer.End();
    const std::string job = Printers().LastJob(c.printer);
    EXPECT_TRUE(JobHas(job, "%%Title: Factura"));
    // Compared for equality, so the rows with false require the landscape line to be absent.
    EXPECT_EQ(JobHas(job, "%%Orientation: Landscape"), c.landscape);
    // The selection's orientation is put back when the printer ends.
    EXPECT_EQ(printing::PRNGETORIENTATION(), DMORIENT_PORTRAIT);
  }
}

// Records what would go to the PDF writer.
class RecordingPdfLink final : public printing::RecordedPagesLink {
 public:
  std::string pages, file;
  // One entry per page path: whether the file was on disk during the call.
  std::vector<bool> existed;
  // The files have to be looked at inside the call, because the printer erases them once the job
  // has ended.
  void EmfToPdf(const std::string& cPages, const std::string& cFilePDF) override {
    pages = cPages;
    file = cFilePDF;
    // Splits the list at the semicolons; min turns a missing separator into the end of the text.
    // For "a;b" the first pass takes 0 to 1, the second 2 to 3, and at becomes 4, past the size of
    // 3, which ends the loop.
    for (size_t at = 0; at <= cPages.size();) {
      const size_t end = std::min(cPages.find(';', at), cPages.size());
      existed.push_back(GetFileAttributesA(cPages.substr(at, end - at).c_str()) !=
                        INVALID_FILE_ATTRIBUTES);
      at = end + 1;
    }
  }
};

TEST_F(PrinterObjectTest, PdfJobsHandTheirPagesOverAndEraseThem) {
  RecordingPdfLink link;
  // With the recording link in place no PDF is written; the file name is merely passed through.
  kit::ScopedOverride<printing::RecordedPagesLink> seam(link);
  printing::TPrinter* printer = printing::ToPdf("C:\\factura.pdf");
  EXPECT_EQ(printing::OPrinter(), printer);
  for (int page = 0; page < 2; ++page) {
    printing::PageBegin();
    printer->Say(100, 100, "Factura");
    printing::PageEnd();
  }
  // Taken before PrintEnd, after which the printer pointer is not used again.
  const std::vector<std::string> pages = printer->aMeta;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(printing::PrintEnd());
  // Page order is kept, with a semicolon between the paths and none at the end.
  EXPECT_EQ(link.pages, pages[0] + ";" + pages[1]);
  EXPECT_EQ(link.file, "C:\\factura.pdf");
  EXPECT_EQ(link.existed, (std::vector<bool>{true, true}));
  for (const std::string& page : pages) {
    EXPECT_EQ(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  // The layer's current printer set and forgotten by hand.
  printing::TPrinter other({.cDocument = "Otro"});
  // Passing a printer makes it the current one, while the call without arguments above only reads
  // it. The second call forgets it while the object still exists, so the fixture's destructor
  // finds nothing left to end.
  EXPECT_EQ(printing::OPrinter(&other), &other);
  EXPECT_EQ(printing::OPrinter(nullptr, true), nullptr);
}

TEST_F(PrinterObjectTest, MillimetresAndPixelsAndTheDefaultAskedForExplicitly) {
  // The holder deletes the DC on every way out of the test, a failed ASSERT included.
  PrinterDc dc(printing::GETPRINTDEFAULT());
  ASSERT_NE(dc, nullptr);
  const struct {
    int axis;
    double mm;
    int pixels;
  } cases[] = {{1, 10, 100}, {2, 10, 100}, {1, 25.4, 254}, {2, 297, 2970}};
  // The margin is one per cent plus one unit: 2 pixels for 100, 30 for 2970.
  for (const auto& c : cases) {
    // The mapping mode works from the device's whole-millimetre size: within one per cent.
    EXPECT_NEAR(printing::MMPIX(c.axis, c.mm, dc.get()), c.pixels, c.pixels / 100 + 1)
        << c.axis << " " << c.mm;
    EXPECT_NEAR(printing::PIXMM(c.axis, c.pixels, dc.get()), c.mm, c.mm / 100 + 1) << c.axis;
  }
  // The conversions must hand the DC back in the mapping mode it came with.
  EXPECT_EQ(GetMapMode(dc.get()), MM_TEXT);
  printing::SETPRINTDEFAULT(kTestPrinterLexmark);
  EXPECT_EQ(support::SystemDefaultPrinter(), kTestPrinterLexmark);
  EXPECT_TRUE(printing::LISANYPRINTER());
  // The default printer belongs to the system, not to the test, so the change is undone here.
  SetDefaultPrinterA(kTestPrinterA4);
}

TEST_F(PrinterObjectTest, TheFontThePrinterMadeGoesAndTheCallersStays) {
  HFONT callers = CreateFontA(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  ASSERT_NE(callers, nullptr);
  // Declared outside the blocks so that the handles can still be examined after a printer has
  // ended.
  HFONT made = nullptr;
  {
    printing::TPrinter printer({.cDocument = "Fuentes", .lPreview = true});
    made = printer.SetFont();
    // GetObjectType gives OBJ_FONT for a live font and 0 for a handle that has been deleted, which
    // is how the test sees who deleted what.
    ASSERT_EQ(GetObjectType(made), static_cast<DWORD>(OBJ_FONT));
    // Given back, the printer's own font is kept.
    EXPECT_EQ(printer.SetFont(made), made);
    EXPECT_EQ(GetObjectType(made), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(printer.SetFont(callers), callers);
    EXPECT_EQ(GetObjectType(made), 0u) << "replaced by the caller's: deleted";
    // A null font asks for the one in use, so no new font is made while the caller's is set.
    made = printer.SetFont(nullptr);
    EXPECT_EQ(made, callers) << "the caller's font stays in use";
  }
  EXPECT_EQ(GetObjectType(callers), static_cast<DWORD>(OBJ_FONT)) << "the caller's stays";
  // The caller made this font and deletes it, once the printer that used it is gone.
  DeleteObject(callers);
  {
    printing::TPrinter printer({.cDocument = "Fuentes", .lPreview = true});
    made = printer.SetFont();
    // End itself deletes the font; the check runs before the destructor does.
    printer.End();
    EXPECT_EQ(GetObjectType(made), 0u) << "the printer's own font goes with the job";
  }
}

TEST_F(PrinterObjectTest, LinesBoxesAndTheCharacterGrid) {
  printing::TPrinter printer({.cDocument = "Rejilla", .lPreview = true});
  HFONT courier = printer.SetFont();
  ASSERT_NE(courier, nullptr);
  EXPECT_EQ(printer.SetFont(), courier);  // made once, then reused
  EXPECT_EQ(printer.GetTextHeight(), 12);
  // The width of "B" and the height of 12 make up one cell of the character grid. A page 2000
  // units wide with a "B" of 10 would have 200 columns.
  const int b = printer.GetTextWidth("B");
  ASSERT_GT(b, 0);
  EXPECT_EQ(printer.CharWidth(), printer.nHorzRes() / b);
  EXPECT_EQ(printer.CharHeight(), printer.nVertRes() / 12);
  printer.StartPage();
  // The arguments are top, left, bottom and right, so the outline starts at x 20, y 10.
  printer.Box(10, 20, 110, 220);
  printer.Line(5, 6, 7, 8);
  printer.CharSay(3, 4, "Celda");
  printer.EndPage();
  HENHMETAFILE emf = GetEnhMetaFileA(printer.aMeta[0].c_str());
  ASSERT_NE(emf, nullptr);
  std::vector<POINT> lines;
  EnumEnhMetaFile(
      nullptr, emf,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        // Both record types hold a single point right after the header, so one cast serves for
        // either.
        if (record->iType == EMR_LINETO || record->iType == EMR_MOVETOEX) {
          const auto* to = reinterpret_cast<const EMRLINETO*>(record);
          reinterpret_cast<std::vector<POINT>*>(data)->push_back({to->ptl.x, to->ptl.y});
        }
        return 1;
      },
      &lines, nullptr);
  DeleteEnhMetaFile(emf);
  // The first five points are the box: a move to its top left corner and four lines back round to
  // it. The last two are the line, whose row and column pairs 5, 6 and 7, 8 come back as x, y
  // pairs 6, 5 and 8, 7.
  const std::vector<std::pair<LONG, LONG>> expected = {{20, 10}, {220, 10}, {220, 110}, {20, 110},
                                                       {20, 10}, {6, 5},    {8, 7}};
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(std::make_pair(lines[i].x, lines[i].y), expected[i]) << i;
  }
  const std::vector<PageText> texts = TextsOf(printer.aMeta[0]);
  ASSERT_EQ(texts.size(), 1u);
  // Rows and columns of the grid count from 1, so row 3, column 4 starts after two rows and three
  // columns: y is 2 * 12 = 24 and x is 3 * b.
  EXPECT_EQ(texts[0].at.x, 3 * b);
  EXPECT_EQ(texts[0].at.y, 2 * 12);
}

// A Windows metafile file with one line, plain or with the placeable header.
void WriteLineMetafile(const std::string& cFile, bool lPlaceable) {
  // Without a file name the metafile is kept in memory, from where its bits are copied below.
  HDC recorder = CreateMetaFileA(nullptr);
  MoveToEx(recorder, 30, 40, nullptr);
  LineTo(recorder, 300, 400);
  HMETAFILE metafile = CloseMetaFile(recorder);
  // Called without a buffer, the function returns the size needed; the second call fills the
  // buffer.
  std::vector<BYTE> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
  DeleteMetaFile(metafile);
  // Binary mode matters: in text mode each byte equal to a line feed would gain a carriage return
  // and spoil the metafile.
  std::ofstream out(cFile, std::ios::binary);
  if (lPlaceable) {
    // Only the four leading bytes are given; the other eighteen stay zero. The metafile's own bits
    // follow after all 22.
    BYTE header[22] = {0xD7, 0xCD, 0xC6, 0x9A};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
}

TEST_F(PrinterObjectTest, ImportedMetafilesAndRawFilesReachThePage) {
  for (bool placeable : {false, true}) {
    SCOPED_TRACE(placeable);
    const std::string file = scratch_ / (placeable ? "placeable.wmf" : "plain.wmf");
    WriteLineMetafile(file, placeable);
    printing::TPrinter printer({.cDocument = "WMF", .lPreview = true});
    printer.StartPage();
    printer.ImportWMF(file, placeable);
    // A missing file adds nothing to the page and does not disturb what is already there.
    printer.ImportWMF(scratch_ / "missing.wmf");
    printer.EndPage();
    HENHMETAFILE emf = GetEnhMetaFileA(printer.aMeta[0].c_str());
    ASSERT_NE(emf, nullptr);
    int lines = 0;
    EnumEnhMetaFile(
        nullptr, emf,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
          // The source holds one line, so a count of one means it was imported exactly once, with
          // or without the header.
          if (record->iType == EMR_LINETO) ++*reinterpret_cast<int*>(data);
          return 1;
        },
        &lines, nullptr);
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(lines, 1);
  }
  const std::string raw = scratch_ / "raw.prn";
  // The temporary stream closes at the end of the statement, so the file is complete before
  // ImportRAW reads it.
  std::ofstream(raw, std::ios::binary) << "%RAW-DIRECT-BYTES\n";
  printing::TPrinter direct({.cDocument = "Raw"});
  Printers().ClearJob(kTestPrinterA4);
  direct.StartPage();
  direct.ImportRAW(raw);
  direct.ImportRAW(scratch_ / "missing.prn");
  direct.EndPage();
  direct.End();
  // The bytes have to arrive unchanged, final line feed included, even though a missing file was
  // asked for after them.
  EXPECT_TRUE(JobHas(Printers().LastJob(kTestPrinterA4), "%RAW-DIRECT-BYTES\n"));
}

TEST_F(PrinterObjectTest, EndingAnotherPrinterKeepsTheCurrentOne) {
  printing::TPrinter* current = printing::PrintBegin("Actual", false, false);
  {
    printing::TPrinter other({.cDocument = "Otro"});
    other.End();
  }
  EXPECT_EQ(printing::CurrentPrinter(), current);
  // Ending the object directly, not through PrintEnd, also clears the layer's current printer.
  current->End();
  EXPECT_EQ(printing::CurrentPrinter(), nullptr);
  EXPECT_FALSE(printing::PageBegin());
}

TEST_F(PrinterObjectTest, WithoutPrintersTheObjectIsInert) {
  ASSERT_TRUE(support::RemoveAllPrinters());
  // The fixture read the selection while the printers were still installed, so it is read again
  // after their removal.
  printing::PRINTERINIT();
  EXPECT_FALSE(printing::LISANYPRINTER());
  printing::TPrinter* printer = printing::PrintBegin("Nada", false, true);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text,
            "¡No hay ninguna impresora instalada!\r\nPor favor, salga de la aplicación e instale "
            "una impresora");
  EXPECT_EQ(printer->hDC, nullptr);
  // The page commands still answer true, because a current printer exists even without a DC.
  // Nothing is counted or recorded, as the checks below show.
  EXPECT_TRUE(printing::PageBegin());
  printer->Say(10, 10, "Nada");
  EXPECT_TRUE(printing::PageEnd());
  EXPECT_EQ(printer->nPage, 0);
  EXPECT_TRUE(printer->aMeta.empty());
  EXPECT_TRUE(printing::PrintEnd());
  // The printers are shared by the whole test program, so they must be installed again for the
  // tests that follow.
  ASSERT_TRUE(Printers().Install());
  EXPECT_TRUE(printing::LISANYPRINTER());
}

}  // namespace
}  // namespace printing_tests

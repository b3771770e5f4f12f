// The HTML export: the rows the HTML printer records, the pages written from them, the
// destination dialog, the mail component's double and the document-based mode. The A4 test
// printer has 254 dots per inch: 10 device units make a millimetre.
#include <direct.h>

#include <fstream>
#include <sstream>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/processes.h"
#include "kit/testing/no_dlls.h"
#include "kit/testing/script.h"
#include "kit/testing/scripted_dialogs.h"
#include "kit/testing/watchdog.h"
#include "pdf_files.h"
#include "printing/html_export.h"
#include "printing/web_printer.h"
#include "reports/report_geometry.h"
#include "window/links.h"
#include "xbase/area_guard.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace printing_tests {
namespace {

constexpr char kDestinationTitle[] = "Destino del Listado/Informe.";

// Reads the file byte for byte, so the \r\n pairs in the expected texts can be compared. A file
// that cannot be opened gives an empty string.
std::string HtmlFileText(const std::string& cFile) {
  std::ifstream in(cFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool HtmlPathExists(const std::string& cPath) {
  return GetFileAttributesA(cPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct HtmlFontCloser {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using HtmlFont = std::unique_ptr<std::remove_pointer_t<HFONT>, HtmlFontCloser>;

// A negative height asks for the character height, from which the point size follows: at 254 dots
// per inch, -127 is half an inch or 36 points, and -254 is 72 points.
HtmlFont MakeHtmlFont(const char* face, int height, bool bold, bool italic) {
  return HtmlFont(CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                              ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, face));
}

// Runs each export with the scratch folder current, the common dialogs replaced by a scripted
// double and every browser request caught by a hook, so a test can check what would have been
// shown or opened.
class HtmlExportTest : public OutsideWritersTest {
 protected:
  HtmlExportTest() {
    char folder[MAX_PATH] = {};
    previous_folder_ = _getcwd(folder, sizeof folder) ? folder : "";
    _chdir(scratch_.path().c_str());
    // A small "picture": the export copies its bytes, it does not read them.
    std::ofstream(scratch_ / "logo.bmp", std::ios::binary) << "BM-picture";
  }
  // The scratch folder belongs to a base class and is destroyed after this body. Windows cannot
  // remove a process's current folder, so the previous one is made current first.
  ~HtmlExportTest() override { _chdir(previous_folder_.c_str()); }

  // Answers the destination dialog: the target folder, subfolder and page name, the check boxes
  // as given, then OK.
  void AnswerDestination(kit::testing::Script& script, const std::string& subfolder,
                         bool browser = false) {
    // Control numbers used by the scripts: 101 target folder, 102 choose a folder, 103 subfolder,
    // 104 page name, 105 date and time, 106 mail, 107 browser, 108 help. The colon in the page
    // name cannot stand in a file name, so the page is found as "Índice_ ventas.htm".
    script.WaitForDialog(kDestinationTitle)
        .SetText(101, scratch_.Folder() + "Salida\\")
        .SetText(103, subfolder)
        .SetText(104, "Índice: ventas")
        .Do("browser",
            [&script, browser] {
              CheckDlgButton(script.Target(), 107, browser ? BST_CHECKED : BST_UNCHECKED);
            })
        .Press(IDOK);
  }

  std::string previous_folder_;
  // Declared before its override, so it is built first and destroyed last, and the override never
  // refers to a dead object.
  kit::testing::ScriptedDialogs dialogs_;
  kit::ScopedOverride<kit::CommonDialogs> dialogs_override_{dialogs_};
  // Must stay above browse_, whose hook appends here. Each entry is the address, a bar, and T or F
  // for the second argument.
  std::vector<std::string> browsed_;
  base::ScopedHook browse_{
      "QZCCWEBBROWSE", [this](std::span<const xb::Value> args) {
        browsed_.push_back(std::string(args[0].TextOr()) + "|" + (args[1].AsLogical() ? "T" : "F"));
        return xb::Value();
      }};
};

// Draws in device units on two pages, then reads the recorded rows back and compares them in
// millimetres. The rows come back by page and top position, not in the order they were drawn.
TEST_F(HtmlExportTest, ThePrinterRecordsEveryDrawingInMillimetres) {
  printing::TQZWebPr printer("Ventas");
  ASSERT_TRUE(printer.Ok());
  const std::string work = printer.oQZWeb->cHTMLDir;
  EXPECT_EQ(work, kit::RunningProgramFolder() + "~HTML" + base::CCODUSER() + "\\");
  EXPECT_TRUE(HtmlPathExists(work + printer.oQZWeb->cHTMLDbf + ".Dbf"));
  EXPECT_EQ(printer.nHeight(), printer.nVertRes());
  // The vertical expectations below divide units by ten, which is right only while this holds.
  ASSERT_EQ(printer.nVertRes(), 10 * printer.nVertSize()) << "a 254 dpi printer";

  HtmlFont arial = MakeHtmlFont("Arial", -127, true, false);
  HPEN pen = CreatePen(PS_DASH, 35, RGB(0, 0, 255));
  printer.StartPage();
  // Measured without the surrounding spaces that Say receives below. The expected left edges
  // therefore match only if the text is trimmed before it is aligned.
  const int width = printer.GetTextWidth("Total", arial.get());
  ASSERT_GT(width, 0);
  const struct {
    int pad;
    const char* adjust;
    double left;  // device units
  } aligned[] = {{0, "L", 1000}, {1, "R", 1000.0 - width}, {2, "C", 1000 - width / 2.0}};
  // The texts go to rows 300, 400 and 500, that is 30, 40 and 50 mm, all at column 1000. The pad
  // value decides whether that column is the left edge, the right edge or the centre of the text.
  for (const auto& c : aligned) {
    printer.Say(300 + 100 * c.pad, 1000, "  Total ", arial.get(), std::nullopt, RGB(255, 0, 0),
                TRANSPARENT, c.pad);
  }
  printer.StartPage();
  printer.Line(100, 200, 100, 800, pen);
  printer.Box(50, 60, 250, 1060);
  printer.SayBitmap(400, 500, scratch_ / "logo.bmp", 300, 200);
  printer.SayBitmap(400, 900, scratch_ / "missing.bmp", 300, 200);  // no file, no row
  printer.SayImage(10, 10, printing::PrinterImage{}, 50, 50);       // nothing to record

  const std::vector<printing::WebRow> rows = printer.oQZWeb->Rows();
  ASSERT_EQ(rows.size(), 6u);
  // Columns use the printer's own ratio of millimetres to units, because only the vertical ratio
  // was checked to be exactly ten.
  const double to_mm_col = static_cast<double>(printer.nHorzSize()) / printer.nHorzRes();
  for (size_t i = 0; i < 3; ++i) {
    const printing::WebRow& row = rows[i];
    SCOPED_TRACE(aligned[i].adjust);
    EXPECT_EQ(row.nPage, 1);
    EXPECT_EQ(row.nType, printing::WebData::Text);
    EXPECT_EQ(row.cData, "Total");
    EXPECT_EQ(row.cAdjust, aligned[i].adjust);
    EXPECT_NEAR(row.nTop, 30 + 10 * aligned[i].pad, 1e-6);
    EXPECT_NEAR(row.nLeft, aligned[i].left * to_mm_col, 1e-5);
    // A COLORREF keeps red in its low byte, so RGB(255, 0, 0) is 255.
    EXPECT_EQ(row.nColor, 255u);
    // Three texts in the same font share one font entry; a second entry would give the later rows
    // another number.
    EXPECT_EQ(row.nFont, 1);
  }
  const printing::WebFont font = printer.oQZWeb->GetFont(1);
  EXPECT_EQ(font.cFace, "Arial");
  EXPECT_EQ(font.nSize, 36);  // 127 units at 254 dpi
  EXPECT_TRUE(font.lBold);
  EXPECT_FALSE(font.lItalic);
  EXPECT_EQ(font.cClass, "FNT_1");

  // Page 2 in tag order: the box (row 5mm), the line (10mm), the image (40mm).
  EXPECT_EQ(rows[3].nType, printing::WebData::Box);
  EXPECT_EQ(rows[3].nPage, 2);
  EXPECT_NEAR(rows[3].nBottom, 25, 1e-6);
  // The box was drawn without a pen, which is recorded as thickness 0.
  EXPECT_EQ(rows[3].nGrosor, 0);
  EXPECT_EQ(rows[4].nType, printing::WebData::Line);
  EXPECT_NEAR(rows[4].nTop, 10, 1e-6);
  EXPECT_NEAR(rows[4].nBottom, 10, 1e-6);
  // Line takes row and column of the start, then row and column of the end. From (100, 200) to
  // (100, 800) the line is horizontal, so top and bottom are both 10 mm and the right edge is
  // column 800.
  EXPECT_NEAR(rows[4].nRight, 800 * to_mm_col, 1e-5);
  EXPECT_EQ(rows[4].nColor, static_cast<uint32_t>(RGB(0, 0, 255)));
  // 35 / 254 x 72 is 9.92 points; the expected 9 shows that the fraction is dropped, not rounded.
  EXPECT_EQ(rows[4].nGrosor, 9);  // 35 units of 1/254 inch in points
  EXPECT_EQ(rows[4].nEstilo, PS_DASH);
  EXPECT_EQ(rows[5].nType, printing::WebData::Image);
  EXPECT_EQ(rows[5].cData, "logo.bmp");
  // SayBitmap takes the width before the height: 300 units wide and 200 units, or 20 mm, high.
  EXPECT_NEAR(rows[5].nHeight, 20, 1e-6);
  EXPECT_NEAR(rows[5].nWidth, 300 * to_mm_col, 1e-5);
  EXPECT_EQ(HtmlFileText(work + "logo.bmp"), "BM-picture");

  // End makes the remembered folder current again.
  CreateDirectoryA((scratch_ / "Antes").c_str(), nullptr);
  printer.SetCurDir(scratch_ / "Antes");
  EXPECT_EQ(printer.GetCurDir(), scratch_ / "Antes");
  printer.End();
  DeleteObject(pen);
  EXPECT_FALSE(HtmlPathExists(work)) << "the work folder goes with its table and images";
  char current[MAX_PATH] = {};
  EXPECT_EQ(std::string(_getcwd(current, sizeof current)), scratch_ / "Antes");
}

// The second page structure (no caller uses it): a table made from it has its eight fields and
// keeps a whole cell's row, a 255-character value with accents among them.
TEST_F(HtmlExportTest, TheSecondPageStructureMakesATableThatKeepsACellsRow) {
  const std::string table = scratch_ / "Celdas.dbf";
  ASSERT_TRUE(xb::DbfTable::Create(table, printing::ASTRU2QZWEB()));
  xb::AreaGuard selected;
  ASSERT_TRUE(xb::Areas().Use(table, true, {.alias = "Celdas", .shared = false}));
  xb::WorkArea& cells = xb::Areas().Current();
  const std::vector<std::string> expected{"PAGE N 5 0",     "ROW N 5 0",     "COL N 5 0",
                                          "VALUE C 255 0",  "CLASS C 15 0",  "ALIGN C 10 0",
                                          "CLRTEXT C 10 0", "CLRBACK C 10 0"};
  std::vector<std::string> fields;
  // Field numbers start at 1. Each field becomes one line of name, type, length and decimals, so a
  // mismatch shows the whole structure at once.
  for (int n = 1; n <= cells.FCount(); ++n) {
    fields.push_back(cells.FieldName(n) + " " + std::string(1, cells.FieldType(n)) + " " +
                     std::to_string(cells.FieldLen(n)) + " " + std::to_string(cells.FieldDec(n)));
  }
  EXPECT_EQ(fields, expected);
  // 4 + 249 + 2 characters make 255, the full length of VALUE, when ñ and € take one byte each as
  // in Windows-1252. In UTF-8 the literals would be longer and the next check would stop the test.
  const std::string value = "Año " + std::string(249, '\xF1') + " €";
  ASSERT_EQ(value.size(), 255u);
  ASSERT_TRUE(cells.AppendBlank());
  const std::vector<xb::Value> row{xb::Value(12),        xb::Value(99999),    xb::Value(3),
                                   xb::Value(value),     xb::Value("FNT_8"),  xb::Value("right"),
                                   xb::Value("#FF0000"), xb::Value("#FFFFFF")};
  for (size_t i = 0; i < row.size(); ++i) {
    ASSERT_TRUE(cells.FieldPut(static_cast<int>(i) + 1, row[i]));
  }
  // Closing the table and opening it again makes the checks below read what was stored, not what
  // the first area still held.
  ASSERT_TRUE(cells.Close());
  ASSERT_TRUE(xb::Areas().Use(table, true, {.alias = "Celdas", .shared = false}));
  xb::WorkArea& again = xb::Areas().Current();
  again.GoTop();
  EXPECT_EQ(again.FieldGet(1).AsNumber(), 12);
  EXPECT_EQ(again.FieldGet(2).AsNumber(), 99999);
  EXPECT_EQ(again.FieldGet(4).AsText(), value);
  // Character fields come back padded to their length: five characters and ten spaces fill the 15
  // of CLASS, and a seven-character colour gets three spaces to fill 10.
  EXPECT_EQ(again.FieldGet(5).AsText(), "FNT_8" + std::string(10, ' '));
  EXPECT_EQ(again.FieldGet(8).AsText(), "#FFFFFF   ");
  again.Close();
}

// Looks fonts up by number in an open table, given by its alias. A number found takes the table's
// values, and an unknown number gets a default font.
TEST_F(HtmlExportTest, TheGeneratorsNumberedFontsComeFromItsFontsTable) {
  const std::string table = scratch_ / "Fonts.dbf";
  ASSERT_TRUE(xb::DbfTable::Create(table, {{"NFONT", 'N', 3, 0},
                                           {"CFACENAME", 'C', 25, 0},
                                           {"LBOLD", 'L', 1, 0},
                                           {"LITALIC", 'L', 1, 0},
                                           {"NWIDTH", 'N', 6, 2},
                                           {"NHEIGHT", 'N', 6, 2},
                                           {"NCOLOR", 'N', 10, 0}}));
  xb::AreaGuard selected;
  ASSERT_TRUE(xb::Areas().Use(table, true, {.alias = "HtmlFonts"}));
  xb::WorkArea& fonts = xb::Areas().Current();
  for (const char* face : {"Arial", "Courier New"}) {
    ASSERT_TRUE(fonts.AppendBlank());
    // The number stored is the record number, so font 1 is Arial, not bold, and font 2 is Courier
    // New, bold. NWIDTH, field 5, is left blank.
    fonts.FieldPut(1, xb::Value(static_cast<int>(fonts.RecNo())));
    fonts.FieldPut(2, xb::Value(face));
    fonts.FieldPut(3, xb::Value(fonts.RecNo() == 2));
    fonts.FieldPut(4, xb::Value(false));
    fonts.FieldPut(6, xb::Value(-16.0));
    fonts.FieldPut(7, xb::Value(255));
  }
  // The table's height of -16 is in screen pixels, so the expected point size depends on the dots
  // per inch of the screen the test runs on.
  HDC screen = GetDC(nullptr);
  const int pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  {
    // The inner block destroys the generator before the fonts table it reads is closed.
    printing::TQZWeb web("Fuentes");
    ASSERT_TRUE(web.Ok());
    const printing::WebFont second = web.SelectFont("HtmlFonts", 2, 0);
    // The entry's number is six above the one asked for: table font 2 becomes entry 8, and font 9
    // below becomes entry 15. GetFont expects the raised number.
    EXPECT_EQ(second.nNumber, 8);
    EXPECT_EQ(second.cClass, "FNT_8");
    EXPECT_EQ(second.cFace, "Courier New");
    EXPECT_EQ(second.nSize, reports::TI_NSIZE(-16, pixels_per_inch));
    EXPECT_TRUE(second.lBold);
    // The colour 255 comes from the table; the 0 passed to SelectFont is not used when the font is
    // found.
    EXPECT_EQ(second.nColor, 255u);
    EXPECT_EQ(web.nSavTipoFont, 2);
    // The table has no font 9, so the entry falls back to Arial, 10 points, not bold, and here the
    // colour passed by the caller is kept.
    const printing::WebFont missing = web.SelectFont("HtmlFonts", 9, 65280);
    EXPECT_EQ(missing.nNumber, 15);
    EXPECT_EQ(missing.cFace, "Arial");
    EXPECT_EQ(missing.nSize, 10);
    EXPECT_FALSE(missing.lBold);
    EXPECT_EQ(missing.nColor, 65280u);
    web.SelectFont("HtmlFonts", 2, 0);
    EXPECT_EQ(web.acFonts.size(), 2u) << "an entry is made once";
    EXPECT_EQ(web.GetFont(8).cFace, "Courier New");
    EXPECT_EQ(web.GetFont(99).nNumber, 8) << "an unknown number gives the first entry";
  }
  fonts.Close();
}

// Records three pages, answers the destination dialog from a script and compares the files that
// result. Page 1 is compared with literal text because its order, units and escaping all matter,
// so a change in the HTML writer has to be repeated here.
TEST_F(HtmlExportTest, AReportBecomesPageFilesANavigationPageAndTheBrowserRequest) {
  printing::TQZWebPr printer("Ventas <2012> & \"cía\"");
  ASSERT_TRUE(printer.Ok());
  const std::string work = printer.oQZWeb->cHTMLDir;
  HtmlFont arial = MakeHtmlFont("Arial", -127, true, false);
  HtmlFont times = MakeHtmlFont("Times New Roman", -254, false, true);
  // Width 0 is the thinnest pen; its lines and box are still written with a border of 1px.
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 128, 0));
  printer.StartPage();
  // Recorded out of column order on one row: written in column order.
  printer.Say(600, 1000, "Importe", times.get());
  // The two spaces and the tag check the text's conversion: each space becomes &nbsp; and the
  // angle brackets become &lt; and &gt;, so the browser shows the text as it was printed.
  printer.Say(600, 200, "Cliente  A <b>", arial.get(), std::nullopt, RGB(255, 0, 0));
  printer.Line(100, 200, 100, 800, pen);
  // Same start row as the line above but a single column, so this one is vertical and takes the
  // other branch of the line's style: a left border and a height instead of a top border and a
  // width.
  printer.Line(100, 300, 400, 300, pen);
  printer.Box(50, 60, 250, 1060, pen);
  printer.SayBitmap(1000, 100, scratch_ / "logo.bmp", 400, 300);
  for (int page = 2; page <= 3; ++page) {
    printer.StartPage();
    printer.Say(100, 100, "Hoja " + std::to_string(page), arial.get());
  }

  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  AnswerDestination(script, "Mayo", true);
  // Activate does not return until the dialog closes, so the script that answers it has to be
  // started first.
  script.Start();
  printer.Activate();
  EXPECT_TRUE(script.Finished());

  const std::string target = scratch_.Folder() + "Salida\\Mayo\\";
  const std::string navigation = target + "Índice_ ventas.htm";
  ASSERT_TRUE(HtmlPathExists(navigation));
  // Each file must be in the target and no longer in the work folder: the pages and the picture
  // are moved, not just copied.
  for (const char* page : {"P0000001.HTM", "P0000002.HTM", "P0000003.HTM", "logo.bmp"}) {
    EXPECT_TRUE(HtmlPathExists(target + page)) << page;
    EXPECT_FALSE(HtmlPathExists(work + page)) << page;
  }
  EXPECT_FALSE(HtmlPathExists(target + "P0000004.HTM"));
  EXPECT_FALSE(HtmlPathExists(work + "Navega00.htm"));
  EXPECT_NE(HtmlFileText(navigation).find(" var nPaginas = 3 ; "), std::string::npos);
  EXPECT_NE(
      HtmlFileText(navigation).find("<TITLE>Ventas &lt;2012&gt; &amp; &quot;cía&quot;</TITLE>"),
      std::string::npos);
  // Exactly one request, for the navigation page and not for a single page.
  EXPECT_EQ(browsed_, std::vector<std::string>{navigation + "|F"});
  EXPECT_TRUE(boxes_.shown().empty());

  const std::string page1 = HtmlFileText(target + "P0000001.HTM");
  // Font classes are numbered in the order the fonts were first used. Times New Roman was drawn
  // first and is FNT_1 with 72pt, from 254 units; Arial is FNT_2 with 36pt, from 127 units.
  const std::string head_end =
      " </SCRIPT> \r\n"
      " <STYLE TYPE='text/css'> \r\n"
      " .ButtonStyle { font-family:MS Sans Serif; font-size:8pt; width:80px; } \r\n"
      " .DEFAULT { font-family:MS Sans Serif; font-size:9; position:absolute; } \r\n"
      " .CUADRO { background-color:white; position:absolute; top:0; left:0; "
      "border:1px solid #808080; \r\n"
      " Width : 19.75cm; \r\n"
      " height: 28.70cm; } \r\n"
      " .FNT_1\r\n { \r\n font-family:Times New Roman;\r\n font-size:72pt;\r\n"
      " font-weight:normal;\r\n font-style:italic;\r\n position:absolute; \r\n } \r\n"
      " .FNT_2\r\n { \r\n font-family:Arial;\r\n font-size:36pt;\r\n"
      " font-weight:bold;\r\n font-style:normal;\r\n position:absolute; \r\n } \r\n"
      " </STYLE>\r\n"
      "</HEAD>\r\n"
      " <BODY style='border: 0 0;margin: 0 0 0 0;overflow-x: hidden;'> "
      "<P CLASS='CUADRO' ID='CUADRO'>\r\n";
  const double to_mm_col = static_cast<double>(printer.nHorzSize()) / printer.nHorzRes();
  // Turns a column in units into the text the page holds, through the exporter's own formatting,
  // so the expected page follows the printer's horizontal ratio.
  const auto mm = [to_mm_col](int units) { return printing::HtmlMm(units * to_mm_col); };
  // The elements are in order of top, then left: box at 5 mm, lines, texts at 60 mm, image at 100
  // mm. Lines recorded at 10 mm are written at 11mm. Box and line widths subtract two converted
  // columns, which can differ in the last bits from converting the difference.
  const std::string body =
      "<P CLASS=\"DEFAULT\" style=\"top:5mm;left:" + mm(60) +
      ";height:20mm;width:" + printing::HtmlMm(1060 * to_mm_col - 60 * to_mm_col) +
      ";color:RGB( 0,128,0);border-color:RGB( 0,128,0);border-style:solid;border-width:1px;\">"
      "</P>\r\n"
      "<P CLASS=\"DEFAULT\" style=\"top:11mm;left:" +
      mm(200) + ";border-color:RGB( 0,128,0);color:RGB( 255, 255, 255 );height:0mm;width:" +
      printing::HtmlMm(800 * to_mm_col - 200 * to_mm_col) +
      ";border-top-style:solid;border-width:1px;padding:3px;\"></P>\r\n"
      "<P CLASS=\"DEFAULT\" style=\"top:11mm;left:" +
      mm(300) +
      ";border-color:RGB( 0,128,0);color:RGB( 255, 255, 255 );height:30mm;width:1mm;"
      "border-left-style:solid;border-width:1px;padding:3px;\"></P>\r\n"
      "<P CLASS=\"FNT_2\" style=\"color:RGB( 255,0,0);top:60mm;left:" +
      mm(200) +
      ";text-align:left;width:500mm;\">Cliente&nbsp;&nbsp;A&nbsp;&lt;b&gt;</P>\r\n"
      "<P CLASS=\"FNT_1\" style=\"color:RGB( 0,0,0);top:60mm;left:" +
      mm(1000) +
      ";text-align:left;width:500mm;\">Importe</P>\r\n"
      "<P CLASS=\"DEFAULT\" style=\"top:100mm;left:" +
      mm(100) + ";height:30mm;width:" + mm(400) +
      ";background-image:Url('logo.bmp');background-repeat:no-repeat;\"></P>\r\n"
      " </P>\r\n </BODY>\r\n</HTML>\r\n";
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the page begins with this text.
  ASSERT_EQ(page1.rfind("<HTML>\r\n <HEAD> \r\n <META HTTP-EQUIV='Content-Type' "
                        "CONTENT='text/html; charset=windows-1252'> \r\n"
                        " <TITLE>Ventas &lt;2012&gt; &amp; &quot;cía&quot;</TITLE> \r\n"
                        " <SCRIPT LANGUAGE='JavaScript'> \r\n var nPagina = 1 ; \r\n",
                        0),
            0u)
      << page1;
  // The script between the opening lines and this tag is not compared; from here to the end of the
  // file every byte is.
  const size_t styles = page1.find(" </SCRIPT> \r\n");
  ASSERT_NE(styles, std::string::npos);
  EXPECT_EQ(page1.substr(styles), head_end + body);
  EXPECT_NE(HtmlFileText(target + "P0000003.HTM").find(">Hoja&nbsp;3</P>"), std::string::npos);

  printer.End();
  DeleteObject(pen);
  EXPECT_FALSE(HtmlPathExists(work));
  EXPECT_TRUE(HtmlPathExists(navigation)) << "End leaves the destination alone";
}

// Ticks the date and time box and checks that both are added to the subfolder's name. The
// characters a file name cannot hold become underscores, one for each: "Resumen <mayo>?" gives
// "Resumen _mayo__".
TEST_F(HtmlExportTest, TheWorkingDateAndTheTimeFollowTheSubfolderNameAndNamesAreMadeSafe) {
  const xb::Date working = xb::MakeDate(2012, 5, 31);
  // The working date is state shared by the whole process, so the old one is kept here and set
  // again after the report.
  const xb::Date previous = base::DSETDATE();
  base::DSETDATE(working);
  // The clock says 1 June while the working date is 31 May. The folder name must carry the working
  // date with the clock's time, 10_20_30, so mixing up the two sources would show.
  xb::ScopedClock clock([] { return xb::LocalTime{xb::MakeDate(2012, 6, 1), 10, 20, 30}; });
  // Through the report engine's entry: a narrowed report gives landscape pages.
  std::unique_ptr<printing::TQZWebPr> printer = printing::HtmlReportPrinter("Ventas");
  ASSERT_NE(printer, nullptr);
  const std::string work = printer->oQZWeb->cHTMLDir;
  printer->StartPage();
  printer->Say(100, 100, "Hoja");
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  script.WaitForDialog(kDestinationTitle)
      .SetText(101, scratch_.Folder())
      .SetText(103, "Mayo")
      .SetText(104, "Resumen <mayo>?")
      .Do("date and time", [&script] { CheckDlgButton(script.Target(), 105, BST_CHECKED); })
      .Press(IDOK);
  script.Start();
  // The script answers the dialog shown inside this call. The work folder is already gone when it
  // returns, without a separate End.
  printing::FinishHtmlReport(*printer, true);
  EXPECT_FALSE(HtmlPathExists(work));
  base::DSETDATE(previous);
  // The date's separators are cleaned with the name.
  const std::string folder =
      scratch_.Folder() + "Mayo_" + printing::WebCleanName(xb::DToC(working)) + "_10_20_30\\";
  EXPECT_TRUE(HtmlPathExists(folder + "Resumen _mayo__.htm")) << folder;
  // The same two measures as on a portrait page, exchanged: 28.70cm wide and 19.75cm high.
  EXPECT_NE(HtmlFileText(folder + "P0000001.HTM").find(" Width : 28.70cm; \r\n height: 19.75cm; }"),
            std::string::npos);
}

// Blocks the work folder and checks both ways in: the report entry returns null, and a generator
// made directly reports that it is not Ok.
TEST_F(HtmlExportTest, AWorkFolderThatCannotBeWrittenMakesNoReport) {
  // A file where the work folder should be: no folder, no probe file, no table.
  const std::string work = kit::RunningProgramFolder() + "~HTML" + base::CCODUSER();
  std::ofstream(work, std::ios::binary) << "in the way";
  EXPECT_EQ(printing::HtmlReportPrinter("Ventas"), nullptr);
  printing::TQZWeb web("Ventas");
  EXPECT_FALSE(web.Ok());
  // A generator that is not Ok still accepts the usual calls: AddRow returns false, Rows is empty
  // and End does nothing to the file in the way.
  EXPECT_FALSE(web.AddRow({.cData = "nada"}));
  EXPECT_TRUE(web.Rows().empty());
  web.End();
  EXPECT_EQ(HtmlFileText(work), "in the way") << "a stranger's file is left alone";
  // This file lies beside the test program, outside the scratch folder. Left there, it would block
  // the work folder of later exports for the same user.
  DeleteFileA(work.c_str());
}

// Tries LDIROK directly, without the dialog. A refusal shows one stop box with the reason, and an
// accepted folder shows none.
TEST_F(HtmlExportTest, TheTargetFolderMustBeNewAndWritable) {
  CreateDirectoryA((scratch_ / "Existe").c_str(), nullptr);
  // The second case is refused because two levels, Dos and Niveles, are missing above the
  // subfolder. One missing level is accepted, as when other tests answer Salida\Mayo in an empty
  // scratch folder.
  const struct {
    std::string folder, subfolder;
    bool usable;
    const char* message;
  } cases[] = {
      {scratch_.Folder(), "Nueva", true, nullptr},
      {scratch_.Folder() + "Dos\\Niveles\\", "Nueva", false,
       "Directorio No válido, por favor seleccione otro"},
      {scratch_.Folder(), "Existe", false, "El directorio ya existe, por favor, seleccione otro"},
      {scratch_.Folder(), "Mal<nombre>", false, "Directorio No válido, por favor seleccione otro"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + c.subfolder);
    const size_t shown = boxes_.shown().size();
    EXPECT_EQ(printing::LDIROK(c.folder, c.subfolder), c.usable);
    // The check for writing uses a file of this name, which must not stay behind whatever the
    // answer.
    EXPECT_FALSE(HtmlPathExists(c.folder + c.subfolder + "\\~TEST.TST"));
    if (c.message) {
      ASSERT_EQ(boxes_.shown().size(), shown + 1);
      EXPECT_EQ(boxes_.shown().back().text, c.message);
      EXPECT_EQ(boxes_.shown().back().title, "Atención");
      EXPECT_EQ(boxes_.shown().back().kind, kit::BoxKind::Stop);
    } else {
      EXPECT_EQ(boxes_.shown().size(), shown);
      // An accepted folder has been created by the check itself, so a second call with the same
      // names would meet the "already exists" refusal.
      EXPECT_TRUE(HtmlPathExists(c.folder + c.subfolder));
    }
  }
}

// Presses OK on a folder that exists, sees that the dialog stays open, picks another folder and
// then cancels. Cancelling must leave no pages in the work folder or in the refused target.
TEST_F(HtmlExportTest, ARefusedFolderKeepsTheDialogAndCancelErasesThePages) {
  CreateDirectoryA((scratch_ / "Salida").c_str(), nullptr);
  CreateDirectoryA((scratch_.Folder() + "Salida\\Mayo").c_str(), nullptr);
  printing::TQZWebPr printer("Ventas");
  ASSERT_TRUE(printer.Ok());
  const std::string work = printer.oQZWeb->cHTMLDir;
  printer.StartPage();
  printer.Say(100, 100, "Hoja");
  printer.SayBitmap(400, 500, scratch_ / "logo.bmp", 300, 200);

  // The answer the scripted folder dialog gives when button 102 asks for one; it must then appear
  // in field 101.
  dialogs_.folder = scratch_.Folder() + "Elegida\\";
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  // This script ends with OK. As the folder is refused, the steps added next act on the same
  // dialog, still open.
  AnswerDestination(script, "Mayo");
  script.Do("the dialog is still open", [&script] { EXPECT_TRUE(IsWindow(script.Target())); })
      .Press(102)
      .Do("the chosen folder",
          [&script, this] {
            char text[MAX_PATH] = {};
            GetDlgItemTextA(script.Target(), 101, text, sizeof text);
            EXPECT_EQ(std::string(text), scratch_.Folder() + "Elegida\\");
          })
      .Press(IDCANCEL);
  script.Start();
  printer.Activate();
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "El directorio ya existe, por favor, seleccione otro");
  ASSERT_EQ(dialogs_.folderRequests.size(), 1u);
  EXPECT_EQ(dialogs_.folderRequests[0].cTitle, "Seleccione directorio");
  EXPECT_EQ(dialogs_.folderRequests[0].cInitialDir, "C:\\");
  // Absent from both places: the picture copied while recording goes with the pages, and nothing
  // was written to the refused folder.
  for (const char* file : {"P0000001.HTM", "Navega00.htm", "logo.bmp"}) {
    EXPECT_FALSE(HtmlPathExists(work + file)) << file;
    EXPECT_FALSE(HtmlPathExists(scratch_.Folder() + "Salida\\Mayo\\" + file)) << file;
  }
  EXPECT_TRUE(browsed_.empty());
  printer.End();
  EXPECT_FALSE(HtmlPathExists(work));
}

TEST_F(HtmlExportTest, TheMailCarriesEveryFileAndAFailureIsSaid) {
  // With this hook answering 128, the dialog opens with the mail box ticked and the browser box
  // disabled, which the script checks before it presses OK.
  base::ScopedHook destination("NDESTINOLISTADO",
                               [](std::span<const xb::Value>) { return xb::Value(128); });
  // The first value is what the mail component's double returns: "0" is success and says nothing,
  // "4" gives "Disco lleno". In the third case the component cannot be loaded, so its answer is
  // never used.
  const struct {
    const char* answer;
    bool no_dll;
    const char* said;
  } cases[] = {
      {"0", false, nullptr},
      {"4", false, "Disco lleno"},
      {"0", true, "No se pudo enviar el correo: el servicio de correo no está disponible"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.no_dll ? " without the mail component" : ""));
    AnswerDouble("Maltrune", c.answer);
    const size_t shown = boxes_.shown().size();
    printing::TQZWebPr printer("Ventas");
    ASSERT_TRUE(printer.Ok());
    for (int page = 1; page <= 2; ++page) {
      printer.StartPage();
      printer.Say(100, 100, "Hoja");
    }
    printer.SayBitmap(400, 500, scratch_ / "logo.bmp", 300, 200);
    kit::testing::Watchdog watchdog(std::chrono::seconds(20));
    kit::testing::Script script;
    // The rounds use Correo0, Correo4 and Correo0x, because a subfolder made by an earlier round
    // would be refused as existing.
    const std::string subfolder = std::string("Correo") + c.answer + (c.no_dll ? "x" : "");
    script.WaitForDialog(kDestinationTitle)
        .Do("mail ticked, browser off",
            [&script] {
              EXPECT_EQ(IsDlgButtonChecked(script.Target(), 106), BST_CHECKED);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(script.Target(), 107)));
            })
        .SetText(101, scratch_.Folder())
        .SetText(103, subfolder)
        .Press(IDOK);
    script.Start();
    {
      kit::testing::NoDlls no_dlls;
      // Filled only in the third case. It is declared after no_dlls and so is destroyed first,
      // which puts the usual loader back at the end of the block, before End runs.
      std::optional<kit::ScopedOverride<kit::DllLoader>> without;
      if (c.no_dll) without.emplace(no_dlls);
      printer.Activate();
    }
    printer.End();
    EXPECT_TRUE(script.Finished());
    const std::string target = scratch_.Folder() + subfolder + "\\";
    // configuration|confirm|interface|to|copies|blind|subject|body|files
    const std::string record = DoubleRecord("Maltrune");
    // The files go in the order navigation page, pages, pictures. The script left the page name
    // alone, so the navigation page is named after the title. Without the component no call is
    // made and the record is empty.
    EXPECT_EQ(record, c.no_dll ? std::string()
                               : "|1|1||||Ventas|Nota : Guarde todos los archivos adjuntos para "
                                 "una visualización correcta.\r\nVentas|" +
                                     target + "Ventas.htm|" + target + "P0000001.HTM|" + target +
                                     "P0000002.HTM|" + target + "logo.bmp\n");
    (void)xb::EraseFile(kit::RunningProgramFolder() + "Maltrune.record");
    // The pages stay in the destination whatever the mail did.
    EXPECT_TRUE(HtmlPathExists(target + "P0000002.HTM"));
    if (c.said) {
      ASSERT_EQ(boxes_.shown().size(), shown + 1);
      EXPECT_EQ(boxes_.shown().back().text, c.said);
      EXPECT_EQ(boxes_.shown().back().title, "Atención");
    } else {
      EXPECT_EQ(boxes_.shown().size(), shown);
    }
    EXPECT_TRUE(browsed_.empty());
  }
}

// Two documents share one printer. Each BeginDocument starts a new one with its own recipients and
// folder, and Activate sends one mail for each.
TEST_F(HtmlExportTest, EachDocumentIsMailedFromItsOwnFolderAndThenErased) {
  printing::TQZWebPr printer("Facturas", true);
  ASSERT_TRUE(printer.Ok());
  const std::string work = printer.oQZWeb->cHTMLDir;
  // The arguments are subject, recipients, copies, blind copies, body, file name and a flag. The
  // flag is the third field of the mail record: false gives 0 here, and true gives 1 for the
  // second document.
  printer.BeginDocument("Factura 12", {"ana@a.es", "luis@b.es"}, {"copia@c.es"}, {}, "Su factura.",
                        "Factura 12/2012 Núñez", false);
  for (int page = 1; page <= 2; ++page) {
    printer.StartPage();
    printer.Say(100, 100, "Factura 12 hoja " + std::to_string(page));
  }
  printer.SayBitmap(400, 500, scratch_ / "logo.bmp", 300, 200);
  printer.BeginDocument("Albarán 7", {"compras@c.es"}, {}, {"oculto@d.es"}, "Su albarán.",
                        "Albarán 7", true);
  printer.StartPage();
  printer.Say(100, 100, "Albarán 7");
  ASSERT_EQ(printer.oQZWeb->aDocuments.size(), 2u);
  const printing::WebDocument first = printer.oQZWeb->aDocuments[0];
  const printing::WebDocument second = printer.oQZWeb->aDocuments[1];
  EXPECT_EQ(first.cDocument, "01");
  // Document names are cleaned more strictly than the page name typed in the dialog: the slash and
  // the accented letters all become underscores, while "Índice" kept its accent there.
  EXPECT_EQ(first.cDocName, "Factura 12_2012 N__ez");
  EXPECT_NE(first.cTempDir, second.cTempDir);
  // The picture is copied to the folder of the document that was current when it was drawn, so it
  // travels only with that mail.
  EXPECT_TRUE(HtmlPathExists(work + first.cTempDir + "\\logo.bmp"));

  // No script is running: in this mode Activate asks for no destination, and a dialog would wait
  // here for an answer.
  printer.Activate();
  const std::string one = work + first.cTempDir + "\\";
  const std::string two = work + second.cTempDir + "\\";
  // Recipients are joined with a comma and a space. Page files carry the document's number and
  // then a page number that starts again: P0100001 and P0100002 for the first, P0200001 for the
  // second.
  EXPECT_EQ(DoubleRecord("Maltrune"),
            "|1|0|ana@a.es, luis@b.es|copia@c.es||Factura 12|Nota : Guarde todos los archivos "
            "adjuntos para una visualización correcta.\r\nSu factura.|" +
                one + "Factura 12_2012 N__ez.htm|" + one + "P0100001.HTM|" + one + "P0100002.HTM|" +
                one + "logo.bmp\n" +
                "|1|1|compras@c.es||oculto@d.es|Albarán 7|Nota : Guarde todos los archivos "
                "adjuntos para una visualización correcta.\r\nSu albarán.|" +
                two + "Albar_n 7.htm|" + two + "P0200001.HTM\n");
  EXPECT_TRUE(boxes_.shown().empty());
  // Each document's files and folder went once its mail was sent.
  EXPECT_FALSE(HtmlPathExists(one));
  EXPECT_FALSE(HtmlPathExists(two));
  printer.End();
  EXPECT_FALSE(HtmlPathExists(work));
}

// A 24-bit BMP file of nWidth x nHeight white pixels.
void WriteHtmlBitmap(const std::string& cFile, int nWidth, int nHeight) {
  // Rows of a BMP file are padded to a multiple of four bytes. For 30 pixels, 90 bytes become 92,
  // so 20 rows take 1840 bytes.
  const int stride = (nWidth * 3 + 3) / 4 * 4;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = nWidth;
  info.biHeight = nHeight;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(stride * nHeight);
  BITMAPFILEHEADER header{};
  // The letters "BM" in little-endian order, the mark a BMP file starts with.
  header.bfType = 0x4D42;
  // The pixels follow the two headers directly: 14 + 40 bytes put them at offset 54.
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = header.bfOffBits + info.biSizeImage;
  std::ofstream out(cFile, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  const std::string pixels(info.biSizeImage, '\xFF');
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// A width or height of 0 is replaced by the picture's own, each on its own, with one pixel counted
// as one printer unit: 20 pixels high gives 20 units, or 2 mm.
TEST_F(HtmlExportTest, AnImageOfSizeZeroTakesThePicturesOwnPixels) {
  WriteHtmlBitmap(scratch_ / "foto.bmp", 30, 20);
  printing::TQZWebPr printer("Fotos");
  ASSERT_TRUE(printer.Ok());
  ASSERT_EQ(printer.nVertRes(), 10 * printer.nVertSize()) << "a 254 dpi printer";
  const double to_mm_col = static_cast<double>(printer.nHorzSize()) / printer.nHorzRes();
  printer.StartPage();
  const struct {
    int width, height;
    double mm_width, mm_height;
  } cases[] = {
      {0, 0, 30 * to_mm_col, 2},      // both the picture's: 30 x 20 pixels
      {100, 0, 100 * to_mm_col, 2},   // the height alone
      {0, 50, 30 * to_mm_col, 5},     // the width alone
      {100, 50, 100 * to_mm_col, 5},  // as given
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    // Rows 100, 200, 300 and 400 go down the page, so the recorded rows, which are ordered by top,
    // keep the order of the cases. The file that is no picture goes to row 900 and comes last.
    printer.SayBitmap(100 * static_cast<int>(n + 1), 100, scratch_ / "foto.bmp", cases[n].width,
                      cases[n].height);
  }
  // A file that is no picture keeps 0 for an unknown size.
  printer.SayBitmap(900, 100, scratch_ / "logo.bmp", 0, 40);
  const std::vector<printing::WebRow> rows = printer.oQZWeb->Rows();
  ASSERT_EQ(rows.size(), std::size(cases) + 1);
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(rows[n].nWidth, cases[n].mm_width, 1e-5);
    EXPECT_NEAR(rows[n].nHeight, cases[n].mm_height, 1e-6);
  }
  // The unknown width stays 0, while the height that was given, 40 units, is still recorded as 4
  // mm.
  EXPECT_EQ(rows.back().nWidth, 0);
  EXPECT_NEAR(rows.back().nHeight, 4, 1e-6);
  printer.End();
}

// Preview asks for the destination as Activate does, then also ends the printer, so this test
// makes no call to End.
TEST_F(HtmlExportTest, PreviewTakesThePagesToTheirDestinationAndEndsThePrinter) {
  printing::TQZWebPr printer("Ventas");
  ASSERT_TRUE(printer.Ok());
  const std::string work = printer.oQZWeb->cHTMLDir;
  for (int page = 1; page <= 2; ++page) {
    printer.StartPage();
    printer.Say(100, 100, "Hoja " + std::to_string(page));
  }
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  AnswerDestination(script, "Vista");
  script.Start();
  printer.Preview();
  EXPECT_TRUE(script.Finished());
  const std::string target = scratch_.Folder() + "Salida\\Vista\\";
  for (const char* file : {"P0000001.HTM", "P0000002.HTM", "Índice_ ventas.htm"}) {
    EXPECT_TRUE(HtmlPathExists(target + file)) << file;
  }
  EXPECT_FALSE(HtmlPathExists(work)) << "the work folder goes";
  // After Preview the printer is spent: it is no longer Ok and its device context is null, so
  // nothing more can be drawn on it.
  EXPECT_FALSE(printer.Ok());
  EXPECT_EQ(printer.hDC, nullptr);
}

// Help of the destination dialog, recorded.
struct RecordingHelp final : window::HelpLink {
  void HelpTopic(int nHelpId) override { said.push_back("topic " + std::to_string(nHelpId)); }
  void HelpIndex() override { said.push_back("index"); }
  bool TopicIsCurrent() override { return current; }
  void ShowCurrentTopic() override { said.push_back("current"); }
  // Set by the test and returned by TopicIsCurrent, the question that decides between the current
  // topic and the index.
  bool current = false;
  std::vector<std::string> said;
};

// Asks for help twice, first with no current topic and then with one, and compares the recorded
// calls. HelpTopic, which takes a number, must not be called at all.
TEST_F(HtmlExportTest, TheDestinationsHelpShowsTheCurrentTopicElseTheIndex) {
  RecordingHelp help;
  kit::ScopedOverride<window::HelpLink> help_override(help);
  printing::TQZWebPr printer("Ayuda");
  ASSERT_TRUE(printer.Ok());
  printer.StartPage();
  printer.Say(100, 100, "Hoja");
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  script.WaitForDialog(kDestinationTitle)
      .Press(108)
      .Do("a topic set", [&help] { help.current = true; })
      .Do("F1",
          [&script] {
            // WM_HELP is the message Windows sends when F1 is pressed. The script sends it
            // straight to the dialog, so no key press or keyboard focus is needed.
            HELPINFO info{};
            info.cbSize = sizeof info;
            SendMessageA(script.Target(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
          })
      .Do("still open", [&script] { EXPECT_TRUE(IsWindow(script.Target())); })
      .Press(IDCANCEL);
  script.Start();
  printer.Activate();
  EXPECT_TRUE(script.Finished());
  // Button 108 came while no topic was set and gave the index; F1 came after one was set and gave
  // the current topic.
  EXPECT_EQ(help.said, (std::vector<std::string>{"index", "current"}));
  printer.End();
}

}  // namespace
}  // namespace printing_tests

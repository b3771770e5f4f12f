// What the printer object's shapes, bitmaps, units and settings put on the page: recorded pages
// read back record by record, direct jobs read back from the PostScript.
#include <direct.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "base/call_frames.h"
#include "kit/testing/bitmap_file.h"
#include "printer_fixture.h"
#include "printing/documents.h"
#include "printing/printer.h"
#include "xbase/settings.h"

namespace printing_tests {
namespace {

using support::kTestPrinterA4;

// The records of a page file, each as its bytes.
std::vector<std::vector<BYTE>> PageRecords(const std::string& cFile) {
  // Stays empty when the file cannot be opened, so a caller sees missing records and not a crash.
  std::vector<std::vector<BYTE>> records;
  HENHMETAFILE emf = GetEnhMetaFileA(cFile.c_str());
  if (!emf) return records;
  EnumEnhMetaFile(
      nullptr, emf,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        // The record's memory belongs to the enumeration, so its bytes are copied out here; nSize
        // covers the header and any data after it. The callback captures nothing and gets the list
        // through its LPARAM. No device is needed, as nothing is drawn.
        const auto* bytes = reinterpret_cast<const BYTE*>(record);
        reinterpret_cast<std::vector<std::vector<BYTE>>*>(data)->emplace_back(
            bytes, bytes + record->nSize);
        // A nonzero result goes on to the next record; zero would stop the enumeration.
        return 1;
      },
      &records, nullptr);
  DeleteEnhMetaFile(emf);
  return records;
}

// The records of one type, as that record's structure.
template <typename Record>
std::vector<Record> RecordsOfType(const std::vector<std::vector<BYTE>>& records, DWORD type) {
  // Copies into real structures, so callers need not care how the bytes are aligned. The order of
  // the page is kept, which lets tests speak of the first or second record of a type.
  std::vector<Record> found;
  for (const std::vector<BYTE>& bytes : records) {
    if (reinterpret_cast<const EMR*>(bytes.data())->iType != type) continue;
    Record record{};
    // Takes the shorter of the two sizes: data behind the fixed structure, such as a text's
    // characters, is left out, and a record shorter than the structure leaves zeros at its end.
    memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    found.push_back(record);
  }
  return found;
}

// A picture drawn by a StretchDIBits record: where, how big, and its top-left pixel.
struct DrawnPicture {
  RECT at;  // left, top, width, height
  SIZE source;
  DWORD rop;
  // CLR_INVALID when the picture is not stored with 24 bits a pixel, so it cannot be taken for a
  // real colour.
  COLORREF top_left;
};

// Finds each picture's header and pixels through the record's offsets, which count from the start
// of the record, and reduces it to the values the tests compare.
std::vector<DrawnPicture> PicturesOf(const std::vector<std::vector<BYTE>>& records) {
  std::vector<DrawnPicture> pictures;
  for (const std::vector<BYTE>& bytes : records) {
    const auto* record = reinterpret_cast<const EMRSTRETCHDIBITS*>(bytes.data());
    if (record->emr.iType != EMR_STRETCHDIBITS) continue;
    const auto* header =
        reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data() + record->offBmiSrc);
    const BYTE* bits = bytes.data() + record->offBitsSrc;
    // 24-bit rows; a bottom-up picture keeps its top row last.
    const size_t stride = (static_cast<size_t>(header->biWidth) * 24 + 31) / 32 * 4;
    // Rows are padded to whole groups of four bytes. A picture 3 wide needs 9 bytes and takes (72
    // + 31) / 32 * 4 = 12; one 4 wide fills its 12 exactly. In a bottom-up picture 2 high, the top
    // row therefore starts 12 bytes in.
    const BYTE* top = header->biHeight > 0 ? bits + stride * (header->biHeight - 1) : bits;
    // A 24-bit pixel is stored as blue, green, red, so the three bytes are read backwards for RGB.
    pictures.push_back({{record->xDest, record->yDest, record->cxDest, record->cyDest},
                        {record->cxSrc, record->cySrc},
                        record->dwRop,
                        header->biBitCount == 24 ? RGB(top[2], top[1], top[0]) : CLR_INVALID});
  }
  return pictures;
}

// Points TEMP at the scratch folder before the test body makes its printer, so whatever is written
// under TEMP during the test stays in there.
class PrinterDrawingTest : public PrinterTest {
 protected:
  PrinterDrawingTest() {
    GetEnvironmentVariableA("TEMP", previous_temp_, sizeof previous_temp_);
    SetEnvironmentVariableA("TEMP", scratch_.path().c_str());
  }
  // TEMP belongs to the whole process, so it is put back for the tests that follow. This runs
  // before the base class is torn down, so TEMP has stopped naming the scratch folder by then.
  ~PrinterDrawingTest() override { SetEnvironmentVariableA("TEMP", previous_temp_); }
  char previous_temp_[MAX_PATH] = {};
};

// The methods do not share one argument order. Arc, Chord, Ellipse, SetPos and the pixel calls
// take the row before the column, while RoundBox and Pie hand their numbers on as x before y.
// Unequal numbers are used throughout so that a swap shows.
TEST_F(PrinterDrawingTest, ShapesAndPixelsAreRecordedWithRowsAsY) {
  printing::TPrinter printer({.cDocument = "Formas", .lPreview = true});
  HPEN blue = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  printer.StartPage();
  printer.RoundBox(20, 10, 220, 110, 30, 40, nullptr, RGB(255, 0, 0));
  printer.RoundBox(320, 310, 420, 410, 5, 6, blue);
  printer.FillRect({500, 510, 600, 610}, green);
  printer.Arc(10, 20, 110, 220, 30, 40, 50, 60);
  printer.Chord(11, 21, 111, 221, 31, 41, 51, 61, blue);
  printer.Ellipse(12, 22, 112, 222);
  printer.Pie(13, 23, 113, 223, 33, 43, 53, 63);
  printer.SetPos(5, 6);
  // Given a colour, this call paints: it is the first of the two pixel records expected below, at
  // x 8 and y 7. SetPixel without a colour paints black.
  printer.GetPixel(7, 8, RGB(1, 2, 3));
  printer.SetPixel(9, 10);
  printer.EndPage();
  // Between pages there is no surface: nothing is drawn and nothing fails.
  printer.Ellipse(1, 2, 3, 4);
  // CLR_INVALID is what Windows returns for a failed pixel call, and no real colour equals it.
  EXPECT_EQ(printer.SetPixel(1, 1), CLR_INVALID);
  // Read after EndPage, which completes the page's file.
  const auto records = PageRecords(printer.aMeta[0]);

  const auto rounds = RecordsOfType<EMRROUNDRECT>(records, EMR_ROUNDRECT);
  ASSERT_EQ(rounds.size(), 2u);
  // GDI's order: left, top, right, bottom (the record keeps the last pixel inside).
  EXPECT_EQ(rounds[0].rclBox.left, 20);
  EXPECT_EQ(rounds[0].rclBox.top, 10);
  EXPECT_EQ(rounds[0].rclBox.right, 219);
  EXPECT_EQ(rounds[0].rclBox.bottom, 109);
  EXPECT_EQ(rounds[0].szlCorner.cx, 30);
  EXPECT_EQ(rounds[0].szlCorner.cy, 40);
  EXPECT_EQ(rounds[1].rclBox.left, 320);
  // The first box's black pen and red brush were made for it, and deleted after it; the second
  // drew with the caller's pen, which stays the caller's.
  const auto pens = RecordsOfType<EMRCREATEPEN>(records, EMR_CREATEPEN);
  // The blue pen serves both the second box and the chord but is recorded once, since a metafile
  // keeps an object it has already met. The shapes drawn without a pen create none.
  ASSERT_EQ(pens.size(), 2u) << "black, blue";
  EXPECT_EQ(pens[0].lopn.lopnColor, RGB(0, 0, 0));
  EXPECT_EQ(pens[0].lopn.lopnWidth.x, 1);
  EXPECT_EQ(pens[1].lopn.lopnColor, RGB(0, 0, 255));
  const auto brushes = RecordsOfType<EMRCREATEBRUSHINDIRECT>(records, EMR_CREATEBRUSHINDIRECT);
  // The count is left open because FillRect brings a brush as well; the first box is drawn before
  // it, so its red brush comes first.
  ASSERT_FALSE(brushes.empty());
  EXPECT_EQ(brushes[0].lb.lbColor, RGB(255, 0, 0));
  const auto deleted = RecordsOfType<EMRDELETEOBJECT>(records, EMR_DELETEOBJECT);
  // A handle's index in the metafile ties a deletion to the creation it belongs to, so this finds
  // the first box's own pen and not just some deleted object.
  EXPECT_TRUE(std::any_of(deleted.begin(), deleted.end(),
                          [&](const EMRDELETEOBJECT& d) { return d.ihObject == pens[0].ihPen; }));
  EXPECT_TRUE(std::any_of(deleted.begin(), deleted.end(), [&](const EMRDELETEOBJECT& d) {
    return d.ihObject == brushes[0].ihBrush;
  }));
  // GetObjectType gives 0 for a handle that has been deleted.
  EXPECT_NE(GetObjectType(blue), 0u);

  // Arc was given 10, 20, 110, 220 as top, left, bottom, right. That makes the box 20, 10 to 220,
  // 110, recorded one less at the right and bottom, and its start of 30, 40 becomes x 40, y 30.
  struct ArcCase {
    DWORD type;
    RECTL box;
    POINTL start, end;
  } arcs[] = {
      {EMR_ARC, {20, 10, 219, 109}, {40, 30}, {60, 50}},
      {EMR_CHORD, {21, 11, 220, 110}, {41, 31}, {61, 51}},
      {EMR_PIE, {13, 23, 112, 222}, {33, 43}, {53, 63}},  // as given
  };
  for (const ArcCase& c : arcs) {
    // Windows gives arc, chord and pie records the same layout, so one structure reads all three.
    const auto found = RecordsOfType<EMRARC>(records, c.type);
    ASSERT_EQ(found.size(), 1u) << c.type;
    EXPECT_EQ(std::make_tuple(found[0].rclBox.left, found[0].rclBox.top, found[0].rclBox.right,
                              found[0].rclBox.bottom),
              std::make_tuple(c.box.left, c.box.top, c.box.right, c.box.bottom))
        << c.type;
    EXPECT_EQ(std::make_pair(found[0].ptlStart.x, found[0].ptlStart.y),
              std::make_pair(c.start.x, c.start.y))
        << c.type;
    EXPECT_EQ(std::make_pair(found[0].ptlEnd.x, found[0].ptlEnd.y),
              std::make_pair(c.end.x, c.end.y))
        << c.type;
  }
  const auto ellipses = RecordsOfType<EMRELLIPSE>(records, EMR_ELLIPSE);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].rclBox.left, 22);
  EXPECT_EQ(ellipses[0].rclBox.top, 12);
  const auto moves = RecordsOfType<EMRMOVETOEX>(records, EMR_MOVETOEX);
  // The single move is SetPos: row 5 and column 6 arrive as x 6 and y 5.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].ptl.x, 6);
  EXPECT_EQ(moves[0].ptl.y, 5);
  const auto pixels = RecordsOfType<EMRSETPIXELV>(records, EMR_SETPIXELV);
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_EQ(std::make_tuple(pixels[0].ptlPixel.x, pixels[0].ptlPixel.y, pixels[0].crColor),
            std::make_tuple(8L, 7L, RGB(1, 2, 3)));
  EXPECT_EQ(std::make_tuple(pixels[1].ptlPixel.x, pixels[1].ptlPixel.y, pixels[1].crColor),
            std::make_tuple(10L, 9L, RGB(0, 0, 0)));
  DeleteObject(blue);
  DeleteObject(green);
}

TEST_F(PrinterDrawingTest, FillRectPaintsItsRectangleWithTheBrush) {
  printing::TPrinter printer({.cDocument = "Relleno", .lPreview = true});
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  printer.StartPage();
  printer.FillRect({50, 60, 70, 90}, green);  // top, left, bottom, right
  printer.EndPage();
  // Played onto a white bitmap the size of the device's page: green inside, white outside.
  HENHMETAFILE emf = GetEnhMetaFileA(printer.aMeta[0].c_str());
  ASSERT_NE(emf, nullptr);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made to match the screen and not the memory device, which starts out with a one-pixel
  // monochrome bitmap and would give a canvas without colour.
  HBITMAP canvas = CreateCompatibleBitmap(screen, 200, 200);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(memory, canvas);
  const RECT all{0, 0, 200, 200};
  ::FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The page's device units one to one.
  const RECT page{0, 0, printer.nHorzRes(), printer.nVertRes()};
  // Playing stretches the recorded page to the rectangle given. With the page's full resolution as
  // its size, one device unit falls on one pixel, and what lies beyond the 200 x 200 canvas is cut
  // off.
  PlayEnhMetaFile(memory, emf, &page);
  // Probes are x before y, the rectangle row before column. It covers x 60 to 89 and y 50 to 69,
  // as the right and bottom edges are left out: (89, 69) is the last green pixel, while 90 across
  // or 70 down is already white.
  struct Probe {
    int x, y;
    COLORREF colour;
  } probes[] = {{60, 50, RGB(0, 255, 0)},     {89, 69, RGB(0, 255, 0)},
                {59, 60, RGB(255, 255, 255)}, {90, 60, RGB(255, 255, 255)},
                {70, 49, RGB(255, 255, 255)}, {70, 70, RGB(255, 255, 255)}};
  for (const Probe& p : probes) {
    EXPECT_EQ(GetPixel(memory, p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  // The canvas has to be taken out of the device before it can be deleted.
  SelectObject(memory, previous);
  DeleteObject(canvas);
  DeleteDC(memory);
  DeleteEnhMetaFile(emf);
  DeleteObject(green);
}

TEST_F(PrinterDrawingTest, BitmapsFromFilesResourcesAndImagesReachThePage) {
  // A 4 x 2 picture, red at its top left, blue elsewhere.
  const std::string file = scratch_ / "logo.bmp";
  ASSERT_TRUE(kit::testing::WriteBmp24(
      file, 4, 2, [](int x, int y) { return x == 0 && y == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255); }));
  // No pixels are supplied, so its content is undefined; the test checks only the place and size
  // of the images drawn from it.
  HBITMAP image_bitmap = CreateBitmap(8, 4, 1, 32, nullptr);
  ASSERT_NE(image_bitmap, nullptr);
  printing::TPrinter printer({.cDocument = "Imagenes", .lPreview = true});
  printer.StartPage();
  // Row before column again: 100, 200 is recorded as x 200, y 100.
  printer.SayBitmap(100, 200, file);                  // its own size
  printer.SayBitmap(300, 400, file, 40, 20, SRCAND);  // stretched, raster given
  printer.SayBitmap(500, 600, "BMP_STOP");            // a resource by name
  printer.SayBitmap(10, 10, "NO_EXISTE.bmp");         // neither: nothing
  printer.SayBitmap(10, 10, 32000);                   // no such resource: nothing
  // A width of 0 is worked out from the height: 20 * 8 / 4 = 40. In the next call neither size is
  // given, and the image keeps its own 8 x 4.
  printer.SayImage(700, 800, {.hBitmap = image_bitmap, .nWidth = 8, .nHeight = 4}, 0, 20);
  printer.SayImage(900, 1000, {.hBitmap = image_bitmap, .nWidth = 8, .nHeight = 4});
  printer.EndPage();
  const auto pictures = PicturesOf(PageRecords(printer.aMeta[0]));
  // Seven calls were made, and the two naming a missing bitmap leave no record, so the image calls
  // are pictures 3 and 4.
  ASSERT_EQ(pictures.size(), 5u);
  EXPECT_EQ(std::make_tuple(pictures[0].at.left, pictures[0].at.top, pictures[0].at.right,
                            pictures[0].at.bottom),
            std::make_tuple(200L, 100L, 4L, 2L));
  EXPECT_EQ(pictures[0].rop, static_cast<DWORD>(SRCCOPY));
  EXPECT_EQ(pictures[0].top_left, RGB(255, 0, 0));  // the file's own pixels, right way up
  EXPECT_EQ(std::make_tuple(pictures[1].at.left, pictures[1].at.top, pictures[1].at.right,
                            pictures[1].at.bottom),
            std::make_tuple(400L, 300L, 40L, 20L));
  // The source stays 4 x 2: the stretching to 40 x 20 is left to whoever plays the record.
  EXPECT_EQ(std::make_pair(pictures[1].source.cx, pictures[1].source.cy), std::make_pair(4L, 2L));
  EXPECT_EQ(pictures[1].rop, static_cast<DWORD>(SRCAND));
  EXPECT_EQ(std::make_pair(pictures[2].at.left, pictures[2].at.top), std::make_pair(600L, 500L));
  // The size of the resource is not fixed by this test, so any width above zero will do.
  EXPECT_GT(pictures[2].at.right, 0);
  // The image keeps its shape: 20 high makes it 40 wide.
  EXPECT_EQ(std::make_tuple(pictures[3].at.left, pictures[3].at.top, pictures[3].at.right,
                            pictures[3].at.bottom),
            std::make_tuple(800L, 700L, 40L, 20L));
  EXPECT_EQ(std::make_pair(pictures[4].at.right, pictures[4].at.bottom), std::make_pair(8L, 4L));
  // The caller's bitmap stays the caller's.
  EXPECT_EQ(GetObjectType(image_bitmap), static_cast<DWORD>(OBJ_BITMAP));
  DeleteObject(image_bitmap);
  // A bitmap that cannot be found is passed over without a message to the user.
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PrinterDrawingTest, DirectJobsCarryBitmapsAndShapesToThePrinter) {
  const std::string file = scratch_ / "sello.bmp";
  ASSERT_TRUE(kit::testing::WriteBmp24(file, 3, 3, [](int, int) { return RGB(0x12, 0x34, 0x56); }));
  // Without this, an earlier test's job could satisfy the searches below.
  Printers().ClearJob(kTestPrinterA4);
  printing::TPrinter printer({.cDocument = "Sello"});
  printer.StartPage();
  printer.SayBitmap(100, 100, file, 300, 300);
  printer.Ellipse(500, 500, 900, 900);
  printer.RoundBox(1000, 1000, 1400, 1300, 50, 50, nullptr, RGB(0xFF, 0, 0));
  printer.Say(1500, 100, "Sello de la empresa");
  printer.EndPage();
  // The job is complete, and can be read back, only once the printer has been ended.
  printer.End();
  const std::string job = Printers().LastJob(kTestPrinterA4);
  EXPECT_TRUE(JobHas(job, "%%Title: Sello")) << job.substr(0, 400);
  EXPECT_TRUE(JobHas(job, "%%Pages: 1"));
  // The picture, 3 x 3 pixels at (100, 100) drawn 300 x 300; the ellipse's box; the rounded
  // box's red fill.
  const size_t picture = job.find("100 100 translate\n300 300 scale\n");
  ASSERT_NE(picture, std::string::npos) << job.substr(0, 2000);
  // The searches start at the picture's own position, so a match earlier in the job cannot stand
  // in for it.
  EXPECT_NE(job.find(" /Width 3\n /Height 3\n", picture), std::string::npos);
  EXPECT_NE(job.find("\nimage\n", picture), std::string::npos);
  const size_t ellipse = job.find("%Ellipse");
  ASSERT_NE(ellipse, std::string::npos);
  // The ellipse is written as a centre and a size: the box from 500 to 900 has its centre at (500
  // + 900) / 2 = 700 and is 400 across.
  EXPECT_NE(job.find("700 700 translate\n400 400 scale\n", ellipse), std::string::npos);
  const size_t round_box = job.find("%RoundRect");
  ASSERT_NE(round_box, std::string::npos);
  // PostScript colours run from 0 to 1, so 0xFF red becomes 1.00.
  EXPECT_NE(job.find("1.00 0.00 0.00 setrgbcolor\nfill", round_box), std::string::npos);
  EXPECT_NE(Printers().LastJobText(kTestPrinterA4).find("Sello de la empresa"), std::string::npos);
}

TEST_F(PrinterDrawingTest, UnitsOfTheTestPrinterAndSaysInCentimetresAndInches) {
  printing::TPrinter printer({.cDocument = "Unidades", .lPreview = true});
  ASSERT_NE(printer.hDC, nullptr);
  // 254 dots to the inch, a whole A4 page without margins.
  EXPECT_EQ(printer.nLogPixelX(), 254);
  EXPECT_EQ(printer.nLogPixelY(), 254);
  // At 254 dots an inch, 254 rows are one inch or 25.4 mm, and 508 columns are two inches or 50.8
  // mm.
  const printing::RowCol mm = printer.Pix2Mmtr(254, 508);
  EXPECT_NEAR(mm.nRow, 25.4, 1e-9);
  EXPECT_NEAR(mm.nCol, 50.8, 1e-9);
  const printing::RowCol inch = printer.Pix2Inch(254, 508);
  EXPECT_NEAR(inch.nRow, 1, 1e-9);
  EXPECT_NEAR(inch.nCol, 2, 1e-9);
  const printing::PageSize page = printer.GetPhySize();
  EXPECT_NEAR(page.nWidth, 210, 0.5);
  EXPECT_NEAR(page.nHeight, 297, 0.5);
  // The height comes first in the call: 2 inches high is 508 dots, 1 inch wide is 254.
  const printing::PageSize size = printer.SizeInch2Pix(2, 1);
  EXPECT_NEAR(size.nWidth, 254, 2);
  EXPECT_NEAR(size.nHeight, 508, 3);
  // A centimetre is 254 / 2.54 = 100 dots, so the sides 1, 2, 3 and 4 become 100 to 400, give or
  // take rounding.
  const printing::PageRect rect = printer.CmRect2Pix({1, 2, 3, 4});
  EXPECT_NEAR(rect.nTop, 100, 1);
  EXPECT_NEAR(rect.nLeft, 200, 1);
  EXPECT_NEAR(rect.nBottom, 300, 2);
  EXPECT_NEAR(rect.nRight, 400, 2);
  printer.StartPage();
  printer.CmSay(2, 3, "Centímetros");
  printer.InchSay(1, 2, "Pulgadas", nullptr, 1000, {}, TRANSPARENT, 1);
  printer.EndPage();
  // The copied structures lose the text itself but keep the reference point, which is in the fixed
  // part.
  const auto texts = RecordsOfType<EMREXTTEXTOUTW>(PageRecords(printer.aMeta[0]), EMR_EXTTEXTOUTW);
  ASSERT_EQ(texts.size(), 2u);
  // Row 2 cm and column 3 cm give y 200 and x 300.
  EXPECT_NEAR(texts[0].emrtext.ptlReference.x, 300, 1);
  EXPECT_NEAR(texts[0].emrtext.ptlReference.y, 200, 1);
  // The width stays in device units: right-aligned at the column plus 1000.
  EXPECT_NEAR(texts[1].emrtext.ptlReference.x, 508 + 1000, 3);
  EXPECT_NEAR(texts[1].emrtext.ptlReference.y, 254, 2);
}

// Uses a direct printer, whose device exists from construction on, so the modes can be read back
// from it without starting a page.
TEST_F(PrinterDrawingTest, MappingModesAndExtentsAreTheDevicesOwn) {
  printing::TPrinter printer({.cDocument = "Modos"});
  ASSERT_NE(printer.hDC, nullptr);
  struct Case {
    int (printing::TPrinter::*set)();
    int mode;
  } cases[] = {
      {&printing::TPrinter::SetTwipsMode, MM_TWIPS},
      {&printing::TPrinter::SetLoInchMode, MM_LOENGLISH},
      {&printing::TPrinter::SetHiInchMode, MM_HIENGLISH},
      {&printing::TPrinter::SetLoMetricMode, MM_LOMETRIC},
      {&printing::TPrinter::SetHiMetricMode, MM_HIMETRIC},
      {&printing::TPrinter::SetIsotropicMode, MM_ISOTROPIC},
      {&printing::TPrinter::SetPixelMode, MM_TEXT},
      {&printing::TPrinter::SetAnisotropicMode, MM_ANISOTROPIC},
  };
  // MM_TEXT is the mode a new device starts in. After that, the mode set by one row is the value
  // the next row's call must return.
  int previous = MM_TEXT;
  for (const Case& c : cases) {
    EXPECT_EQ((printer.*c.set)(), previous) << c.mode;
    EXPECT_EQ(GetMapMode(printer.hDC), c.mode);
    previous = c.mode;
  }
  // Works because the table ends with the anisotropic mode. Windows ignores new extents in the
  // fixed modes, and in the isotropic one it would adjust the viewport to keep the units square,
  // so 500 x 4000 would not come back unchanged.
  EXPECT_TRUE(printer.SetWindowExt(1000, 2000));
  EXPECT_TRUE(printer.SetViewPortExt(500, 4000));
  SIZE window{}, viewport{};
  GetWindowExtEx(printer.hDC, &window);
  GetViewportExtEx(printer.hDC, &viewport);
  EXPECT_EQ(std::make_pair(window.cx, window.cy), std::make_pair(1000L, 2000L));
  EXPECT_EQ(std::make_pair(viewport.cx, viewport.cy), std::make_pair(500L, 4000L));
  printer.End();
  // After End there is no device left: the mode calls return 0 and the extent calls false, and
  // neither fails harder than that.
  EXPECT_EQ(printer.SetLoMetricMode(), 0);
  EXPECT_FALSE(printer.SetWindowExt(1, 1));
}

TEST_F(PrinterDrawingTest, SizeDriverPortAndTheCurrentFolder) {
  printing::TPrinter printer({.cDocument = "Papel"});
  ASSERT_NE(printer.hDC, nullptr);
  EXPECT_EQ(printer.GetDriver(), printing::PRNGETDRIVE());
  EXPECT_FALSE(printer.GetDriver().empty());
  EXPECT_EQ(printer.GetPort(), support::UnixPathOf(Printers().PortFile(kTestPrinterA4)));
  // A user-defined paper makes a new device (the test printers offer no user-defined paper, so
  // the page itself stays A4 here).
  EXPECT_FALSE(printer.lModified);
  printer.SetSize(1480, 2100);
  EXPECT_TRUE(printer.lModified);
  // The changed paper must still leave a usable device behind.
  EXPECT_NE(printer.hDC, nullptr);
  // End makes the remembered folder current again.
  EXPECT_EQ(printer.GetCurDir(), printer.cCurDir);
  printer.SetCurDir(scratch_.path());
  EXPECT_EQ(printer.GetCurDir(), scratch_.path());
  char before[MAX_PATH] = {};
  _getcwd(before, sizeof before);
  printer.End();
  char after[MAX_PATH] = {};
  _getcwd(after, sizeof after);
  // The current folder belongs to the whole process, so it is put back before the comparison.
  _chdir(before);
  // Compared without regard to case, as Windows paths are.
  EXPECT_STRCASEEQ(after, scratch_.path().c_str());
}

// Boxes that note whether numbers had fixed decimals when each box was shown.
class FixedNotingBoxes final : public kit::MessageBoxes {
 public:
  // One entry for each box, so its size also tells how many boxes were shown.
  std::vector<bool> fixed;
  // Stands in for the real boxes, so nothing waits for a user; the setting is read at the moment
  // of the call, inside whatever is showing the box.
  int Show(const kit::BoxRequest&) override {
    fixed.push_back(xb::settings::Fixed());
    return 0;
  }
};

TEST_F(PrinterDrawingTest, StartingAPageFormatsWithoutFixedDecimals) {
  FixedNotingBoxes boxes;
  // Declared after the boxes it points to, so it is taken down before they are destroyed.
  kit::ScopedOverride<kit::MessageBoxes> seam(boxes);
  // Fixed decimals are switched on first; otherwise the false noted by the box would not show that
  // StartPage had turned them off.
  const bool was = xb::settings::SetFixed(true);
  printing::TPrinter printer({.cDocument = "Fijo", .lPreview = true});
  // The page folder gone: the page's recording fails inside StartPage and says so.
  ASSERT_TRUE(RemoveDirectoryA(printer.cDir.c_str()));
  // The box appears while StartPage is still running, which makes it a look at the setting from
  // the inside.
  printer.StartPage();
  EXPECT_TRUE(xb::settings::Fixed());  // put back afterwards
  // Restored before the ASSERT below, which could leave the test early and pass the setting on to
  // others.
  xb::settings::SetFixed(was);
  ASSERT_EQ(boxes.fixed.size(), 1u);
  EXPECT_FALSE(boxes.fixed[0]);
  // A page whose recording failed to start must still be closable.
  printer.EndPage();
}

TEST_F(PrinterDrawingTest, PrintStackWritesTheMarkedFramesInnermostFirst) {
  char previous[MAX_PATH] = {};
  _getcwd(previous, sizeof previous);
  // PRINTSTACK writes its log to the current folder, so the test moves into the scratch folder for
  // the time being.
  _chdir(scratch_.path().c_str());
  {
    // A frame is marked for as long as its object lives. QZ_INICIO is made first and so is the
    // outer one, and both are gone at the closing brace.
    base::CallFrame outer("QZ_INICIO", 10);
    base::CallFrame inner("LISTADO", 245);
    printing::PRINTSTACK();
  }
  printing::PRINTSTACK();  // no frames: nothing is added
  // Opened as binary, so the line ends reach the comparison as the two characters written.
  std::ifstream log("Debug2.log", std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  _chdir(previous);
  // Each frame is indented one space more than the one before it: the innermost by one, its caller
  // by two.
  EXPECT_EQ(text.str(), " LISTADO(245)\r\n  QZ_INICIO(10)\r\n");
}

}  // namespace
}  // namespace printing_tests

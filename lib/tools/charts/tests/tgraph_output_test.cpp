// TGraph's output: the bitmap file, the clipboard with its message, the metafile's frame,
// description and records, printing on the test printer, and the helpers over devices.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "base/testing/scratch_folder.h"
#include "chart_test_printers.h"
#include "kit/clipboard.h"
#include "kit/free_image.h"
#include "kit/seam.h"
#include "kit/testing/pump.h"
#include "kit/testing/recording_boxes.h"
#include "printing/selection.h"
#include "tools/chart_output.h"
#include "tools/tgraph.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

// Sends one small bar chart to a file, the clipboard, a metafile and a printer, and reads each
// result back from the receiving side instead of trusting the return value alone. The bar colour
// below serves as a tracer: it is looked for in the bitmap's pixels, in the played metafile and in
// the print job. The fixture builds a fresh chart for each of its tests, whereas the device
// helpers are tested without one. Clipboard and default printer belong to the whole session, so
// tests prepare that state themselves before relying on it.
constexpr ChartColour kBarRed = RGB(220, 0, 0);

class GraphOutputTest : public ::testing::Test {
 protected:
  GraphOutputTest() {
    graph = TGraph::New({.nTop = 10,
                         .nLeft = 10,
                         .oWnd = host.get(),
                         .nWidth = 360,
                         .nHeight = 260,
                         .cTitle = "Ventas"});
    graph->SetYVals({"Ene", "Feb", "Mar"});
    graph->AddSerie({10, 30, 20}, "Tienda", kBarRed);
    graph->cMetaFile = scratch / "grafico.emf";
    kit::testing::Pump(20);
  }
  // Members are built in this order and destroyed in reverse, so the chart's reference is released
  // before the window it was created on.
  window::testing::HostWindow host;
  base::testing::ScratchFolder scratch;
  std::shared_ptr<TGraph> graph;
};

TEST_F(GraphOutputTest, Save2BmpWritesTheChartTheImageLibraryReadsBack) {
  const std::string file = scratch / "grafico.bmp";
  ASSERT_TRUE(graph->Save2Bmp(file));
  // The library is opened at run time and may be missing; the test then fails instead of skipping.
  std::optional<kit::FreeImage> library = kit::FreeImage::Open();
  ASSERT_TRUE(library.has_value());
  ASSERT_EQ(library->FileType(file), kit::ImageFormat::Bmp);
  const kit::FreeImage::Image image = library->Load(kit::ImageFormat::Bmp, file);
  ASSERT_TRUE(image);
  EXPECT_EQ(library->Width(image), 360u);
  EXPECT_EQ(library->Height(image), 260u);
  // What the file shows: the white margin and the pane, and the bar's red somewhere.
  HBITMAP loaded = static_cast<HBITMAP>(
      LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(loaded, nullptr);
  HDC hMem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hMem, loaded);
  EXPECT_EQ(GetPixel(hMem, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(hMem, 5, 130), graph->look.nClr);
  int red = 0;
  // Every second pixel both ways is sampled, 180 by 130 points, and each match adds 1. More than
  // 50 hits therefore mean a filled bar, not a few stray pixels.
  for (int y = 0; y < 260; y += 2) {
    for (int x = 0; x < 360; x += 2) red += GetPixel(hMem, x, y) == kBarRed;
  }
  EXPECT_GT(red, 50);
  // GDI will not delete a bitmap while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(hMem, old);
  DeleteDC(hMem);
  DeleteObject(loaded);
  // A file that can't be created is reported by the return value.
  EXPECT_FALSE(graph->Save2Bmp(scratch / "no-such-folder\\grafico.bmp"));
}

TEST_F(GraphOutputTest, Copy2ClipBoardPutsTheImageAndSaysSoInTheChartsLanguage) {
  struct Case {
    int language;
    std::string text, title;
  };
  const Case cases[] = {{2, "La imagen ha sido enviada al portapapeles.", "Información"},
                        {1, "Graph image on clipboard.", "Info"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Stands in for the real message box, which would wait for a click. A new recorder in each
    // pass keeps the count of shown boxes at one.
    kit::testing::RecordingBoxes boxes;
    kit::ScopedOverride<kit::MessageBoxes> recording(boxes);
    // Replaces whatever image the clipboard held, so the bitmap read below must come from this
    // pass.
    kit::ClipboardSetText("antes");
    graph->nLanguage = c.language;
    ASSERT_TRUE(graph->Copy2ClipBoard());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::Info);
    EXPECT_EQ(boxes.shown()[0].text, c.text);
    EXPECT_EQ(boxes.shown()[0].title, c.title);
    HBITMAP copy = kit::ClipboardGetBitmap();
    ASSERT_NE(copy, nullptr);
    BITMAP info{};
    GetObjectA(copy, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 360);
    EXPECT_EQ(info.bmHeight, 260);
    DeleteObject(copy);
  }
}

TEST_F(GraphOutputTest, MetafileHasTheClientFrameTheDescriptionAndAWhitePane) {
  // Zero means success here.
  EXPECT_EQ(graph->Metafile(), 0);
  HENHMETAFILE hEMF = GetEnhMetaFileA(graph->cMetaFile.c_str());
  ASSERT_NE(hEMF, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(hEMF, sizeof header, &header), 0u);
  HDC screen = GetDC(nullptr);
  // Rectangles are given as top, left, bottom, right, so this is 360 wide and 260 high. The
  // header's frame is in hundredths of a millimetre: on a screen 480 mm and 1920 pixels wide, 360
  // pixels are 90 mm, or 9000 units. The expected value is computed from the current screen
  // because its metrics differ between machines.
  const ChartRect expected = PixelsToMetafileFrame(
      {0, 0, 260, 360}, GetDeviceCaps(screen, HORZSIZE), GetDeviceCaps(screen, HORZRES),
      GetDeviceCaps(screen, VERTSIZE), GetDeviceCaps(screen, VERTRES));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(header.rclFrame.left, expected.nLeft);
  EXPECT_EQ(header.rclFrame.top, expected.nTop);
  // The frame is inclusive in the header: the recorder may keep the right/bottom a unit off.
  EXPECT_NEAR(header.rclFrame.right, expected.nRight, 1);
  EXPECT_NEAR(header.rclFrame.bottom, expected.nBottom, 1);
  // Even a metafile without drawing has a header and an end record, so the count must be well
  // above that.
  EXPECT_GT(header.nRecords, 20u);
  char description[128] = {};
  ASSERT_GT(GetEnhMetaFileDescriptionA(hEMF, sizeof description, description), 0u);
  // The description may hold several strings separated by null characters; this compares the
  // first.
  EXPECT_STREQ(description, "Ejemplo de gráfico desde Zelmar");
  // Played 1:1: the pane is white, the bar red; the chart on screen keeps its pane colour.
  window::testing::DibCanvas canvas(360, 260, RGB(9, 9, 9));
  ASSERT_TRUE(PLAYENHMETAFILEEX(canvas.hDC, hEMF, {0, 0, 260, 360}));
  // The canvas began in another colour, so white here was painted by the metafile.
  EXPECT_EQ(canvas.At(5, 130), RGB(255, 255, 255));
  EXPECT_GT(canvas.Count(0, 260, kBarRed), 100);
  EXPECT_EQ(graph->look.nClr, 15724527u);
  const ChartRect bounds = GETMETAFILERECT(hEMF);
  EXPECT_GT(bounds.nRight - bounds.nLeft, 300);
  DeleteEnhMetaFile(hEMF);
}

TEST_F(GraphOutputTest, ImprimirPrintsOnePageOnTheDefaultPrinter) {
  ASSERT_TRUE(ChartPrinters().Ready());
  SetDefaultPrinterA(support::kTestPrinterA4);
  printing::PRINTERINIT();
  // Drops any earlier job, so the one read below comes from this print.
  ChartPrinters().ClearJob(support::kTestPrinterA4);
  const std::optional<ChartRect> played = graph->Imprimir();
  ASSERT_TRUE(played.has_value());
  // The chart (360 x 260, wider than high) takes the page's width less 4 cm, in proportion,
  // centred both ways.
  HDC printer = CreateDCA("WINSPOOL", support::kTestPrinterA4, nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  const int pageWidth = GetDeviceCaps(printer, HORZRES),
            pageHeight = GetDeviceCaps(printer, VERTRES);
  // Dots across the page over its width in millimetres, times 10. With 4960 dots on 210 mm that is
  // about 236 dots per centimetre.
  const double dotsPerCm =
      GetDeviceCaps(printer, HORZRES) * 10.0 / GetDeviceCaps(printer, HORZSIZE);
  DeleteDC(printer);
  const int width = played->nRight - played->nLeft, height = played->nBottom - played->nTop;
  // With those figures the width is 4960 - 4 * 236.2, about 4015 dots, and the height 4015 * 260 /
  // 360, about 2900. One dot of tolerance covers rounding.
  EXPECT_NEAR(width, pageWidth - 4 * dotsPerCm, 1.0);
  EXPECT_NEAR(height, width * 260.0 / 360.0, 1.0);
  // Centred means equal margins: the left edge is compared with what remains to the right of the
  // chart, and the next line does the same for top and bottom.
  EXPECT_NEAR(played->nLeft, pageWidth - played->nRight, 1);
  EXPECT_NEAR(played->nTop, pageHeight - played->nBottom, 1);
  const std::string job = ChartPrinters().LastJob(support::kTestPrinterA4);
  EXPECT_NE(job.find("%%Title: prueba"), std::string::npos) << job.substr(0, 400);
  EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);
  EXPECT_NE(job.find("%%Orientation: Portrait"), std::string::npos);
  // PostScript gives colour parts from 0 to 1, so the red of 220 becomes 220 / 255 = 0.86.
  EXPECT_NE(job.find("0.86 0.00 0.00 setrgbcolor"), std::string::npos) << "the bar's red";
  printing::PRINTERINIT();
}

TEST(ChartOutputHelpers, FillsRectanglesAndReadsTheTestPrintersForm) {
  window::testing::DibCanvas canvas(20, 20, RGB(0, 0, 0));
  FILLSREC(canvas.hDC, {2, 3, 6, 8}, RGB(1, 200, 3));
  // The rectangle is top 2, left 3, bottom 6, right 8, with bottom and right excluded: 4 rows of 5
  // pixels. At takes x first, so (3, 2) is the first pixel filled and (8, 2) the first one beyond
  // the right edge.
  EXPECT_EQ(canvas.Count(0, 20, RGB(1, 200, 3)), 4 * 5);
  EXPECT_EQ(canvas.At(3, 2), RGB(1, 200, 3));
  EXPECT_EQ(canvas.At(8, 2), RGB(0, 0, 0));

  ASSERT_TRUE(ChartPrinters().Ready());
  const std::string form = GETFORM(support::kTestPrinterA4);
  EXPECT_EQ(form, "A4");
  const std::optional<SIZE> size = GETSIZEFORM(support::kTestPrinterA4, "A4");
  ASSERT_TRUE(size.has_value());
  // Sizes are in thousandths of a millimetre: 210000 is the 210 mm width of A4.
  EXPECT_EQ(size->cx, 210000);
  EXPECT_EQ(size->cy, 297000);
  EXPECT_FALSE(GETSIZEFORM(support::kTestPrinterA4, "No existe").has_value());
  EXPECT_EQ(GETFORM("No hay tal impresora"), "");
}

TEST(ChartOutputHelpers, WindowCopyGoesToTheClipboard) {
  window::testing::HostWindow host({.nClrBack = RGB(0, 128, 255)});
  kit::testing::Pump(20);
  HBITMAP copy = WNDCOPY2(host->hWnd, false, true);
  ASSERT_NE(copy, nullptr);
  // The caller owns the returned bitmap. It is deleted before the clipboard is checked, so the
  // clipboard must not depend on this handle.
  DeleteObject(copy);
  EXPECT_TRUE(kit::ClipboardHasBitmap());
  EXPECT_EQ(WNDCOPY2(nullptr, true, true), nullptr);
}

}  // namespace
}  // namespace tools

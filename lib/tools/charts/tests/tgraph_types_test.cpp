// Every chart type painted by TGraph, with a picture of each left beside the tests
// ("screenshots" folder), the background picture, and Print on the test printer.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/testing/scratch_folder.h"
#include "chart_test_printers.h"
#include "kit/gdi_object.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "printing/printer.h"
#include "printing/selection.h"
#include "tools/chart_output.h"
#include "tools/tgraph.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

constexpr ChartColour kTypeRed = RGB(220, 0, 0);
constexpr ChartColour kTypeBlue = RGB(0, 0, 220);

// Walks the bitmap pixel by pixel through a memory device context. The bitmap must not be selected
// into another context at the time, since GDI allows only one. A size larger than the bitmap does
// no harm to the count: GetPixel gives CLR_INVALID outside it, which matches no RGB colour.
int CountColourIn(HBITMAP hBmp, ChartColour colour, int width, int height) {
  HDC hMem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hMem, hBmp);
  int n = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) n += GetPixel(hMem, x, y) == colour;
  }
  // Puts the first bitmap back so that the caller's is released and can be selected again by the
  // next count.
  SelectObject(hMem, old);
  DeleteDC(hMem);
  return n;
}

class GraphTypesTest : public ::testing::Test {
 protected:
  GraphTypesTest() {
    graph = TGraph::New(
        {.oWnd = host.get(), .nWidth = 400, .nHeight = 300, .cTitle = "Ventas por trimestre"});
    graph->look.cSubTit = "Ejercicio 2012";
    graph->look.cTitX = "Euros";
    graph->look.cTitY = "Trimestres";
    // Four labels for the four values of each series added below.
    graph->SetYVals({"T1", "T2", "T3", "T4"});
    graph->AddSerie({120, 340, 260, 410}, "Tienda", kTypeRed);
    graph->AddSerie({200, 150, 380, 300}, "Internet", kTypeBlue);
  }
  // Declared before the graph: the constructor body needs the host's window, and members are
  // destroyed in reverse order, so the fixture lets go of the graph first.
  window::testing::HostWindow host{{.nBottom = 380, .nRight = 480}};
  std::shared_ptr<TGraph> graph;
};

TEST_F(GraphTypesTest, EveryTypeShowsBothSeries) {
  const std::filesystem::path shots =
      std::filesystem::path(kit::testing::FailureShotFolder()).parent_path() / "screenshots";
  std::filesystem::create_directories(shots);
  for (int type = 1; type <= 9; ++type) {
    for (bool threeD : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << type << (threeD ? " 3D" : " flat"));
      graph->look.nType = type;
      graph->look.l3D = threeD;
      const kit::OwnedBitmap image = graph->Image();
      ASSERT_TRUE(image);
      // Type 3 gives "chart_type3.bmp" flat and "chart_type3_3d.bmp" in 3D, so no picture
      // overwrites another of the same run.
      const std::string name = "chart_type" + std::to_string(type) + (threeD ? "_3d" : "") + ".bmp";
      // Written before the counts are checked, so the picture of a type that fails is there to
      // look at.
      WriteBitmapFile(image, (shots / name).string());
      // The legend's squares alone give 100 pixels of each colour: the chart adds more.
      EXPECT_GT(CountColourIn(image, kTypeRed, 400, 300), 110);
      EXPECT_GT(CountColourIn(image, kTypeBlue, 400, 300), 110);
      if (threeD && (type == kChartBars || type == kChartPie)) {
        // Bars show every series' side; a pie the side of the slices at its front.
        const int red = CountColourIn(image, ClrShadow(kTypeRed), 400, 300);
        const int blue = CountColourIn(image, ClrShadow(kTypeBlue), 400, 300);
        // Bars take the smaller count, so both series must pass 40; a pie takes the sum. Red 0 and
        // blue 60 would pass for a pie and fail for bars.
        EXPECT_GT(type == kChartBars ? std::min(red, blue) : red + blue, 40) << "the 3D sides";
      }
    }
  }
}

TEST_F(GraphTypesTest, BackgroundPictureCoversThePaneWhenItLoads) {
  base::testing::ScratchFolder scratch;
  window::testing::DibCanvas green(8, 8, RGB(0, 150, 0));
  HBITMAP picture = CreateCompatibleBitmap(green.hDC, 8, 8);
  {
    HDC hMem = CreateCompatibleDC(green.hDC);
    HGDIOBJ old = SelectObject(hMem, picture);
    BitBlt(hMem, 0, 0, 8, 8, green.hDC, 0, 0, SRCCOPY);
    // The bitmap leaves the context before it is written and deleted; DeleteObject fails on one
    // that is still selected.
    SelectObject(hMem, old);
    DeleteDC(hMem);
  }
  const std::string file = scratch / "fondo.bmp";
  ASSERT_TRUE(WriteBitmapFile(picture, file));
  DeleteObject(picture);
  struct Case {
    std::string cBitmap;
    ChartColour pane;
  };
  // A file that loads gives its green; a missing file and an empty name both fall back to the
  // plain pane colour.
  const Case cases[] = {
      {file, RGB(0, 150, 0)}, {scratch / "no-existe.bmp", 15724527}, {"", 15724527}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cBitmap);
    graph->look.cBitmap = c.cBitmap;
    window::testing::DibCanvas canvas(400, 300);
    // The rectangle runs top, left, bottom, right: 300 is the height and 400 the width of the
    // canvas.
    graph->PaintOn(canvas.hDC, {0, 0, 300, 400});
    // The first point lies near the left edge, halfway down and inside the pane. The corner
    // checked next lies outside it and must stay white even when a picture is loaded.
    EXPECT_EQ(canvas.At(6, 150), c.pane);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
  }
}

TEST_F(GraphTypesTest, PrintDrawsTheChartInTheRectangleOfThePage) {
  support::TestPrinters& printers = ChartPrinters();
  ASSERT_TRUE(printers.Ready());
  SetDefaultPrinterA(support::kTestPrinterA4);
  printing::PRINTERINIT();
  // Empties the earlier output so that the job read below can only come from this test.
  printers.ClearJob(support::kTestPrinterA4);
  {
    // The inner block destroys the printer object before the job is read back.
    printing::TPrinter printer({.cDocument = "Grafico"});
    ASSERT_NE(printer.hDCOut, nullptr);
    printer.StartPage();
    graph->Print(printer, 300, 200, 1200, 1600, 4);
    printer.EndPage();
    printer.End();
  }
  const std::string job = printers.LastJob(support::kTestPrinterA4);
  EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);
  // PostScript colours run from 0 to 1: 220 / 255 = 0.863, written with two decimals as 0.86.
  EXPECT_NE(job.find("0.86 0.00 0.00 setrgbcolor"), std::string::npos) << "the red series";
  EXPECT_NE(printers.LastJobText(support::kTestPrinterA4).find("Ventas por trimestre"),
            std::string::npos);
  // The screen fonts are left as they were.
  EXPECT_EQ(graph->aFont[0]->nHeight(), -15);
  EXPECT_EQ(graph->nTCent, 6);
  printing::PRINTERINIT();
}

}  // namespace
}  // namespace tools

// The chart at a place of the page in centimetres: drawn or pictured on a recorded page, and the
// dialog that asks for the place.
#include "tools/chart_print_dialog.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "chart_test_printers.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/watchdog.h"
#include "printing/printer.h"
#include "printing/selection.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

constexpr ChartColour kPlaceRed = RGB(220, 0, 0);

class ChartPlaceTest : public ::testing::Test {
 protected:
  ChartPlaceTest() {
    EXPECT_TRUE(ChartPrinters().Ready());
    SetDefaultPrinterA(support::kTestPrinterA4);
    printing::PRINTERINIT();
    graph = TGraph::New({.oWnd = host.get(), .nWidth = 300, .nHeight = 200});
    graph->AddSerie({3, 5}, "Uno", kPlaceRed);
  }
  ~ChartPlaceTest() override { printing::PRINTERINIT(); }
  window::testing::HostWindow host;
  std::shared_ptr<TGraph> graph;
  base::ScopedHook look{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); }};
};

TEST_F(ChartPlaceTest, TheChartLandsInsideItsRectangleOfThePage) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    printing::TPrinter printer({.cDocument = "Lugar", .lPreview = true});
    printer.StartPage();
    ASSERT_NE(printer.hDCOut, nullptr);
    TGPRINT(*graph, printer,
            {.nTop = 2.5, .nLeft = 3.5, .nHeight = 6.5, .nWidth = 14.5, .nMode = mode});
    printer.EndPage();
    ASSERT_EQ(printer.aMeta.size(), 1u);
    HENHMETAFILE hEMF = GetEnhMetaFileA(printer.aMeta[0].c_str());
    ASSERT_NE(hEMF, nullptr);
    // The page played a millimetre a pixel: the chart within rows 25..90 and columns 35..180.
    window::testing::DibCanvas page(210, 297);
    RECT whole{0, 0, 210, 297};
    PlayEnhMetaFile(page.hDC, hEMF, &whole);
    DeleteEnhMetaFile(hEMF);
    int inside = 0, outside = 0;
    for (int y = 0; y < 297; ++y) {
      for (int x = 0; x < 210; ++x) {
        const bool red = page.At(x, y) == kPlaceRed;
        const bool within = y >= 24 && y <= 91 && x >= 34 && x <= 181;
        (within ? inside : outside) += red;
      }
    }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
    printer.End();
  }
}

TEST_F(ChartPlaceTest, DialogAsksForThePlaceAndRecordsOnlyWhenAccepted) {
  kit::testing::Watchdog watchdog(std::chrono::seconds(10));
  static std::vector<std::string> texts;
  static bool accept = false;
  for (bool pressAccept : {false, true}) {
    SCOPED_TRACE(pressAccept);
    texts.clear();
    accept = pressAccept;
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND dialog = kit::testing::ActiveDialog("Imprimir");
      if (!dialog) return;
      KillTimer(nullptr, id);
      HWND button = nullptr;
      for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        texts.push_back(kit::testing::WindowText(c));
        if (texts.back() == "&Acepta") button = c;
      }
      if (accept && button) {
        PostMessageA(button, BM_CLICK, 0, 0);
      } else {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    });
    const std::optional<ChartPrintPlace> place = GETPRTCOORS(*graph);
    for (const char* label : {"Superior", "Izquierda", "Alto", "Largo", "&Grafica", "&Imagen",
                              "&Acepta", " 2.50", " 3.50", " 6.50", "14.50"}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    }
    ASSERT_EQ(place.has_value(), pressAccept);
    if (place) {
      EXPECT_EQ(place->nTop, 2.5);
      EXPECT_EQ(place->nWidth, 14.5);
      EXPECT_EQ(place->nMode, 1);
    }
  }
}

}  // namespace
}  // namespace tools

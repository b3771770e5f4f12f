// The chart at a place of the page in centimetres: drawn or pictured on a recorded page, and the
// dialog that asks for the place.
#include "tools/chart_print_dialog.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "chart_test_printers.h"
#include "kit/seam.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/watchdog.h"
#include "printing/printer.h"
#include "printing/selection.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

constexpr ChartColour kPlaceRed = RGB(220, 0, 0);

// Pixels of a colour on a recorded A4 page, inside and outside the default place (2.5 cm from
// the top, 3.5 cm from the left, 6.5 cm high, 14.5 cm wide).
struct PlaceCount {
  int inside = 0;
  int outside = 0;
};
PlaceCount CountAtPlace(const std::string& cPageFile, COLORREF colour) {
  PlaceCount count;
  HENHMETAFILE hEMF = GetEnhMetaFileA(cPageFile.c_str());
  EXPECT_NE(hEMF, nullptr) << cPageFile;
  if (!hEMF) return count;
  // The page played a millimetre a pixel: the place is rows 25..90 and columns 35..180.
  window::testing::DibCanvas page(210, 297);
  RECT whole{0, 0, 210, 297};
  PlayEnhMetaFile(page.hDC, hEMF, &whole);
  DeleteEnhMetaFile(hEMF);
  for (int y = 0; y < 297; ++y) {
    for (int x = 0; x < 210; ++x) {
      const bool within = y >= 24 && y <= 91 && x >= 34 && x <= 181;
      (within ? count.inside : count.outside) += page.At(x, y) == colour;
    }
  }
  return count;
}

// What the print-command layer would show in its preview: the documents and the colours of their
// first pages.
class PreviewedPages final : public printing::RecordedPagesLink {
 public:
  bool Preview(printing::TPrinter& printer) override {
    documents.push_back(printer.cDocument);
    EXPECT_EQ(printer.aMeta.size(), 1u);
    if (!printer.aMeta.empty()) {
      red = CountAtPlace(printer.aMeta[0], kPlaceRed);
      blue = CountAtPlace(printer.aMeta[0], RGB(0, 0, 255));
    }
    return false;  // the layer ends the printer
  }
  std::vector<std::string> documents;
  PlaceCount red, blue;
};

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
    const PlaceCount red = CountAtPlace(printer.aMeta[0], kPlaceRed);
    EXPECT_GT(red.inside, 30);
    EXPECT_EQ(red.outside, 0);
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

TEST_F(ChartPlaceTest, ThroughThePrintCommandsTheOutsideFunctionDrawsWhenThereElseTheChart) {
  PreviewedPages previewed;
  kit::ScopedOverride<printing::RecordedPagesLink> seam(previewed);
  // Without the outside function: the chart at the place of a previewed page.
  ASSERT_TRUE(TGPRINT2(*graph));
  EXPECT_EQ(previewed.documents, std::vector<std::string>{"Gráfico"});
  EXPECT_GT(previewed.red.inside, 30);
  EXPECT_EQ(previewed.red.outside, 0);
  EXPECT_EQ(printing::CurrentPrinter(), nullptr);
  EXPECT_EQ(printing::LayerPrinterCount(), 0u);

  // With it: it alone draws, given the chart, the page and the place in the page's pixels.
  std::vector<xb::Value> given;
  base::ScopedHook outside(kChartPrintFunction, [&given](std::span<const xb::Value> args) {
    given.assign(args.begin(), args.end());
    if (args.size() < 6) return xb::Value(false);
    const auto number = [&](size_t i) { return static_cast<int>(args[i].NumberOr(0)); };
    HDC dc = reinterpret_cast<HDC>(static_cast<intptr_t>(args[1].NumberOr(0)));
    const RECT place{number(3), number(2), number(3) + number(5), number(2) + number(4)};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &place, blue);
    DeleteObject(blue);
    return xb::Value(true);
  });
  ASSERT_TRUE(TGPRINT2(*graph));
  ASSERT_EQ(given.size(), 6u);
  EXPECT_EQ(given[0].NumberOr(0), static_cast<double>(reinterpret_cast<intptr_t>(graph->hWnd)));
  EXPECT_NE(given[1].NumberOr(0), 0);
  EXPECT_EQ(previewed.documents.size(), 2u);
  EXPECT_EQ(previewed.red.inside + previewed.red.outside, 0);
  // The place filled: 65 by 145 millimetres, less a border of rounding.
  EXPECT_GT(previewed.blue.inside, 60 * 140);
  EXPECT_EQ(previewed.blue.outside, 0);
  EXPECT_EQ(printing::LayerPrinterCount(), 0u);
}

}  // namespace
}  // namespace tools

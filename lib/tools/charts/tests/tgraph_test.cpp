// TGraph on a live window: its defaults, its nine fonts and what it shows on the display.
#include "tools/tgraph.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "window/tdialog.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

// The fonts are read back from GDI through their handles, so the check covers what Windows really
// created and not only what the control stores.
TEST(TGraph, DefaultsAndTheNineArialFonts) {
  window::testing::HostWindow host;
  auto graph = TGraph::New({.nTop = 10,
                            .nLeft = 10,
                            .oWnd = host.get(),
                            .nWidth = 360,
                            .nHeight = 260,
                            .cTitle = "Prueba"});
  ASSERT_NE(graph->hWnd, nullptr);
  EXPECT_EQ(graph->ClassName(), "TGRAPH");
  EXPECT_TRUE(graph->IsKindOf("TCONTROL"));
  EXPECT_EQ(graph->look.nClrGrid, 8421504u);
  EXPECT_EQ(graph->look.nClr, 15724527u);
  EXPECT_EQ(graph->look.nBarD, 15);
  EXPECT_EQ(graph->look.cPicture, "999,999.99");
  EXPECT_EQ(graph->look.nXRanges, 4);
  EXPECT_EQ(graph->nLanguage, 2);
  EXPECT_EQ(graph->cMetaFile, "temp.emf");
  EXPECT_EQ(graph->aColors, aGetPaleta(44));
  EXPECT_EQ(graph->look.cTitle, "Prueba");

  struct FontCase {
    int height;
    bool bold;
    int escapement;
  };
  // Heights are negative because LOGFONT then means character height without internal leading.
  // Escapement is in tenths of a degree, so 898 turns the sixth font 89.8 degrees, almost
  // vertical.
  const FontCase fonts[] = {{-15, true, 0},  {-10, false, 0}, {-10, false, 0},
                            {-10, false, 0}, {-10, true, 0},  {-12, true, 898},
                            {-12, true, 0},  {-10, false, 0}, {-11, true, 0}};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i + 1);
    // Stops here on an empty font, because the next lines dereference it.
    ASSERT_TRUE(graph->aFont[i]);
    LOGFONTA lf{};
    ASSERT_NE(GetObjectA(graph->aFont[i]->hFont(), sizeof lf, &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, fonts[i].height);
    // Compared as a threshold, so a weight of FW_BOLD or heavier counts as bold and the table
    // needs only a flag.
    EXPECT_EQ(lf.lfWeight >= FW_BOLD, fonts[i].bold);
    EXPECT_EQ(lf.lfEscapement, fonts[i].escapement);
  }
}

TEST(TGraph, ShowsItsSeriesAndSelectionsOnTheDisplay) {
  window::testing::HostWindow host;
  auto graph =
      TGraph::New({.nTop = 10, .nLeft = 10, .oWnd = host.get(), .nWidth = 360, .nHeight = 260});
  // These colours double as probes: the series are found afterwards by counting pixels of exactly
  // these values.
  const ChartColour red = RGB(220, 0, 0), blue = RGB(0, 0, 220);
  graph->SetYVals({"Ene", "Feb"});
  // The result is the number of the series counted from 1, the same numbering SelSerie takes
  // below.
  EXPECT_EQ(graph->AddSerie({10, 20}, "Uno", red), 1);
  EXPECT_EQ(graph->AddSerie({30, 5}, "Dos", blue), 2);
  graph->Refresh();
  kit::testing::Pump(50);
  // Captures the window anew on each call, so one lambda serves before and after the selection.
  // Only exact matches count; a blended edge pixel adds nothing.
  const auto count = [&](ChartColour c) {
    const kit::testing::Pixels pixels = kit::testing::CaptureClient(graph->hWnd);
    int n = 0;
    for (COLORREF p : pixels.colours) n += p == c;
    return n;
  };
  EXPECT_GT(count(red), 100);
  EXPECT_GT(count(blue), 100);
  EXPECT_GT(count(ClrShadow(red)), 20) << "the 3D sides";

  // With series 2 alone selected, red must drop to exactly 0 over the whole client area, so any
  // leftover of series 1 fails, wherever it is drawn.
  graph->SelSerie(2);
  graph->Refresh();
  kit::testing::Pump(50);
  EXPECT_EQ(count(red), 0);
  EXPECT_GT(count(blue), 100);
  if (HasFailure()) kit::testing::SaveFailureShot(host->hWnd, "tgraph_series");
}

TEST(TGraph, ReDefineBindsAChildOfItsWindowClass) {
  window::testing::HostWindow host;
  ASSERT_TRUE(RegisterGraphClass());
  // For a child window the menu argument carries the control's identifier: 310 here is what
  // ReDefine looks for in the host. The class has to be registered first, or no window is created.
  HWND child = CreateWindowExA(0, "TGRAPH", "", WS_CHILD | WS_VISIBLE, 5, 5, 300, 200, host->hWnd,
                               reinterpret_cast<HMENU>(310), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  auto graph = TGraph::ReDefine(310, host.get(), true);
  EXPECT_EQ(graph->hWnd, child);
  EXPECT_TRUE(graph->lPopUp);
  EXPECT_EQ(graph->aColors.size(), 44u);
  graph->AddSerie({5}, "Uno", RGB(0, 180, 0));
  graph->Refresh();
  kit::testing::Pump(50);
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(child);
  int green = 0;
  for (COLORREF p : pixels.colours) green += p == RGB(0, 180, 0);
  EXPECT_GT(green, 100);
}

TEST(TGraph, GivesItsHelpTopicToADialogWithoutOne) {
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); });
  kit::testing::Watchdog watchdog(std::chrono::seconds(10));
  for (int own : {0, 4711}) {
    auto dialog = window::TDialog::New({.nBottom = 200,
                                        .nRight = 300,
                                        .cCaption = "Con gráfico",
                                        .lPixels = true,
                                        .nHelpId = own});
    std::shared_ptr<TGraph> graph;
    // Neither expected value is -1, so a bInit that never runs fails the check.
    int help = -1;
    window::DialogActivateArgs args;
    // The topic is read straight after the graph is made. The graph is held outside the lambda so
    // that it outlives the call.
    args.bInit = [&](window::TDialog& dlg) {
      graph = TGraph::New({.oWnd = &dlg, .nWidth = 200, .nHeight = 150});
      help = dlg.nHelpId;
      // Posted, not sent: the cancel waits in the queue until bInit has returned and the dialog
      // handles messages.
      PostMessageA(dlg.hWnd, WM_COMMAND, IDCANCEL, 0);
    };
    dialog->Activate(args);
    // With 0 the dialog takes the graph's topic 989000020; with 4711 it must keep 4711.
    EXPECT_EQ(help, own == 0 ? 989000020 : own);
  }
}

}  // namespace
}  // namespace tools

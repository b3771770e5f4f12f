// The legend colours dialog (the colour list of the series; a click changes a series' colour
// through the colour dialog) and the palette's swatches.
#include <gtest/gtest.h>

#include "kit/common_dialogs.h"
#include "kit/seam.h"
#include "kit/testing/pump.h"
#include "kit/testing/scripted_dialogs.h"
#include "tools/chart_colour_dialogs.h"
#include "window/tdialog.h"
#include "window/testing/dib_canvas.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

// Follows a colour change along its whole path: first CAMBIACOLOR called directly with the colour
// dialog cancelled, then real mouse messages with a colour chosen. Both times the list and the
// chart's series have to agree.
TEST(ChartColourDialogs, AClickedSeriesTakesTheChosenColourInTheListAndTheChart) {
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get(), .nWidth = 200, .nHeight = 150});
  graph->AddSerie({1, 2}, "Norte", RGB(200, 0, 0));
  graph->AddSerie({3, 4}, "Sur", RGB(0, 0, 200));
  kit::testing::ScriptedDialogs dialogs;
  // The scripted dialogs stand in for the system ones in this scope; until a colour is set they
  // act as a cancel.
  kit::ScopedOverride<kit::CommonDialogs> scripted(dialogs);
  std::shared_ptr<TLbxColor> list;
  auto dialog = COLORESLEYENDAS(*graph, false, &list);
  kit::testing::Pump(10);
  ASSERT_NE(dialog->hWnd, nullptr);
  ASSERT_NE(list, nullptr);
  using Info = std::vector<std::pair<std::string, COLORREF>>;
  EXPECT_EQ(list->aSaveInfo(), (Info{{"Norte", RGB(200, 0, 0)}, {"Sur", RGB(0, 0, 200)}}));
  // Cancelled: nothing changes.
  list->Select(2);
  EXPECT_FALSE(CAMBIACOLOR(*list, *graph));
  ASSERT_EQ(dialogs.colourRequests.size(), 1u);
  // The colour dialog must open on the selected series' present colour.
  EXPECT_EQ(dialogs.colourRequests[0], RGB(0, 0, 200));
  EXPECT_EQ(graph->data.aSeries[1].nColor, RGB(0, 0, 200));
  // A click on the second series with a colour chosen.
  dialogs.colour = RGB(10, 120, 30);
  const kit::TRect second = list->GetItemRect(2);
  // The point is 60 pixels from the left and halfway down the second row, so the release falls
  // inside the current item, as LButtonUp requires.
  const LPARAM at = MAKELPARAM(60, (second.nTop + second.nBottom) / 2);
  // The press selects the row and the release runs the action, so both messages are needed.
  SendMessageA(list->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(list->hWnd, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(dialogs.colourRequests.size(), 2u);
  EXPECT_EQ(list->GetColor(2), RGB(10, 120, 30));
  EXPECT_EQ(graph->data.aSeries[1].nColor, RGB(10, 120, 30));
  // The chart keeps the series in aSTemp as well, and the new colour must reach both copies.
  EXPECT_EQ(graph->data.aSTemp[1].nColor, RGB(10, 120, 30));
  EXPECT_EQ(graph->data.aSeries[0].nColor, RGB(200, 0, 0));
  dialog->End();
  kit::testing::Pump(10);
}

TEST(ChartColourDialogs, ThePaletteIsAColumnOfItsFortyFourColours) {
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    const std::vector<ChartColour> colours = TGraph::aGetPaleta(44, mode);
    // The odd background colour shows up wherever nothing was painted.
    window::testing::DibCanvas canvas(100, 460, RGB(1, 2, 3));
    PaintPalette(canvas.hDC, colours);
    for (int i = 0; i < 44; ++i) {
      // Samples the vertical middle of swatch i, away from its edges.
      const int y = kPaletteMargin + i * kPaletteSwatchHeight + kPaletteSwatchHeight / 2;
      EXPECT_EQ(canvas.At(kPaletteMargin + 30, y), colours[static_cast<size_t>(i)]) << i;
    }
    // Two pixels to the right of the column the canvas must be untouched, so the swatches keep to
    // their width.
    EXPECT_EQ(canvas.At(kPaletteMargin + kPaletteSwatchWidth + 2, 20), RGB(1, 2, 3));
  }
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get()});
  auto wnd = PALETA(*graph, 2);
  ASSERT_TRUE(wnd && wnd->hWnd);
  char title[40] = {};
  GetWindowTextA(wnd->hWnd, title, sizeof title);
  EXPECT_STREQ(title, "Prueba de paleta");
  DestroyWindow(wnd->hWnd);
}

}  // namespace
}  // namespace tools

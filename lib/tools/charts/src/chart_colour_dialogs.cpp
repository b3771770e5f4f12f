/*
 * Edits the series colours of a chart through a list dialog, and paints a palette in a window of
 * its own. COLORESLEYENDAS fills the list from the chart's series; the list's action calls
 * CAMBIACOLOR, which writes the chosen colour to both the list and the chart so that they stay in
 * step. PALETA stands apart: it shows colours from TGraph::aGetPaleta and makes no use of the
 * chart passed in.
 */
#include "tools/chart_colour_dialogs.h"

#include "kit/common_dialogs.h"
#include "window/drawing.h"
#include "window/tdialog.h"
#include "window/twindow.h"

namespace tools {

bool CAMBIACOLOR(TLbxColor& oList, TGraph& oGraph) {
  // Positions count from 1, so anything lower means no row is selected. The same n addresses the
  // list and the chart, so the rows must keep the order of aSeries, hidden series included.
  const int n = oList.GetPos();
  if (n < 1) return false;
  const std::optional<COLORREF> colour = kit::AskColour(oList.hWnd, oList.GetColor(n));
  if (!colour) return false;
  oList.SetItemColor(*colour, n);
  oGraph.data.SetSerieColor(n, *colour);
  oGraph.Refresh();
  return true;
}

std::shared_ptr<window::TDialog> COLORESLEYENDAS(TGraph& oGraph, bool lModal,
                                                 std::shared_ptr<TLbxColor>* oList) {
  window::DialogArgs args;
  args.nWidth = 260;
  args.nHeight = 240;
  args.lPixels = true;
  args.cCaption = " Colores de las leyendas";
  args.nHelpId = oGraph.nHelpId;
  auto dialog = window::TDialog::New(args);
  std::vector<std::string> names;
  std::vector<COLORREF> colours;
  for (const ChartSeries& serie : oGraph.data.aSeries) {
    names.push_back(serie.cName);
    colours.push_back(serie.nColor);
  }
  // The list's action keeps this pointer after the call returns when lModal is false, so the chart
  // must outlive the dialog.
  TGraph* graph = &oGraph;
  dialog->Activate(
      {.lCentered = true, .lModal = lModal, .bInit = [&, graph](window::TDialog& self) {
         auto list = TLbxColor::New(8, 8, 236, 190, &self, 22, names, colours,
                                    [graph](TLbxColor& o) { return CAMBIACOLOR(o, *graph); });
         if (oList) *oList = list;
       }});
  return dialog;
}

void PaintPalette(HDC hDC, const std::vector<ChartColour>& aColors) {
  for (size_t i = 0; i < aColors.size(); ++i) {
    // Swatches are stacked without a gap: number 2 starts two swatch heights below the margin.
    const int top = kPaletteMargin + static_cast<int>(i) * kPaletteSwatchHeight;
    const RECT swatch{kPaletteMargin, top, kPaletteMargin + kPaletteSwatchWidth,
                      top + kPaletteSwatchHeight};
    window::FillRectOpaque(hDC, swatch, aColors[i]);
  }
}

std::shared_ptr<window::TWindow> PALETA(TGraph& oGraph, int nMode) {
  (void)oGraph;
  // Captured by value below, because the window goes on repainting after PALETA has returned.
  const std::vector<ChartColour> colours = TGraph::aGetPaleta(44, nMode);
  auto wnd = window::TWindow::New({.nTop = 0,
                                   .nLeft = 0,
                                   .nBottom = 2 * kPaletteMargin + 44 * kPaletteSwatchHeight + 40,
                                   .nRight = 2 * kPaletteMargin + kPaletteSwatchWidth + 120,
                                   .cTitle = "Prueba de paleta",
                                   .lPixel = true});
  if (!wnd) return nullptr;
  // Shown without a loop of its own: it lives in the program's.
  wnd->bPainted = [colours](HDC hDC, PAINTSTRUCT*, window::TWindow*) {
    PaintPalette(hDC, colours);
  };
  ShowWindow(wnd->hWnd, SW_SHOWNORMAL);
  UpdateWindow(wnd->hWnd);
  return wnd;
}

}  // namespace tools

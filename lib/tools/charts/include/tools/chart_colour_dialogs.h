// The chart window's colour dialogs: the legend colours (a colour list of the series, a click
// choosing a series' new colour) and the palette test window.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "tools/tgraph.h"
#include "tools/tlbxcolor.h"

namespace window {
class TDialog;
class TWindow;
}  // namespace window

namespace tools {

// CAMBIACOLOR: the colour dialog for the list's current item, starting from its colour; a chosen
// colour goes to the item and to that series of the chart, which repaints. False when cancelled
// or nothing is chosen.
bool CAMBIACOLOR(TLbxColor& oList, TGraph& oGraph);

// COLORESLEYENDAS: a dialog with the colour list of the chart's series (names and colours); a
// click on a series changes its colour (CAMBIACOLOR). Modal unless lModal is false (then the
// dialog is answered open). The list is reachable through *oList when given.
std::shared_ptr<window::TDialog> COLORESLEYENDAS(TGraph& oGraph, bool lModal = true,
                                                 std::shared_ptr<TLbxColor>* oList = nullptr);

// The palette's swatches: from the top left corner, one row of kPaletteSwatchHeight per colour.
inline constexpr int kPaletteSwatchHeight = 10;
inline constexpr int kPaletteSwatchWidth = 60;
inline constexpr int kPaletteMargin = 5;
void PaintPalette(HDC hDC, const std::vector<ChartColour>& aColors);

// PALETA: the test window "Prueba de paleta" painting the 44 colours of aGetPaleta(44, nMode) as
// a column of swatches.
std::shared_ptr<window::TWindow> PALETA(TGraph& oGraph, int nMode = 1);

}  // namespace tools

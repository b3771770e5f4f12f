// Printing a chart at a place of the page chosen in centimetres: the dialog that asks where and
// how, and the recording of the chart there.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "tools/tgraph.h"

namespace printing {
class TPrinter;
}

namespace tools {

// Where the chart goes on the page, in centimetres from its corner, and how it is drawn.
struct ChartPrintPlace {
  double nTop = 2.5, nLeft = 3.5, nHeight = 6.5, nWidth = 14.5;
  int nMode = 1;  // 1 the chart drawn on the page ("&Grafica"), 2 its picture ("&Imagen")
};

// Draws the chart on the printer's current page at the place: mode 1 paints it there with the
// printer's fonts (Print), mode 2 draws the chart's screen image stretched there.
void TGPRINT(TGraph& oGraph, printing::TPrinter& oPrinter, const ChartPrintPlace& place);

// The dialog "Imprimir": top ("Superior"), left ("Izquierda"), height ("Alto") and width
// ("Largo") in cm (picture "99.99"), "&Grafica" or "&Imagen"; "&Acepta" records the chart at
// that place on a page of a recording printer (the preview's, document "Gráfico") and answers
// the place; closed otherwise, nothing is printed and the answer is unset.
std::optional<ChartPrintPlace> GETPRTCOORS(TGraph& oGraph);

// The outside function that draws a chart on a printer's page for TGPRINT2, when the program
// registers one: called with the chart's window handle, the page's device context and the
// place's top, left, height and width in device pixels.
inline constexpr std::string_view kChartPrintFunction = "PRINTGRAPH";

// Prints the chart through the print-command layer on a page of a recording printer for the
// selected printer (document "Gráfico", shown in the preview): drawn by the outside function
// when the program has it, else as TGPRINT draws it at the place. False when no page could be
// recorded (nothing drawn).
bool TGPRINT2(TGraph& oGraph, const ChartPrintPlace& place = {});

}  // namespace tools

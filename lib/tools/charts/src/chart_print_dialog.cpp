/*
 * Prints a chart inside a rectangle of the page, either redrawn for the printer or sent as an
 * image. GETPRTCOORS asks for the rectangle and the mode, then wraps TGPRINT in a printer job of
 * its own; TGPRINT2 takes both from its caller and uses the job that PrintBegin opens. In TGPRINT2
 * a program hook can take over the drawing. TGPRINT itself neither starts nor ends a page, so its
 * caller must have one open.
 */
#include "tools/chart_print_dialog.h"

#include <vector>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "base/program_hooks.h"
#include "controls/tsay.h"
#include "printing/printer.h"
#include "stock/tbutton.h"
#include "stock/tradmenu.h"
#include "window/tdialog.h"
#include "window/tget.h"

namespace tools {
namespace {

// The place on the printer's page, in device pixels.
printing::PageRect PlaceOnPage(const printing::TPrinter& printer, const ChartPrintPlace& place) {
  // The corners go in as top, left, bottom, right, so the size is added to the origin first: nTop
  // 2 with nHeight 5 gives a bottom of 7 before the conversion.
  return printer.CmRect2Pix(
      {place.nTop, place.nLeft, place.nTop + place.nHeight, place.nLeft + place.nWidth});
}

}  // namespace

// Mode 2 sends a picture of the chart; every other mode has the chart draw itself on the page.
// Without a printer context, or with an area that comes to nothing in pixels, it returns without
// drawing and without telling the caller.
void TGPRINT(TGraph& oGraph, printing::TPrinter& oPrinter, const ChartPrintPlace& place) {
  if (!oPrinter.hDCOut) return;
  const printing::PageRect at = PlaceOnPage(oPrinter, place);
  const int top = static_cast<int>(at.nTop), left = static_cast<int>(at.nLeft);
  const int height = static_cast<int>(at.nBottom - at.nTop);
  const int width = static_cast<int>(at.nRight - at.nLeft);
  if (width <= 0 || height <= 0) return;
  if (place.nMode == 2) {
    // The bitmap is owned by this block, so its handle must not be kept for use after the return.
    const kit::OwnedBitmap image = oGraph.Image();
    if (image) oPrinter.SayImage(top, left, {.hBitmap = image}, width, height);
    return;
  }
  // The fonts grow with the page: the printer's dots per screen pixel.
  const double scale = static_cast<double>(oPrinter.nLogPixelY()) /
                       std::max(1, GetDeviceCaps(kit::WindowDC(nullptr).hdc(), LOGPIXELSY));
  // A 600 dpi printer and a 96 dpi screen give 600 / 96 = 6.25. The lower limit of 1 on the
  // screen's value keeps the division from meeting a zero.
  oGraph.Print(oPrinter, top, left, height, width, scale);
}

// Prints with a preview as soon as the place is accepted. If the dialog ends without its button,
// accepted stays false, nothing is printed and the caller gets nullopt.
std::optional<ChartPrintPlace> GETPRTCOORS(TGraph& oGraph) {
  auto place = std::make_shared<ChartPrintPlace>();
  auto dialog = window::TDialog::New({.nTop = 0,
                                      .nLeft = 0,
                                      .nBottom = 200,
                                      .nRight = 300,
                                      .cCaption = "Imprimir",
                                      .oWnd = &oGraph,
                                      .lPixels = true});
  // Binds an edit to one double: called without a value it reads, and with one it stores first.
  // The block holds a reference, so the place must outlive the controls.
  const auto number = [](double& held) -> window::SetGetBlock {
    return [&held](std::optional<xb::Value> v) {
      if (v) held = v->NumberOr(held);
      return xb::Value(held);
    };
  };
  auto mode = std::make_shared<int>(1);
  bool accepted = false;
  struct Field {
    const char* label;
    double* value;
  };
  const Field fields[] = {{"Superior", &place->nTop},
                          {"Izquierda", &place->nLeft},
                          {"Alto", &place->nHeight},
                          {"Largo", &place->nWidth}};
  // The controls live as long as the dialog runs.
  std::vector<std::shared_ptr<void>> held;
  int row = 12;
  // Each pass puts a label and its edit 28 pixels below the last, on rows 12, 40, 68 and 96.
  for (const Field& f : fields) {
    const std::string label = f.label;
    held.push_back(controls::TSay::New({.nRow = row + 3,
                                        .nCol = 12,
                                        .bText = [label] { return xb::Value(label); },
                                        .oWnd = dialog.get(),
                                        .lPixel = true,
                                        .nWidth = 80,
                                        .nHeight = 16}));
    held.push_back(window::TGet::New({.nRow = row,
                                      .nCol = 100,
                                      .bSetGet = number(*f.value),
                                      .oWnd = dialog.get(),
                                      .nWidth = 60,
                                      .nHeight = 22,
                                      .cPicture = "99.99",
                                      .lPixel = true}));
    row += 28;
  }
  held.push_back(stock::TRadMenu::New({.nRow = 12,
                                       .nCol = 190,
                                       .acItems = {"&Grafica", "&Imagen"},
                                       .bSetGet =
                                           [mode](std::optional<xb::Value> v) {
                                             // This number becomes nMode, which TGPRINT compares
                                             // with 2 to choose the image.
                                             if (v) *mode = static_cast<int>(v->NumberOr(1));
                                             return xb::Value(*mode);
                                           },
                                       .oWnd = dialog.get(),
                                       .nWidth = 90,
                                       .nHeight = 20,
                                       .lPixel = true}));
  held.push_back(stock::TButton::New({.nRow = 132,
                                      .nCol = 190,
                                      .cCaption = "&Acepta",
                                      .oWnd = dialog.get(),
                                      .bAction =
                                          [&accepted, dlg = dialog.get()](stock::TButton&) {
                                            accepted = true;
                                            dlg->End(1);
                                          },
                                      .nWidth = 90,
                                      .nHeight = 26,
                                      .lDefault = true,
                                      .lPixel = true}));
  dialog->Activate({.lCentered = true});
  if (!accepted) return std::nullopt;
  place->nMode = *mode;
  printing::TPrinter printer({.cDocument = "Gráfico", .lPreview = true});
  printer.StartPage();
  TGPRINT(oGraph, printer, *place);
  printer.EndPage();
  printer.End();
  return *place;
}

// The result tells only whether there was a printer context to draw on: an area too small for
// TGPRINT still gives true.
bool TGPRINT2(TGraph& oGraph, const ChartPrintPlace& place) {
  printing::TPrinter* printer = printing::PrintBegin("Gráfico", false, true);
  if (!printer) return false;
  printing::PageBegin();
  const bool drawn = printer->hDCOut != nullptr;
  // A supplied hook replaces TGPRINT altogether, and nMode is not passed to it. The rectangle goes
  // as top, left, height and width: one from 100 to 400 down the page arrives as top 100 and
  // height 300.
  if (drawn && base::HookSupplied(kChartPrintFunction)) {
    const printing::PageRect at = PlaceOnPage(*printer, place);
    const auto handle = [](const void* h) { return xb::Value(reinterpret_cast<intptr_t>(h)); };
    base::CallHook(
        kChartPrintFunction,
        {handle(oGraph.hWnd), handle(printer->hDCOut), xb::Value(at.nTop), xb::Value(at.nLeft),
         xb::Value(at.nBottom - at.nTop), xb::Value(at.nRight - at.nLeft)});
  } else if (drawn) {
    TGPRINT(oGraph, *printer, place);
  }
  // The page and the job are ended even when nothing was drawn, to pair with PageBegin and
  // PrintBegin.
  printing::PageEnd();
  printing::PrintEnd();
  return drawn;
}

}  // namespace tools

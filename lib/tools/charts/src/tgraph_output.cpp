/*
 * Sends the chart to places other than its window: a bitmap for the clipboard or a file, an
 * enhanced metafile, and a printer. Each route draws through PaintOn. Copy2ClipBoard and Save2Bmp
 * start from Image, while Imprimir first writes the metafile and then plays it centred on a page.
 * Print draws straight on a printer that the caller has opened. Metafile and Print change shared
 * chart settings while they draw and put them back afterwards.
 */
#include <filesystem>

#include "controls/message_box.h"
#include "kit/clipboard.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "printing/printer.h"
#include "tools/chart_output.h"
#include "tools/chart_trig.h"
#include "tools/tgraph.h"

namespace tools {
namespace {

constexpr char kGraphMetafileDescription[] = "Ejemplo de gráfico desde Zelmar";
constexpr double kGraphPrintMarginCm = 4;

// The screen's size and resolution, for the metafile's frame.
struct GraphScreen {
  // Sizes are in millimetres and resolutions in pixels; together they give the width and height of
  // one pixel.
  int horzSize = 0, horzRes = 0, vertSize = 0, vertRes = 0;
  GraphScreen() {
    const kit::WindowDC screen(nullptr);
    horzSize = GetDeviceCaps(screen.hdc(), HORZSIZE);
    horzRes = GetDeviceCaps(screen.hdc(), HORZRES);
    vertSize = GetDeviceCaps(screen.hdc(), VERTSIZE);
    vertRes = GetDeviceCaps(screen.hdc(), VERTRES);
  }
};

}  // namespace

// Draws the chart afresh instead of copying the screen, so windows lying over it do not show. The
// result is empty when there is no window or its client area has no size.
kit::OwnedBitmap TGraph::Image() {
  if (!hWnd) return {};
  const kit::TRect rect = GetCliRect();
  if (rect.nWidth() <= 0 || rect.nHeight() <= 0) return {};
  const kit::WindowDC screen(hWnd);
  kit::MemoryDC mem(screen.hdc(), rect.nWidth(), rect.nHeight());
  PaintOn(mem.hdc(), {0, 0, rect.nHeight(), rect.nWidth()});
  // The bitmap is taken out of the memory DC so that it outlives it; the caller then owns it.
  return kit::OwnedBitmap(mem.TakeBitmap());
}

// The message appears only after a successful copy; a failure is reported by the return value
// alone.
bool TGraph::Copy2ClipBoard() {
  const kit::OwnedBitmap hBmp = Image();
  const bool copied = hBmp && kit::ClipboardSetBitmap(hBmp, hWnd);
  if (!copied) return false;
  if (nLanguage == 2) {
    controls::MSGINFO("La imagen ha sido enviada al portapapeles.", "Información");
  } else {
    controls::MSGINFO("Graph image on clipboard.", "Info");
  }
  return true;
}

bool TGraph::Save2Bmp(const std::string& cFile) {
  const kit::OwnedBitmap hBmp = Image();
  const bool written = hBmp && WriteBitmapFile(hBmp, cFile);
  std::error_code error;
  // The error_code overload keeps a failing file check from throwing; the answer is then false.
  return written && std::filesystem::exists(cFile, error);
}

// The result is 0 on each path, so it says nothing about success; Imprimir finds out by opening
// the file.
int TGraph::Metafile(bool lBorder) {
  if (!hWnd) return 0;
  const kit::TRect client = GetCliRect();
  const GraphScreen screen;
  // Metafile frames are measured in hundredths of a millimetre. On a screen 520 mm and 1920 pixels
  // wide, 480 pixels are 130 mm, or 13000 units.
  const ChartRect frame =
      PixelsToMetafileFrame({0, 0, client.nHeight(), client.nWidth()}, screen.horzSize,
                            screen.horzRes, screen.vertSize, screen.vertRes);
  HDC hMeta = CREATEENHMETAFILEEX(nullptr, cMetaFile, kGraphMetafileDescription, frame);
  if (!hMeta) return 0;
  // PaintOn reads the live look, so the changes for the metafile are made there and undone before
  // the window paints again.
  const ChartLook kept = look;
  look.nClr = 16777215;
  look.lPintaBorde = lBorder;
  PaintOn(hMeta, {0, 0, client.nHeight(), client.nWidth()});
  look = kept;
  HENHMETAFILE hEMF = CloseEnhMetaFile(hMeta);
  // For a metafile on disk this frees the handle and leaves the file in place.
  if (hEMF) DeleteEnhMetaFile(hEMF);
  return 0;
}

void TGraph::Print(printing::TPrinter& oPrinter, int nTop, int nLeft, int nHeight, int nWidth,
                   double nScale) {
  if (!oPrinter.hDCOut) return;
  // The fonts made again for the printer: same faces, heights times the scale.
  std::array<std::shared_ptr<kit::TFont>, 9> printerFonts;
  ChartFonts fonts{};
  for (size_t i = 0; i < aFont.size(); ++i) {
    kit::FontSpec spec = aFont[i] ? aFont[i]->spec() : FontSpecs()[i];
    // The cast cuts towards zero: -15 at a scale of 1.5 is -22.5 and becomes -22.
    spec.nHeight = static_cast<int>(spec.nHeight * nScale);
    printerFonts[i] = kit::TFont::New(spec);
    fonts[i] = printerFonts[i] ? printerFonts[i]->hFont() : nullptr;
  }
  const int keptLeft = nTLeft, keptRight = nTRight, keptCentre = nTCent;
  nTLeft = 0, nTRight = 1, nTCent = 2;  // the printer's alignments while printing
  // printerFonts must live until this returns, since fonts holds bare handles. The final false
  // leaves the background picture out.
  PaintOn(oPrinter.hDCOut, {nTop, nLeft, nTop + nHeight, nLeft + nWidth}, &fonts, false);
  nTLeft = keptLeft, nTRight = keptRight, nTCent = keptCentre;
}

std::optional<ChartRect> TGraph::Imprimir() {
  if (!hWnd) return std::nullopt;
  SetFocus();
  std::error_code error;
  // Removes the previous file first; if Metafile then fails, opening finds nothing and an old
  // chart is not printed.
  std::filesystem::remove(cMetaFile, error);
  Metafile(false);
  HENHMETAFILE hEMF = GetEnhMetaFileA(cMetaFile.c_str());
  if (!hEMF) return std::nullopt;
  printing::PrinterOptions options;
  options.cDocument = "prueba";
  printing::TPrinter printer(options);
  std::optional<ChartRect> played;
  if (printer.hDCOut) {
    const kit::TRect client = GetCliRect();
    printer.StartPage();
    const ChartRect at = CentredPlayRect(client.nWidth(), client.nHeight(), printer.nHorzRes(),
                                         printer.nVertRes(), NWCM2PIX(printer, kGraphPrintMarginCm),
                                         NHCM2PIX(printer, kGraphPrintMarginCm));
    if (PLAYENHMETAFILEEX(printer.hDCOut, hEMF, at)) played = at;
    printer.EndPage();
  }
  DeleteEnhMetaFile(hEMF);
  printer.End();
  return played;
}

}  // namespace tools

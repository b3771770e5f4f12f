// The HTML printer: every drawing becomes a recorded row of its export.
#include "printing/web_printer.h"

#include <cstdlib>
#include <utility>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "menus/button_images.h"
#include "xbase/area_guard.h"
#include "xbase/text_functions.h"

namespace printing {
namespace {

// The picture's width and height in pixels ({0, 0} when it cannot be read).
std::pair<int, int> WebPrinterImageSize(const std::string& cFile) {
  const kit::OwnedBitmap bitmap(menus::LOADIMAGE2(cFile));
  if (!bitmap) return {0, 0};
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, std::abs(info.bmHeight)};
}

}  // namespace

// When the export cannot be opened, the printer is ended at once and the export gets no link back
// to it; callers find out through Ok().
TQZWebPr::TQZWebPr(const std::string& cDocument, bool lDocumentBased)
    : TPrinter({.cDocument = cDocument}) {
  xb::AreaGuard selected;
  oQZWeb = std::make_unique<TQZWeb>(cDocument, false, lDocumentBased);
  oQZWeb->nTipo = 2;
  if (!oQZWeb->Ok()) {
    TPrinter::End();
    return;
  }
  oQZWeb->oDevice = this;
  oQZWeb->oPrinter = this;
}

// End can therefore run a second time, after an explicit End or after the constructor gave up.
// Called from a destructor, it is this class's version that runs.
TQZWebPr::~TQZWebPr() { End(); }

void TQZWebPr::End() {
  if (oQZWeb) oQZWeb->End();
  TPrinter::End();
}

// No device page is started: a page is only a number, which the export needs before the page's
// rows are added.
void TQZWebPr::StartPage() {
  ++nPage;
  oQZWeb->nPage = nPage;
}

// Scales device pixels to millimetres by the page's own proportions: row 600 on a page of 3000
// pixels and 300 mm gives 60. A device without a resolution gives 0 and avoids the division by
// zero.
double TQZWebPr::RowMm(double nRow) const {
  return nVertRes() > 0 ? nRow * nVertSize() / nVertRes() : 0;
}

double TQZWebPr::ColMm(double nCol) const {
  return nHorzRes() > 0 ? nCol * nHorzSize() / nHorzRes() : 0;
}

// Width and background mode have no effect here. A missing font, colour or padding becomes the
// printer's font, black or nPad.
void TQZWebPr::Say(int nRow, int nCol, const std::string& cText, HFONT hFont,
                   std::optional<int> /*nWidth*/, std::optional<COLORREF> nClrText, int /*nBkMode*/,
                   std::optional<int> nPadding) {
  if (!hDC || !oQZWeb->Ok()) return;
  HFONT font = hFont ? hFont : SetFont();
  QZTextOut(nRow, nCol, cText, font, nClrText.value_or(0), nPadding.value_or(nPad));
}

void TQZWebPr::QZTextOut(int nRow, int nCol, const std::string& cText, HFONT hFont, uint32_t nColor,
                         int nPadding) {
  const WebFont& font = oQZWeb->Select2Font(hFont, nColor);
  WebRow row;
  row.nType = WebData::Text;
  // Trimmed before it is measured, so blanks around the text do not shift right-aligned or centred
  // text.
  row.cData = xb::AllTrim(cText);
  SIZE size{};
  {
    // The font is selected just for the measurement; the scope puts the DC's earlier font back.
    const kit::SelectedObject font(hDC, hFont);
    GetTextExtentPoint32A(hDC, row.cData.c_str(), static_cast<int>(row.cData.size()), &size);
  }
  double col = nCol;
  row.cAdjust = "L";
  // Moves the column from the anchor to the left edge of the text. For column 1000 and a text 200
  // pixels wide, right alignment gives 800 and centring gives 900; other values keep 1000.
  if (nPadding == 1) {
    row.cAdjust = "R";
    col -= size.cx;
  } else if (nPadding == 2) {
    row.cAdjust = "C";
    col -= size.cx / 2.0;
  }
  row.nRow = row.nTop = RowMm(nRow);
  row.nCol = row.nLeft = ColMm(col);
  row.nFont = font.nNumber;
  row.nColor = nColor;
  oQZWeb->AddRow(row);
}

// Common path of lines and boxes, which differ only in the type of their row.
void TQZWebPr::RecordShape(WebData nType, int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  if (!hDC || !oQZWeb->Ok()) return;
  // Zeroed, so a call without a pen records a solid black line of width 0.
  LOGPEN pen{};
  if (hPen) GetObjectA(hPen, sizeof pen, &pen);
  WebRow row;
  row.nType = nType;
  row.nRow = row.nTop = RowMm(nTop);
  row.nCol = row.nLeft = ColMm(nLeft);
  row.nBottom = RowMm(nBottom);
  row.nRight = ColMm(nRight);
  row.nColor = pen.lopnColor;
  const int pixels_per_inch = nLogPixelY();
  // Turns the pen's pixels into points, dropping the fraction: at 144 pixels per inch a point is 2
  // pixels, so a pen of 5 pixels gives 2.
  row.nGrosor =
      pixels_per_inch > 0 ? static_cast<int>(pen.lopnWidth.x / (pixels_per_inch / 72.0)) : 0;
  row.nEstilo = static_cast<int>(pen.lopnStyle);
  oQZWeb->AddRow(row);
}

void TQZWebPr::QZLine(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  RecordShape(WebData::Line, nTop, nLeft, nBottom, nRight, hPen);
}

void TQZWebPr::QZRectangle(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  RecordShape(WebData::Box, nTop, nLeft, nBottom, nRight, hPen);
}

void TQZWebPr::Line(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  QZLine(nTop, nLeft, nBottom, nRight, hPen);
}

int TQZWebPr::Box(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  QZRectangle(nTop, nLeft, nBottom, nRight, hPen);
  return 0;
}

void TQZWebPr::SayBitmap(int nRow, int nCol, const std::string& cFile, int nSizeX, int nSizeY) {
  QZDibDraw(nRow, nCol, cFile, nSizeX, nSizeY);
}

void TQZWebPr::QZDibDraw(int nRow, int nCol, const std::string& cFile, int nSizeX, int nSizeY) {
  if (!hDC || !oQZWeb->Ok()) return;
  const std::string name = oQZWeb->AddImage(cFile);
  if (name.empty()) return;  // an image that cannot be copied would show as a broken picture
  WebRow row;
  row.nType = WebData::Image;
  row.cData = name;
  row.nRow = row.nTop = RowMm(nRow);
  row.nCol = row.nLeft = ColMm(nCol);
  if (nSizeX == 0 || nSizeY == 0) {
    // The printer draws a size of 0 as the picture's own pixels: the page shows it so too.
    const auto [width, height] = WebPrinterImageSize(cFile);
    // Each side is replaced separately, so a size given for one side is kept and the picture's
    // proportions may change.
    if (nSizeX == 0) nSizeX = width;
    if (nSizeY == 0) nSizeY = height;
  }
  row.nHeight = RowMm(nSizeY);
  row.nWidth = ColMm(nSizeX);
  oQZWeb->AddRow(row);
}

// The caller owns the printer. One whose export failed is destroyed here, so a non-null result was
// usable when it was returned.
std::unique_ptr<TQZWebPr> HtmlReportPrinter(const std::string& cTitle, bool lDocumentBased) {
  auto printer = std::make_unique<TQZWebPr>(cTitle, lDocumentBased);
  if (!printer->Ok()) return nullptr;
  return printer;
}

void FinishHtmlReport(TQZWebPr& oPrinter, bool lNarrow) { oPrinter.Preview(lNarrow); }

}  // namespace printing

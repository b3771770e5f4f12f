// The printer object's shapes and pixels on the page's surface.
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "printing/printer.h"

namespace printing {

// Rows come before columns in this signature, while GDI takes x before y, so the two change places
// on the way.
void TPrinter::SetPos(int nRow, int nCol) {
  if (hDCOut) MoveToEx(hDCOut, nCol, nRow, nullptr);
}

void TPrinter::RoundBox(int nLeft, int nTop, int nRight, int nBottom, int nEllipseWidth,
                        int nEllipseHeight, HPEN hPen, std::optional<COLORREF> nClrFill) {
  if (!hDCOut) return;
  // A black pen is made only when the caller gives none. The owned pen and brush stand before the
  // selections because C++ destroys locals in reverse order: the selections go first, and a GDI
  // object must not be deleted while it is selected.
  const kit::OwnedPen black(hPen ? nullptr : CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  const kit::OwnedBrush fill(nClrFill ? CreateSolidBrush(*nClrFill) : nullptr);
  const kit::SelectedObject pen(hDCOut, hPen ? hPen : black.get());
  const kit::SelectedObject brush(hDCOut, fill.get());
  RoundRect(hDCOut, nLeft, nTop, nRight, nBottom, nEllipseWidth, nEllipseHeight);
}

void TPrinter::FillRect(const std::array<int, 4>& aRect, HBRUSH hBrush) {
  if (!hDCOut) return;
  // aRect holds top, left, bottom, right. In pixels {10, 20, 60, 120} fills x 20 to 119 and y 10
  // to 59, as GDI leaves out the right and bottom edges.
  const RECT rect{aRect[1], aRect[0], aRect[3], aRect[2]};
  ::FillRect(hDCOut, &rect, hBrush);
}

void TPrinter::Arc(int nTop, int nLeft, int nBottom, int nRight, int nRowStart, int nColStart,
                   int nRowEnd, int nColEnd, HPEN hPen) {
  if (!hDCOut) return;
  const kit::SelectedObject pen(hDCOut, hPen);
  ::Arc(hDCOut, nLeft, nTop, nRight, nBottom, nColStart, nRowStart, nColEnd, nRowEnd);
}

void TPrinter::Chord(int nTop, int nLeft, int nBottom, int nRight, int nRowStart, int nColStart,
                     int nRowEnd, int nColEnd, HPEN hPen) {
  if (!hDCOut) return;
  const kit::SelectedObject pen(hDCOut, hPen);
  ::Chord(hDCOut, nLeft, nTop, nRight, nBottom, nColStart, nRowStart, nColEnd, nRowEnd);
}

void TPrinter::Ellipse(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  if (!hDCOut) return;
  const kit::SelectedObject pen(hDCOut, hPen);
  ::Ellipse(hDCOut, nLeft, nTop, nRight, nBottom);
}

// Unlike Arc and Chord, this takes left before top and x before y, so the arguments pass on in
// GDI's own order.
void TPrinter::Pie(int nLeft, int nTop, int nRight, int nBottom, int nXStart, int nYStart,
                   int nXEnd, int nYEnd, HPEN hPen) {
  if (!hDCOut) return;
  const kit::SelectedObject pen(hDCOut, hPen);
  ::Pie(hDCOut, nLeft, nTop, nRight, nBottom, nXStart, nYStart, nXEnd, nYEnd);
}

COLORREF TPrinter::GetPixel(int nRow, int nCol, COLORREF nColor) {
  return hDCOut ? ::SetPixel(hDCOut, nCol, nRow, nColor) : CLR_INVALID;
}

// CLR_INVALID is also GDI's own answer when a pixel cannot be set, so a caller tests one value for
// both cases.
COLORREF TPrinter::SetPixel(int nRow, int nCol) {
  return hDCOut ? ::SetPixel(hDCOut, nCol, nRow, RGB(0, 0, 0)) : CLR_INVALID;
}

}  // namespace printing

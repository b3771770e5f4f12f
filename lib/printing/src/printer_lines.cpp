// The printer object's lines and boxes in the caller's pen.
#include "kit/dc_scopes.h"
#include "printing/printer.h"

namespace printing {

void TPrinter::Line(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  if (!hDCOut) return;
  // The pen is selected only for this scope and remains the caller's to delete.
  const kit::SelectedObject pen(hDCOut, hPen);
  MoveToEx(hDCOut, nLeft, nTop, nullptr);
  LineTo(hDCOut, nRight, nBottom);
}

// Four joined lines rather than a Rectangle call, which would also fill the inside with the
// current brush. The result is 0 whether or not anything was drawn.
int TPrinter::Box(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  if (!hDCOut) return 0;
  const kit::SelectedObject pen(hDCOut, hPen);
  MoveToEx(hDCOut, nLeft, nTop, nullptr);
  LineTo(hDCOut, nRight, nTop);
  LineTo(hDCOut, nRight, nBottom);
  LineTo(hDCOut, nLeft, nBottom);
  LineTo(hDCOut, nLeft, nTop);
  return 0;
}

}  // namespace printing

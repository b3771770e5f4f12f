// The printer object's units: conversions, positions in centimetres and inches, mapping modes,
// the paper size and the selection's names; and millimetres to a device's pixels and back.
#include <cmath>

#include "printing/documents.h"
#include "printing/printer.h"
#include "printing/selection.h"

namespace printing {

RowCol TPrinter::Cmtr2Pix(double nRow, double nCol) const {
  return CmToPixels(*this, Offset(), nRow, nCol);
}

RowCol TPrinter::Inch2Pix(double nRow, double nCol) const {
  return InchToPixels(*this, Offset(), nRow, nCol);
}

PageRect TPrinter::CmRect2Pix(const PageRect& aRect) const {
  return CmRectToPixels(*this, Offset(), aRect);
}

// A size has no place on the page, so unlike the position conversions it is given no Offset().
PageSize TPrinter::SizeInch2Pix(double nHeight, double nWidth) const {
  return InchSizeToPixels(*this, nHeight, nWidth);
}

RowCol TPrinter::Pix2Mmtr(double nRow, double nCol) const { return PixelsToMm(*this, nRow, nCol); }

RowCol TPrinter::Pix2Inch(double nRow, double nCol) const {
  return PixelsToInch(*this, nRow, nCol);
}

PageSize TPrinter::GetPhySize() const {
  if (!hDC) return {};
  const DevicePoint page = PRNGETSIZE(hDC);
  return PhysicalSizeMm(*this, page.x, page.y);
}

// The pixel position loses its fraction in the casts. nWidth passes through unconverted, so it is
// in pixels although the position is in centimetres. The parameter nPad hides the member of that
// name; left empty, it lets Say fall back on the member.
void TPrinter::CmSay(double nRow, double nCol, const std::string& cText, HFONT hFont,
                     std::optional<int> nWidth, std::optional<COLORREF> nClrText, int nBkMode,
                     std::optional<int> nPad) {
  const RowCol at = Cmtr2Pix(nRow, nCol);
  Say(static_cast<int>(at.nRow), static_cast<int>(at.nCol), cText, hFont, nWidth, nClrText, nBkMode,
      nPad);
}

void TPrinter::InchSay(double nRow, double nCol, const std::string& cText, HFONT hFont,
                       std::optional<int> nWidth, std::optional<COLORREF> nClrText, int nBkMode,
                       std::optional<int> nPad) {
  const RowCol at = Inch2Pix(nRow, nCol);
  Say(static_cast<int>(at.nRow), static_cast<int>(at.nCol), cText, hFont, nWidth, nClrText, nBkMode,
      nPad);
}

// Gives back the mode that was set before, as SetMapMode does; 0 means failure or no device
// context.
int TPrinter::SetMappingMode(int nMode) { return hDC ? SetMapMode(hDC, nMode) : 0; }

int TPrinter::SetPixelMode() { return SetMappingMode(MM_TEXT); }
int TPrinter::SetTwipsMode() { return SetMappingMode(MM_TWIPS); }
int TPrinter::SetLoInchMode() { return SetMappingMode(MM_LOENGLISH); }
int TPrinter::SetHiInchMode() { return SetMappingMode(MM_HIENGLISH); }
int TPrinter::SetLoMetricMode() { return SetMappingMode(MM_LOMETRIC); }
int TPrinter::SetHiMetricMode() { return SetMappingMode(MM_HIMETRIC); }
int TPrinter::SetIsotropicMode() { return SetMappingMode(MM_ISOTROPIC); }
int TPrinter::SetAnisotropicMode() { return SetMappingMode(MM_ANISOTROPIC); }

// Windows heeds the extents only in the isotropic and anisotropic modes, so one of these must be
// set first. In the isotropic mode the window extent must also be set before the viewport extent.
bool TPrinter::SetWindowExt(int nX, int nY) { return hDC && SetWindowExtEx(hDC, nX, nY, nullptr); }

bool TPrinter::SetViewPortExt(int nX, int nY) {
  return hDC && SetViewportExtEx(hDC, nX, nY, nullptr);
}

// Rebuild() has to follow the change of size, not come before it.
void TPrinter::SetSize(int nWidth, int nHeight) {
  PRNSETSIZE(nWidth, nHeight);
  Rebuild();
}

std::string TPrinter::GetDriver() const { return PRNGETDRIVE(); }

std::string TPrinter::GetPort() const { return PRNGETPORT(); }

namespace {

// One axis's value converted in the 0.1 mm mapping mode of hDC.
int PrinterAxisConverted(int nAxis, int nValue, HDC hDC, bool lToDevice) {
  // Axis 1 is horizontal and any other number is vertical. In MM_LOMETRIC y grows upwards, so the
  // vertical value is negated to come out positive in both directions.
  POINT point = nAxis == 1 ? POINT{nValue, 0} : POINT{0, -nValue};
  SetMapMode(hDC, MM_LOMETRIC);
  if (lToDevice) {
    LPtoDP(hDC, &point, 1);
  } else {
    DPtoLP(hDC, &point, 1);
  }
  // The mode is left at MM_TEXT whatever it was before, so a caller that uses another mode must
  // set it again.
  SetMapMode(hDC, MM_TEXT);
  return nAxis == 1 ? point.x : point.y;
}

}  // namespace

// 25.4 mm becomes 254 tenths, which is about 600 pixels on a 600 dpi printer.
int MMPIX(int nAxis, double nMm, HDC hDC) {
  return PrinterAxisConverted(nAxis, static_cast<int>(std::lround(nMm * 10)), hDC, true);
}

int PIXMM(int nAxis, int nPixels, HDC hDC) {
  // A tenth of the pixels, read in tenths of a millimetre, is the millimetres of them all.
  return PrinterAxisConverted(nAxis, nPixels / 10, hDC, false);
}

}  // namespace printing

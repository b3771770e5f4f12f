// The printer object's text: text at a place or in a width with its alignment, the font and the
// text's measures on the printer, and text by character rows and columns.
#include <string>
#include <vector>

#include "kit/dc_scopes.h"
#include "printing/documents.h"
#include "printing/printer.h"

namespace printing {

void TPrinter::Say(int nRow, int nCol, const std::string& cText, HFONT hFont,
                   std::optional<int> nWidth, std::optional<COLORREF> nClrText, int nBkMode,
                   std::optional<int> nAlign) {
  if (!hDC || !hDCOut) return;
  const int align = nAlign.value_or(nPad);
  const kit::SelectedObject font(hDCOut, hFont);
  SetBkMode(hDCOut, nBkMode);
  if (nClrText) SetTextColor(hDCOut, *nClrText);
  const int length = static_cast<int>(cText.size());
  // Measured on the printer itself: a recording surface answers no extents. The advance of
  // each character goes into the record too, else the page plays back (on the printer, in a
  // PDF) with every character at the text's start.
  SIZE size{};
  std::vector<int> advances(cText.size());
  TEXTMETRICA metrics{};
  {
    const kit::SelectedObject measuring(hDC, hFont);
    GetTextExtentExPointA(hDC, cText.c_str(), length, 0, nullptr, advances.data(), &size);
    GetTextMetricsA(hDC, &metrics);
  }
  for (size_t i = advances.size(); i-- > 1;) advances[i] -= advances[i - 1];
  const INT* dx = advances.empty() ? nullptr : advances.data();
  const SayPlacement place = PlaceSay(nCol, size.cx, nWidth, align);
  if (!nWidth) {
    SetTextAlign(hDCOut, TA_LEFT | TA_TOP);
    ExtTextOutA(hDCOut, place.nCol, nRow, 0, nullptr, cText.c_str(), static_cast<UINT>(length), dx);
  } else {
    const RECT clip{nCol, nRow, nCol + *nWidth, nRow + metrics.tmHeight};
    const UINT mode = place.anchor == SayAnchor::kRight    ? TA_RIGHT
                      : place.anchor == SayAnchor::kCentre ? TA_CENTER
                                                           : TA_LEFT;
    SetTextAlign(hDCOut, mode | TA_TOP);
    ExtTextOutA(hDCOut, place.nCol, nRow, ETO_CLIPPED, &clip, cText.c_str(),
                static_cast<UINT>(length), dx);
    SetTextAlign(hDCOut, TA_LEFT | TA_TOP);
  }
}

HFONT TPrinter::SetFont(HFONT hFont) {
  if (hFont) {
    // The caller's font stays the caller's; the one the printer made goes, unless it is the
    // font given back.
    if (made_font_ != hFont) made_font_.reset();
    font_ = hFont;
  } else if (!font_) {
    made_font_.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 FIXED_PITCH | FF_MODERN, "COURIER"));
    font_ = made_font_;
  }
  return font_;
}

int TPrinter::GetTextWidth(const std::string& cText, HFONT hFont) {
  if (!hDC) return 0;
  const kit::SelectedObject font(hDC, SetFont(hFont));
  SIZE size{};
  GetTextExtentPoint32A(hDC, cText.c_str(), static_cast<int>(cText.size()), &size);
  return size.cx;
}

int TPrinter::GetTextHeight(HFONT hFont) {
  LOGFONTA font{};
  GetObjectA(SetFont(hFont), sizeof font, &font);
  return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

void TPrinter::CharSay(int nRow, int nCol, const std::string& cText) {
  const int row = (nRow > 1 ? nRow - 1 : 0) * GetTextHeight();
  const int col = (nCol > 1 ? nCol - 1 : 0) * GetTextWidth("B");
  Say(row, col, cText, SetFont());
}

int TPrinter::CharWidth() {
  const int width = GetTextWidth("B");
  return width > 0 ? nHorzRes() / width : 0;
}

int TPrinter::CharHeight() {
  const int height = GetTextHeight();
  return height > 0 ? nVertRes() / height : 0;
}

}  // namespace printing

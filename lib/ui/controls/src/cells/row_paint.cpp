// The two row painters of the browse and their shared layout.
#include "controls/row_paint.h"

#include <algorithm>

#include "base/program_hooks.h"
#include "controls/browse_bitmaps.h"
#include "controls/browse_links.h"
#include "controls/tcolors.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "window/drawing.h"
#include "window/twindow.h"
#include "xbase/conversions.h"

namespace controls {
namespace {

// Paints one whole browse row, header or data, in one of two looks, and returns the y where the
// row ends. wBrwLineEx is the entry for both: it hands over to wBrwLineExLFF when LLOOK07 is on.
// Each painter selects the font through PaintScope, gets the row's vertical band from BandOf and
// its cells from LayoutColumns, then paints background, content and lines in that order. The font
// must be selected before BandOf measures it. TBrushEx supplies the gradient for the selected row
// of the black look.
constexpr Colour kWhite = 16777215;
constexpr Colour kDisabledText = 12632256;   // grey 192,192,192
// A colour is blue * 65536 + green * 256 + red: 226 * 65536 + 239 * 256 + 241 = 14872561.
constexpr Colour kHeader07 = 14872561;       // RGB 241,239,226
constexpr Colour kHeaderFrame = 10591645;    // RGB 157,157,161
constexpr Colour kDarkHeaderEnd = 16052977;  // RGB 241,242,244
constexpr Colour kDarkFrame = 14013909;      // RGB 213,213,213
constexpr Colour kDarkCellLine = 15592941;   // RGB 237,237,237
constexpr Colour kGrid07 = 14474460;         // RGB 220,220,220
constexpr Colour kDarkSelPen = 12698049;     // RGB 193,193,193
constexpr Colour kDarkSelEnd = 12369084;     // RGB 188,188,188
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The index counts from 0, while nColAct and nPressed count from 1, hence the + 1 where they are
// compared. The right edge is the cell's last pixel, so rectangles made from it use right + 1.
struct CellBox {
  size_t index = 0;  // into the row's values
  int left = 0;
  int right = 0;
};

// Columns from nColPos: each starts one pixel right of the previous one's right edge; the last
// value's column reaches the client's right edge; a column starting past it ends the row.
std::vector<CellBox> LayoutColumns(size_t nValues, const std::vector<int>& aColSizes, int nColPos,
                                   int nWidth) {
  std::vector<CellBox> boxes;
  int left = 0;
  // Widths 50, 60 and 40 in a client width of 200 give 0 to 49, 50 to 109 and 110 to 200: the last
  // column is stretched. A nColPos below 1 counts as 1.
  for (size_t i = static_cast<size_t>(std::max(nColPos, 1)) - 1; i < nValues; ++i) {
    if (left > nWidth) break;
    // A value without a size gets width 0, so unless it is the last its box ends before it starts
    // and the next column begins at the same left.
    const int width = i < aColSizes.size() ? aColSizes[i] : 0;
    int right = std::min(left + width - 1, nWidth);
    if (i + 1 == nValues) right = nWidth;
    boxes.push_back({i, left, right});
    left = right + 1;
  }
  return boxes;
}

// Selects the font for the painter's lifetime and takes a DC when none was given.
class PaintScope {
 public:
  PaintScope(HWND hWnd, HDC hDC, HFONT hFont)
      : dc_(hWnd, hDC), font_(dc_.hdc(), hFont), oldMode_(SetBkMode(dc_.hdc(), TRANSPARENT)) {}
  ~PaintScope() { SetBkMode(dc_.hdc(), oldMode_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC hDC() const { return dc_.hdc(); }

 private:
  // The order of these members matters: the DC must exist before the font is selected into it, and
  // the font is put back before the DC is released, as members are destroyed in reverse.
  const kit::WindowDC dc_;
  const kit::SelectedObject font_;
  int oldMode_;
};

int ClientWidth(const RowPaintArgs& args, const RowPaintContext& context) {
  // A width given in the context saves asking the window for each row.
  if (context.nClientWidth > 0) return context.nClientWidth;
  RECT rc{};
  GetClientRect(args.hWnd, &rc);
  return rc.right;
}

void Fill(HDC hDC, const RECT& rect, Colour colour) { window::FillRectOpaque(hDC, rect, colour); }

void Frame(HDC hDC, const RECT& rect, Colour colour) {
  // FrameRect draws its one-pixel border inside the rectangle, so the lines lie at right - 1 and
  // bottom - 1.
  const kit::OwnedBrush brush(CreateSolidBrush(colour));
  FrameRect(hDC, &rect, brush);
}

// The line is a fill one pixel high; x2 itself is not painted.
void HLine(HDC hDC, int x1, int x2, int y, Colour colour) {
  Fill(hDC, RECT{x1, y, x2, y + 1}, colour);
}
void VLine(HDC hDC, int x, int y1, int y2, Colour colour) {
  Fill(hDC, RECT{x, y1, x + 1, y2}, colour);
}

bool RightAligned(const RowPaintArgs& args, size_t index) {
  // Columns beyond the end of aJustify are left aligned.
  return index < args.aJustify.size() && args.aJustify[index];
}

// A cell's content: its bitmap, or its text in the rectangle of its alignment (the pressed
// header column takes the other alignment's rectangle).
void PaintContent(const RowPaintArgs& args, HDC hDC, const CellBox& box, int top, int bottom,
                  Colour textColour) {
  const xb::Value& value = args.aValues[box.index];
  const RECT cell{box.left, top, box.right, bottom};
  if (IsBitmapDescriptor(value)) {
    DrawBitmapCell(hDC, value, cell);
    return;
  }
  const bool right = RightAligned(args, box.index);
  const bool pressed = args.nRow == 0 && args.nPressed == static_cast<int>(box.index) + 1;
  // Pressing a header swaps the two rectangles, which moves its text by one pixel. For a box from
  // 50 to 109, left-aligned text starts at 52 and moves to 53 when pressed; right-aligned text
  // ends at 108 and moves to 107.
  const bool shifted = right != pressed;
  RECT text = shifted ? RECT{box.left + 3, top + 1, box.right - 1, bottom + 1}
                      : RECT{box.left + 2, top, box.right - 2, bottom};
  UINT format = kTextFormat;
  if (args.nRow == 0) format |= DT_WORD_ELLIPSIS;
  if (right) format |= DT_RIGHT;
  SetTextColor(hDC, textColour);
  const std::string cText = CellText(value);
  DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &text, format);
}

struct RowBand {
  int top = 0;
  int bottom = 0;
  int height = 0;
};

// Without a header the data rows move up by one: with a height of 18, row 2 covers 18 to 36
// instead of 36 to 54. Row 0 then has an empty band, which makes the painters skip it, but it
// still reports the height of 18.
RowBand BandOf(const RowPaintArgs& args, const RowPaintContext& context, HDC hDC) {
  const int nHLine = args.lTree ? 0 : args.nHLine;
  // A null font here means the one PaintScope has selected. A tree adds no line space, whatever
  // nHLine says.
  const int h = RowHeight(hDC, nullptr, nHLine);
  const int offset = context.lNoHead ? 1 : 0;
  RowBand band{h * (args.nRow - offset), h * (args.nRow + 1 - offset), h};
  if (args.nRow == 0 && context.lNoHead) band = RowBand{0, 0, h};
  return band;
}

// The fixed header: laid from the first column, whatever the scroll position, with its headers.
RowPaintArgs FixedHeaderArgs(const RowPaintArgs& args, const RowPaintContext& context) {
  // A copy is changed, so the caller's arguments keep their scroll position and values.
  RowPaintArgs fixed = args;
  fixed.nColPos = 1;
  fixed.aValues.assign(context.aHeaders.begin(), context.aHeaders.end());
  return fixed;
}

}  // namespace

std::string CellText(const xb::Value& value) {
  // Values with no plain text form show as an empty cell instead of being converted.
  if (value.IsNil() || value.IsArray() || value.IsBlock() || value.IsObject()) return {};
  return xb::CValToChar(value);
}

int RowHeight(HDC hDC, HFONT hFont, int nHLine) {
  const kit::SelectedObject font(hDC, hFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(hDC, &tm);
  return tm.tmHeight + 1 + nHLine;
}

int wBrwLineEx(const RowPaintArgs& args, const RowPaintContext& context, int* nAlturaLinea) {
  // This comes before any DC is taken, and the other painter runs bSkipColor itself, so that it is
  // called once per row.
  if (base::LLOOK07()) return wBrwLineExLFF(args, context, nAlturaLinea);
  PaintScope scope(args.hWnd, args.hDC, args.hFont);
  const HDC hDC = scope.hDC();
  const RowBand band = BandOf(args, context, hDC);
  // Set even when the band is empty, so a caller can learn the row height from a hidden header.
  if (nAlturaLinea != nullptr) *nAlturaLinea = band.height;
  const int width = ClientWidth(args, context);
  if (band.bottom > band.top) {
    const auto boxes = LayoutColumns(args.aValues.size(), args.aColSizes, args.nColPos, width);
    const bool cellOnly = context.lCellStyle && context.lDrawingSel;
    // The last box ends on pixel width, so the fill must run to width + 1 to cover it.
    if (!cellOnly) Fill(hDC, RECT{0, band.top, width + 1, band.bottom}, args.nClrPane);
    const Colour line = args.nClrLine.value_or(GetSysColor(COLOR_BTNSHADOW));
    for (const CellBox& box : boxes) {
      RECT cell{box.left, band.top, box.right + 1, band.bottom};
      if (cellOnly) {
        // A cell-style selection repaints the active cell alone: the other cells keep what the
        // row's own painting put there (their text is not written over in the focus colour).
        if (static_cast<int>(box.index) + 1 != args.nColAct) continue;
        Fill(hDC, cell, args.nClrPane);
      }
      PaintContent(args, hDC, box, band.top, band.bottom, args.nClrText);
      if (args.lTree) continue;
      if (args.nRow == 0) {
        const bool pressed = args.nPressed == static_cast<int>(box.index) + 1;
        DrawEdge(hDC, &cell, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      } else if (args.nLineStyle == 4 || args.nLineStyle == 5) {
        // One line between two cells: a cell's left line is its left neighbour's right one (the
        // first column's falls on the window's border), as its top line is the bottom line of
        // the row above.
        const RECT grid{box.left - 1, band.top, box.right + 1, band.bottom + 1};
        HBRUSH dotted = context.hBrushDotted;
        if (args.nLineStyle == 5) {
          Frame(hDC, grid, line);
        } else if (dotted != nullptr) {
          window::FRAMEDOTEX(hDC, grid.top, grid.left, grid.bottom, grid.right, dotted);
        } else {
          Frame(hDC, grid, 0);
        }
      }
    }
  }
  // Called last and also when nothing was painted, so that a caller stepping its colours by row
  // stays in step.
  if (args.bSkipColor) args.bSkipColor();
  return band.bottom;
}

int wBrwLineExLFF(const RowPaintArgs& given, const RowPaintContext& context, int* nAlturaLinea) {
  const bool fixedHeader = given.nRow == 0 && context.lFixHeader;
  // From here on only args is used, which for a fixed header holds the replaced values and first
  // column.
  const RowPaintArgs args = fixedHeader ? FixedHeaderArgs(given, context) : given;
  PaintScope scope(args.hWnd, args.hDC, args.hFont);
  const HDC hDC = scope.hDC();
  const RowBand band = BandOf(args, context, hDC);
  if (nAlturaLinea != nullptr) *nAlturaLinea = band.height;
  const int width = ClientWidth(args, context);
  const bool header = args.nRow == 0;
  const bool dark = window::LBLACKLOOK();
  Colour text = context.lActive ? args.nClrText : kDisabledText;
  // Selection is recognised by the pane colour alone: the caller must pass one of the two focus
  // colours as nClrPane for the row to be painted as selected.
  const bool selected = !header && (args.nClrPane == context.nClrBackFocus ||
                                    args.nClrPane == context.nClrBackFocusNoFocused);
  // Without colour blocks the given pane colour is ignored and unselected rows are white.
  Colour back = context.lColorBlocks ? args.nClrPane : kWhite;
  if (selected) {
    // No colour scheme counts as a scheme not by product: the given pane colour.
    const auto scheme = OCOLOR();
    if (scheme && scheme->lPorProducto) {
      back = args.lFocused ? scheme->nClrTPane2() : scheme->nClrTPane1();
    } else {
      back = args.nClrPane;
    }
  }
  // Placed after the choices above because the header's colour overrides them all.
  if (header) back = kHeader07;
  const bool cellSel = context.lCellStyle && context.lDrawingSel;
  if (band.bottom > band.top) {
    const auto boxes = LayoutColumns(args.aValues.size(), args.aColSizes, args.nColPos, width);
    if (dark && selected) {
      Fill(hDC, RECT{0, band.top, width + 1, band.bottom}, kWhite);
      RECT bar{0, band.top, width + 1, band.bottom};
      if (cellSel) {
        for (const CellBox& box : boxes) {
          if (static_cast<int>(box.index) + 1 == args.nColAct) {
            bar = RECT{box.left, band.top, box.right + 1, band.bottom};
          }
        }
      }
      // The gradient is as large as the bar, so the pattern does not repeat within it. It is
      // declared before the object that selects its brush, so the brush leaves the DC before it is
      // deleted.
      TBrushEx gradient(bar.right - bar.left, band.height, kWhite, kDarkSelEnd);
      const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, kDarkSelPen));
      const kit::SelectedObject selectedPen(hDC, pen);
      const kit::SelectedObject selectedBrush(hDC, gradient.hBrush());
      // A pattern brush tiles from the brush origin, by default the DC's corner. Moving it to the
      // bar's corner makes the gradient start there; otherwise a bar further down or right would
      // show it shifted or split.
      SetBrushOrgEx(hDC, bar.left, bar.top, nullptr);
      RoundRect(hDC, bar.left, bar.top, bar.right, bar.bottom, 1, 1);
      text = context.nClrBrowseText;
    }
    for (const CellBox& box : boxes) {
      Colour cellText = text;
      Colour cellBack = back;
      if (cellSel && !header) {
        // In cell style only the active cell takes the focus colours; the rest of the row looks
        // unselected.
        const bool active = static_cast<int>(box.index) + 1 == args.nColAct;
        cellText = active ? context.nClrForeFocus : context.nClrBrowseText;
        cellBack = active ? context.nClrBackFocus : kWhite;
      }
      // With lines, the first pixel row is left to the line shared with the row above.
      const RECT cell = args.nLineStyle == 0
                            ? RECT{box.left, band.top, box.right + 1, band.bottom}
                            : RECT{box.left, band.top + 1, box.right + 1, band.bottom};
      // A selected row of the black look gets no fill here outside cell style, as that would cover
      // the gradient bar already painted.
      if (header && dark) {
        window::VERTICALGRADIENT(hDC, kit::TRect{cell.top - 1, cell.left, cell.bottom, cell.right},
                                 kWhite, kDarkHeaderEnd);
        HLine(hDC, cell.left, cell.right, cell.bottom - 1, kDarkFrame);
      } else if (!(dark && selected && !cellSel)) {
        Fill(hDC, cell, cellBack);
      }
      PaintContent(args, hDC, box, band.top, band.bottom, cellText);
      // Trees and styles of 0 or less have no lines between cells.
      if (args.lTree || args.nLineStyle <= 0) continue;
      // One line between two cells: the left one is the left neighbour's right line.
      const RECT frame{box.left - 1, band.top, box.right + 1, band.bottom + 1};
      if (header) {
        Frame(hDC, frame, dark ? kDarkFrame : kHeaderFrame);
      } else if (dark) {
        // Data rows of the black look have only a vertical line at each cell's left, with none
        // between rows.
        VLine(hDC, box.left, band.top, band.bottom, kDarkCellLine);
      } else if (!BrowseLinked<DesktopTabsLink>().FastPaint() || context.hBrushDotted == nullptr) {
        // Dots need both FastPaint and a dotted brush in the context; lacking either, the frame is
        // solid.
        Frame(hDC, frame, kGrid07);
      } else {
        window::FRAMEDOTEX(hDC, frame.top, frame.left, frame.bottom, frame.right,
                           context.hBrushDotted);
      }
    }
    // A header without cell lines and without line space still gets one line along its top.
    if (header && args.nLineStyle == 0 && args.nHLine == 0)
      HLine(hDC, 0, width + 1, band.top, kHeaderFrame);
  }
  if (args.bSkipColor) args.bSkipColor();
  return band.bottom;
}

TBrushEx::TBrushEx(int nWidth, int nHeight, Colour nColour1, std::optional<Colour> nColour2,
                   bool lVertical) {
  const kit::WindowDC screen(nullptr);
  // A size of zero or less becomes 1, since a bitmap needs at least one pixel each way. If the
  // bitmap cannot be made, no brush is made either.
  hBitmap_.reset(CreateCompatibleBitmap(screen.hdc(), std::max(nWidth, 1), std::max(nHeight, 1)));
  if (hBitmap_) {
    {
      // The inner block ends the memory DC, which frees the bitmap from it before the brush is
      // created.
      const kit::MemoryDC mem(screen.hdc(), hBitmap_);
      HDC hMem = mem.hdc();
      // Without a second colour the gradient runs from the first colour to itself, which gives a
      // plain brush.
      const Colour to = nColour2.value_or(nColour1);
      if (lVertical) {
        Fill(hMem, RECT{0, 0, nWidth, nHeight}, nColour1);
        window::VERTICALGRADIENT(hMem, kit::TRect{-1, 0, nHeight, nWidth}, nColour1, to);
      } else {
        window::HGRADIENTFILL(hMem, kit::TRect{0, 0, nHeight + 2, nWidth}, nColour1, to, 60);
      }
    }
    hBrush_.reset(CreatePatternBrush(hBitmap_));
  }
}

void TBrushEx::End() {
  // The brush goes before the bitmap it was made from. A DC must no longer hold the brush at this
  // point, as GDI does not delete a selected object.
  hBrush_.reset();
  hBitmap_.reset();
}

}  // namespace controls

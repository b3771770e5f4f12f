// The browse's row painters: one row of cells (row 0 is the header) painted on a device context.
// The classic painter fills the row with its pane colour and frames each cell in the grid style;
// the 2007-look painter (chosen whenever the program's LLOOK07() hook answers true) paints white
// rows, a fixed header colour, light grid lines, selected rows in the colour scheme's pane
// colours and, in the dark look, a rounded gradient bar for the selection.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/colour.h"
#include "kit/gdi_object.h"
#include "xbase/value.h"

namespace controls {

static_assert(std::is_same_v<Colour, COLORREF>, "a Colour is a COLORREF");

// What the browse tells the painters besides the row's own arguments.
struct RowPaintContext {
  bool lNoHead = false;
  bool lCellStyle = false;
  bool lDrawingSel = false;   // the selected row is being painted in cell style
  bool lColorBlocks = false;  // 2007 look: rows in their pattern colours instead of white
  bool lFixHeader = false;    // the header ignores the horizontal scroll position
  bool lActive = true;        // the control is enabled
  Colour nClrForeFocus = 16777215, nClrBackFocus = 0, nClrBackFocusNoFocused = 8421504;
  Colour nClrBrowseText = 0;  // the browse's own text colour
  HBRUSH hBrushDotted = nullptr;
  std::vector<std::string> aHeaders;  // for the fixed header
  int nClientWidth = 0;               // 0: the window's client width
};

// The row painters' arguments, in their order.
struct RowPaintArgs {
  HWND hWnd = nullptr;
  HDC hDC = nullptr;
  int nRow = 0;
  std::vector<xb::Value> aValues;
  std::vector<int> aColSizes;
  int nColPos = 1;
  Colour nClrText = 0, nClrPane = 16777215;
  HFONT hFont = nullptr;
  bool lTree = false;
  std::vector<bool> aJustify;  // true: right-aligned
  int nPressed = 0;            // the header column drawn pressed (0: none)
  int nLineStyle = 5;
  int nColAct = 1;
  bool lFocused = false;
  int nHLine = 5;
  std::optional<Colour> nClrLine;
  std::function<void()> bSkipColor;
};

// The row height for a font: text height + 1 + nHLine.
int RowHeight(HDC hDC, HFONT hFont, int nHLine);

// The classic painter; in the 2007 look it hands the call to wBrwLineExLFF. Answers the bottom y
// of the row.
int wBrwLineEx(const RowPaintArgs& args, const RowPaintContext& context,
               int* nAlturaLinea = nullptr);
// The 2007-look painter; answers the bottom y of the row.
int wBrwLineExLFF(const RowPaintArgs& args, const RowPaintContext& context,
                  int* nAlturaLinea = nullptr);

// A pattern brush of a gradient bitmap (vertical: top to bottom).
class TBrushEx {
 public:
  TBrushEx(int nWidth, int nHeight, Colour nColour1, std::optional<Colour> nColour2 = {},
           bool lVertical = true);
  HBRUSH hBrush() const { return hBrush_; }
  HBITMAP hBitmap() const { return hBitmap_; }
  void End();

 private:
  // The brush first: it goes before the bitmap it was made from.
  kit::OwnedBitmap hBitmap_;
  kit::OwnedBrush hBrush_;
};

// The text of a cell value as the painters show it.
std::string CellText(const xb::Value& value);

}  // namespace controls

// TCColumn: one column of a column browse: its heading and footing, the closure that gives the
// cell's value for the current row, its picture, width, alignment, colours, order tag and the
// editing hooks the browse's in-place editor uses. A column holds no window; the browse paints it.
// A saved object (TCCOLUMN): its texts, width, alignment and edit flag are saved, its closures
// are not (a column read back shows no data until the program gives it its closures).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/font.h"
#include "window/saved_object.h"
#include "xbase/value.h"

namespace stock {

class TCColumn;

// Cell alignment.
enum ColumnAlign : int { kColumnLeft = 0, kColumnRight = 1, kColumnCenter = 2 };

// The arguments of TCColumn::New, with their defaults.
struct ColumnArgs {
  std::string cHeading;
  std::function<xb::Value()> bData;
  std::string cPicture;
  std::function<COLORREF()> bClrFore, bClrBack;
  std::optional<int> nAlign;  // unset: right for numbers, left for everything else
  int nWidth = 0;             // pixels; 0: the browse measures the heading and the data
  bool lBitmap = false;       // the data gives a bitmap descriptor, painted as a picture
  bool lEdit = false;
  std::string cMsg;
  std::function<bool()> bValid;
  std::string cError;
  std::string cOrder;  // the index tag the column orders by
};

class TCColumn : public window::SavedObject {
 public:
  static std::shared_ptr<TCColumn> New(const ColumnArgs& args = {});
  std::string ClassName() const override { return "TCCOLUMN"; }
  // Class-wide: the persisted properties.
  static const std::vector<std::string> aProperties;

  // The cell's value for the current row (NIL without bData).
  xb::Value Value() const;
  // The cell as text: the value through the column's picture (bPicture, else cPicture).
  std::string Text() const;
  // The alignment to paint with: nAlign when set, else right for a number, left otherwise.
  int Align() const;
  // The cell colours; unset when the column has no closure for them.
  std::optional<COLORREF> ClrFore() const;
  std::optional<COLORREF> ClrBack() const;
  // The colours of the cell at (row, column): the closures given (row, column) when set, else
  // the plain ones.
  std::optional<COLORREF> ClrForeAt(int nRow, int nCol) const;
  std::optional<COLORREF> ClrBackAt(int nRow, int nCol) const;
  // Stores a value through bAssign; false when the column cannot assign.
  bool Assign(const xb::Value& value) const;

  std::string cHeading, cFooting, cPicture, cMsg, cError, cOrder;
  std::function<xb::Value()> bData;
  std::function<std::string()> bPicture;  // a picture for the current row, else cPicture
  std::function<COLORREF()> bClrFore, bClrBack;
  std::function<COLORREF(int, int)> bClrForeCell, bClrBackCell;  // (row, column)
  // The other half of the data closure: assigns the cell's value for the current row.
  std::function<void(const xb::Value&)> bAssign;
  std::string cData;  // the data as text ("ALIAS->FIELD"), for the designer
  std::function<void(int, int, WPARAM)> bLDblClick;
  std::optional<int> nAlign;
  int nWidth = 0;
  bool lBitmap = false, lEdit = false, lNoLite = false, lFixLite = false;
  std::shared_ptr<kit::TFont> oDataFont, oHeadFont, oFootFont;
  // The in-place editor's hooks.
  std::function<bool()> bWhen, bValid;
  std::function<xb::Value(int, const xb::Value&, void*)> bChange;  // lookup (key, value, editor)
  std::function<void(void*)> bPostGet;                             // the editor before it shows
  std::function<bool()> bPrevEdit;
  std::function<void(const xb::Value&)> bPostEdit;
  int nEditMove = 0;  // after an edit: 1 right, 2 down, 3 left, 4 up; 0 stay
};

}  // namespace stock

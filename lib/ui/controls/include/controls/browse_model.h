// The data side of the data grid, without a window: the row source (a work area with its order,
// an array, or a key range of a work area) reached through the closures bSkip, bGoTop, bGoBottom,
// bLogicLen and bLine; the current row's screen position, the end flags and the row count; the
// vertical navigation; the row-colour pattern that keeps each record's alternate colour while the
// rows scroll. TWBrowse derives from it and supplies the window work through the virtual hooks,
// which do nothing here (so the logic runs and is tested without a window).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/colour.h"
#include "xbase/value.h"

namespace controls {

using Cells = std::vector<xb::Value>;

class BrowseModel {
 public:
  BrowseModel() = default;
  virtual ~BrowseModel() = default;
  BrowseModel(const BrowseModel&) = delete;
  BrowseModel& operator=(const BrowseModel&) = delete;

  // ---- Sources ----
  // Rows of the work area cAlias in its current order (the current alias when empty).
  void SetAlias(const std::string& cNewAlias);
  // Rows of an array (each element a row: an array of cells, or one value).
  void SetArray(xb::ArrayPtr aNewArray);
  // A key range of the alias's current order (uValue2 defaults to uValue1); without a lower
  // bound the whole area. Mismatched key and bound types show the warning and go on.
  void SetFilter(const std::string& cNewField, const xb::Value& uNewValue1,
                 const xb::Value& uNewValue2 = {});
  // The range's row count from the current one (the pointer returns).
  int64_t RecCount();
  int64_t Skip(int64_t n) { return bSkip ? bSkip(n) : 0; }
  Cells CurrentCells() { return bLine ? bLine() : Cells{}; }
  bool IsArray() const { return cAlias == "ARRAY"; }
  bool IsWorkArea() const { return !cAlias.empty() && !IsArray(); }
  // The current row's key number in the area's order (the scroll position); unset for arrays,
  // ranges and areas without an order.
  std::optional<int64_t> KeyPosition();
  // The current row's number in the whole source (what the vertical thumb shows): its key number
  // in an order, its record number in a table's own order without filter or SET DELETED, its
  // index in an array; nothing within a key range or for other sources.
  std::optional<int64_t> RowNumber();
  // Goes to the first row of the range (or of the source).
  void GoRangeTop();

  // ---- Vertical navigation ----
  void GoUp(bool lDraw = true);
  void GoDown(bool lDraw = true);
  void GoTop();
  void GoBottom();
  void PageUp(std::optional<int> n = {});
  void PageDown(std::optional<int> n = {});
  // Finds the current record on the screen again: its ordinal from the top when it is within a
  // screenful, else the row position stays.
  void UpStable();

  // Rows that fit under the header (the window computes them; without one the stored value).
  virtual int nRowCount() { return nRowCountFixed; }

  // ---- Row-colour pattern ----
  void ResetColor();            // 100 characters "2121..."
  void ReSizePattern();         // nRowCount + 4 characters "1212..."
  void DC();                    // rows moved up one line
  void UC();                    // rows moved down one line
  Colour PaneColour(int nRow);  // GetPColor for the pane of a screen row (1-based)
  Colour TextColour(int nRow);  // GetPColor for the text
  Colour GetPColor(std::optional<int> nPaneRow, std::optional<int> nTextRow);

  // ---- Data ----
  std::string cAlias;
  std::string cField;
  xb::Value uValue1, uValue2;
  std::function<Cells()> bLine;
  std::function<int64_t(int64_t)> bSkip;
  std::function<void()> bGoTop, bGoBottom;
  std::function<int64_t()> bLogicLen;
  std::function<void()> bAdd;
  int nRowPos = 1, nColPos = 1, nColAct = 1;
  int64_t nLen = 0;
  int64_t nAt = 1;
  std::optional<int64_t> nMaxFilter;
  bool lHitTop = false, lHitBottom = false;
  xb::ArrayPtr aArray;

  // Look data read by the pattern colours and the painters.
  int nLineStyle = 5;
  Colour nClrBackHead = 13292503, nClrForeHead = 0;
  Colour nClrBackFocus = 0, nClrForeFocus = 16777215;
  Colour nClrBackFocusNoFocused = 8421504;
  int nHLine = 5;
  Colour nxClrLine = 0;
  Colour nXClrPane = 16777215, nxClrText = 0;
  Colour nClrPRow1 = 16777215, nClrPRow2 = 15396845;
  Colour nClrTRow1 = 0, nClrTRow2 = 0;
  bool lAlterClr = true;
  std::string cColor;
  int nPRow = 0;
  bool lTCB = false;
  // The row count without a window.
  int nRowCountFixed = 10;

 protected:
  // ---- Window work (nothing without a window) ----
  virtual bool lDrawing() { return false; }
  virtual void DrawLine(std::optional<int> /*nRow*/ = {}) {}
  virtual void DrawSelect() {}
  // Scrolls the rows area one row: +1 down (GoUp), -1 up (GoDown).
  virtual void ScrollRows(int /*nDirection*/) {}
  virtual void RepaintRows() {}
  virtual void VThumbStep(int /*nDelta*/) {}
  virtual void VThumbTop() {}
  virtual void VThumbBottom() {}
  // The vertical range follows the row count.
  virtual void VRangeFollows() {}
  // Every change of the current row (tooltip timers, bChange).
  virtual void RowChanged() {}
  // A line or page move of a browse with rows begins.
  virtual void LineMoveStarts() {}
  // The warning of mismatched range types.
  virtual void TypeWarning();
  // Identifies the current row (record number, or nAt for arrays) and goes back to it.
  virtual int64_t CurrentIdentity();
  virtual void GoIdentity(int64_t identity);

 private:
  int64_t EvalLen();
  void GoUpOne(bool lDraw);
  void GoDownOne(bool lDraw);
};

// The warning shown when the range types differ.
inline constexpr const char* kFilterTypesWarning =
    "TWBrowse SetFilter() types don't match with current Index Key type!";

}  // namespace controls

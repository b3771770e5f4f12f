// TCBrowse: the column browse. Its columns are TCColumn objects (heading, data closure, picture,
// alignment, colours, order tag, edit hooks); it browses a work area, an array or a data object,
// freezes leading columns, lets the user resize and move columns with the mouse, seeks
// incrementally in the column's order, edits a cell in place and offers a cell cursor besides the
// row cursor. Its cells are painted one by one by TCDRAWCELL; the rows, their navigation and the
// scroll bars are TWBrowse's (BrowseModel), with a one-line move scrolling the rows and painting
// one row.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/column_editor.h"
#include "controls/twbrowse.h"
#include "stock/tccolumn.h"

namespace controls {

// A browsed data object: what the browse needs of it (the kit's data objects are not created by
// these programs; tests give a fake).
class BrowseDataObject {
 public:
  virtual ~BrowseDataObject() = default;
  virtual int64_t RecCount() = 0;
  virtual void GoTop() = 0;
  virtual void GoBottom() = 0;
  // Moves n records; the records moved.
  virtual int64_t Skipper(int64_t n) = 0;
  virtual bool SetOrder(const std::string& cOrder) = 0;
  // Soft seek; true when the key was found exactly.
  virtual bool Seek(const xb::Value& key, bool lSoft) = 0;
  virtual bool Eof() = 0;
  virtual uint32_t RecNo() = 0;
  virtual void GoTo(uint32_t nRecNo) = 0;
};

class TCBrowse : public TWBrowse {
 public:
  using ColumnPtr = std::shared_ptr<stock::TCColumn>;

  std::string ClassName() const override { return "TCBROWSE"; }
  bool IsKindOf(std::string_view cClass) const override;

  // ---- Construction ----
  // New's lDesign adds a sizing frame (WS_THICKFRAME) besides TWBrowse's design style.
  static std::shared_ptr<TCBrowse> New(const BrowseArgs& args = {}, bool lCellBrw = false);
  // Binds to the "TCBROWSE" control nId of a dialog resource (the window comes with the dialog;
  // the set-up runs at its Initiate). In the classic look the header is black on silver.
  static std::shared_ptr<TCBrowse> ReDefine(int nId, window::TWindow* oDlg,
                                            const BrowseArgs& args = {}, bool lCellBrw = false);
  void Default() override;

  // ---- Columns ----
  ColumnPtr AddColumn(ColumnPtr oCol);
  ColumnPtr InsColumn(int nPos, ColumnPtr oCol);
  ColumnPtr DelColumn(int nPos = 1);
  ColumnPtr GetColumn(int nPos = 1) const;
  void SwitchCols(int n1, int n2);
  void Exchange(int n1, int n2);
  // One editable column per field of the work area.
  void LoadFields();
  int ColCount() const { return static_cast<int>(aColumns.size()); }

  // ---- Sources ----
  void SetArray(xb::ArrayPtr aNewArray);
  void SetoDBF(std::shared_ptr<BrowseDataObject> oNewDbf);

  // ---- Geometry ----
  int nRowCount() override;
  // The column under a pixel column of the client area.
  int nAtCol(int nPixelCol, bool lIgnoreFreeze = false);
  // The columns on screen, in painting order: frozen first, then from nColPos.
  struct ShownColumn {
    int nIndex;  // 1-based
    int nLeft;
    int nWidth;  // -1: to the client's right edge
  };
  std::vector<ShownColumn> ShownColumns();
  // The pixel left of a column on screen (the frozen widths plus the widths before it).
  int ColumnOffset(int nCol);
  void Reset();

  // ---- Painting ----
  window::Answer Display() override;
  window::Answer Paint() override;
  void DrawHeaders();
  void DrawLine(std::optional<int> nRow = {}) override;
  void DrawSelect() override;

  // ---- Cell mode ----
  void GoLeft();
  void GoRight();
  bool HiliteCell(int nNewCell = 1, std::optional<int> nPixelCol = {});
  window::Answer HScroll(WPARAM nWParam, LPARAM nLParam) override;

  // ---- Order and seek ----
  bool SetOrder(int nCol);
  std::string ResetSeek();
  void Seek(int nKey);
  void ResetBarPos();

  // ---- Editing ----
  // The in-place editor over the current row's cell of column nCol; true when accepted (the new
  // value in xValue).
  virtual bool lEditCol(int nCol, xb::Value& xValue, const std::string& cPicture,
                        std::function<bool(const xb::Value&)> bValid, COLORREF nClrFore,
                        COLORREF nClrBack, const std::string& cMsg);
  // Edits the current cell of column nCol and stores it (a table under a record lock).
  void EditCell(int nCol);

  // ---- Mouse and keys ----
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer KeyChar(int nKey, LPARAM nFlags) override;
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LDblClick(int nRow, int nCol, WPARAM nKeyFlags) override;
  // The border drag's inverted guide: with nColumn a drag of that column's border starts at
  // nCol; without arguments the drag ends and the width changes by the distance moved.
  void VertLine(std::optional<int> nCol = {}, std::optional<int> nColumn = {});
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;

  // Prints nothing: focuses the browse and goes to its first row.
  bool Report();
  // The font dialog; a choice also clears every column's text colour, the chosen colour
  // becoming the browse's.
  void SelFont();
  // The context object of a data-object browse: kept; without one the automatic context ends.
  void SetContext(std::shared_ptr<void> oNewCtx = nullptr);
  // What the inspector may do with a property: "aColumns" answers a closure that beeps and hands
  // its argument back (the columns are not edited there); other names nothing.
  std::function<xb::Value(const xb::Value&)> Inspect(const std::string& cName);

  // Class-wide: the persisted properties (the columns are saved objects of their own).
  static const std::vector<std::string> aProperties;

  // ---- Data ----
  std::vector<ColumnPtr> aColumns;
  std::vector<xb::Value> aBitmaps;
  bool lNoHScroll = false, lNoLiteBar = false, lNoGrayBar = false, lLogicDrop = true;
  bool lNoVScroll = false, lRePaint = true;
  int nAdjColumn = 0, nFreeze = 0;
  std::shared_ptr<BrowseDataObject> oDbf;
  std::shared_ptr<void> oCtx;
  bool lAutoCtx = true;
  bool lColDrag = false, lLineDrag = false;
  int nDragCol = 0;
  HBITMAP hBmpCursor = nullptr;
  std::function<void()> bSeekChange;
  std::string cSeek;
  int nColOrder = 0;
  std::optional<Colour> nOClrForeHead, nOClrBackHead;  // unset: the defaults of the first display
  std::string cOrderType;
  bool lFooting = false;
  std::optional<Colour> nClrBFoot, nClrFFoot;  // unset: the header colours
  Colour nEClrFore = GetSysColor(COLOR_WINDOWTEXT), nEClrBack = GetSysColor(COLOR_WINDOW);
  int nCell = 1;
  bool lCellBrw = false;

  // The narrowest a column can be dragged.
  static constexpr int kMinColumnWidth = 8;

 protected:
  void ScrollRows(int nDirection) override;
  // A data object's rows are its records.
  int64_t CurrentIdentity() override;
  void GoIdentity(int64_t identity) override;
  void LineMoveStarts() override;
  // The font the cells are painted in.
  HFONT CellFont() const;
  // The value of a column at the current row, read in the browse's work area.
  xb::Value ColumnValue(const stock::TCColumn& col);
  // The picture of a column's cells at the current row.
  virtual std::string CellPicture(const stock::TCColumn& col);
  void PaintCell(int nRow, const ShownColumn& at, const xb::Value& value, int nAlign,
                 COLORREF nFore, COLORREF nBack, int nBitmap, int nLineStyle);
  // A column's footing in the footer row, in the footer colours and the given grid style.
  void PaintFooting(int nFooterRow, const ShownColumn& at, int nLineStyle);
  // Stores an accepted value in the record the edit began on, under a record lock; false when
  // the record could not be locked ("Registro en uso" / "Record in use" per the caller's texts).
  bool StoreEdited(stock::TCColumn& col, const xb::Value& value, uint32_t nRecNo,
                   const std::string& cLocked, const std::string& cTitle);
  void MoveAfterEdit(int nEditMove);
  // Edits column nCol's cell of the current row (bPrevEdit first) and stores an accepted value:
  // in a table under a record lock (cLocked titled cTitle when another holds it), in an array
  // through the column. The value edited is left in xValue.
  enum class EditOutcome { Cancelled, Stored, Locked, Assigned };
  EditOutcome EditAndStore(int nCol, const std::string& cPicture, const std::string& cLocked,
                           const std::string& cTitle, xb::Value& xValue);
  // New's work on an object made by the caller (a derived class's New).
  void Build(const BrowseArgs& args, bool lCellBrw);
  // ReDefine's work on an object made by the caller (a derived class's ReDefine).
  void BuildOnDialog(int nId, window::TWindow* oDlg, const BrowseArgs& args, bool lCellBrw);
  DWORD DesignFrameStyle() const override { return WS_THICKFRAME; }
  // The editor's request for the current row's cell of column nCol: its screen rectangle, the
  // value, the editor font, the owner and the given picture, check, colours and message.
  ColumnEditRequest EditRequest(int nCol, const xb::Value& xValue, const std::string& cPicture,
                                std::function<bool(const xb::Value&)> bValid, COLORREF nClrFore,
                                COLORREF nClrBack, const std::string& cMsg);
  // Runs the editor of the request (a memo in the memo editor titled cMemoTitle + the heading);
  // true when accepted, the value in xValue.
  bool RunEditor(int nCol, xb::Value& xValue, const ColumnEditRequest& request,
                 const std::string& cMemoTitle);
  bool lFirstShown_ = false;
  bool lClassicLook_ = false;  // the classic look forces the header colours

 private:
  void RunDefault();
  // What New and ReDefine do alike before the parent's construction.
  void PrepareConstruction(bool lCellBrw);
  // The classic look of a browse given no pane colour: black on silver.
  void ApplyClassicPane(const BrowseArgs& args);
  void SyncColumnRows();
  int nLineStart_ = 0, nLineLast_ = 0;
};

// DATESEEK: the date seek text after a key (digits fill blanks, Backspace steps back).
std::string DATESEEK(const std::string& cText, int nKey);

}  // namespace controls

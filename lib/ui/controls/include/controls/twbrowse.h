// TWBrowse: the data grid of every list window and of the update dialog's company list. One row
// per record of a work area (in its current order, optionally a key range), or per element of an
// array; one column per cell of the row closure bLine; a header row, a current row, alternate row
// colours that follow the records while the rows scroll, vertical and horizontal scroll bars.
// The data and vertical navigation live in BrowseModel; this class adds the window: painting
// through the classic or the 2007-look row painter, keys, mouse, wheel and scroll bars, column
// sizing and header actions, the user's list look, the disabled state with its frozen picture,
// the row tooltip, in-cell editing and the printed list.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/browse_model.h"
#include "kit/gdi_object.h"
#include "controls/row_paint.h"
#include "controls/tc5tooltip.h"
#include "controls/tlink_list.h"
#include "window/tcontrol.h"
#include "window/window_scroll_bar.h"

namespace controls {

class TWBrowse;

using HeaderAction = std::function<void(TWBrowse&, int nRow, int nCol)>;

// The arguments of TWBrowse::New with their defaults (text cells unless lPixel: 14 x 8 pixels).
struct BrowseArgs {
  int nRow = 0, nCol = 0, nWidth = 100, nHeight = 100;
  std::function<Cells()> bLine;
  std::vector<std::string> aHeaders;
  std::vector<int> aColSizes;
  window::TWindow* oWnd = nullptr;  // nullptr: GETWNDDEFAULT()
  std::string cField;
  xb::Value uValue1, uValue2;
  std::function<void(TWBrowse&)> bChange;
  window::MouseBlock bLDblClick;
  window::Block<int, int, WPARAM, window::TWindow*> bRClick;
  std::shared_ptr<kit::TFont> oFont;
  std::shared_ptr<kit::TCursor> oCursor;
  COLORREF nClrFore = 0, nClrBack = 16777215;
  std::string cMsg;
  bool lUpdate = false;
  std::optional<std::string> cAlias;  // unset: the current alias
  bool lPixel = false;
  std::function<bool(window::TWindow&)> bWhen;
  bool lDesign = false;
  std::function<bool(window::TWindow&)> bValid;
  window::MouseBlock bLClick;
  std::vector<HeaderAction> aActions;
  int nHLine = 5;
  COLORREF nClrLine = 0;
  bool lNoBorder = false;
};

class TWBrowse : public window::TControl, public BrowseModel {
 public:
  TWBrowse();
  ~TWBrowse() override;

  std::string ClassName() const override { return "TWBROWSE"; }
  bool IsKindOf(std::string_view cClass) const override;

  // ---- Construction ----
  static std::shared_ptr<TWBrowse> New(const BrowseArgs& args = {});
  // Binds to the control nId of a dialog resource (the window exists after the dialog's
  // Initiate, which runs the set-up; on a dialog that is open already it is bound at once).
  static std::shared_ptr<TWBrowse> ReDefine(int nId, window::TWindow* oDlg,
                                            const BrowseArgs& args = {});
  void Initiate(HWND hDlg) override;
  // Completes the set-up once the window exists.
  virtual void Default();
  void Destroy() override;

  // ---- Sources ----
  void SetCols(std::vector<std::function<xb::Value()>> aBlocks,
               std::optional<std::vector<std::string>> aNewHeaders = {},
               std::optional<std::vector<int>> aNewColSizes = {});
  bool lCloseArea();
  // A linked tree as the source (tree mode): the visible nodes are the rows, each with its
  // indent, picture and prompt; the current node is also in Cargo. A double click, a character
  // key, or Enter on a node with a sub-tree opens or closes it.
  void SetTree(std::shared_ptr<TLinkList> oTree);
  void RecAdd() {
    if (bAdd) bAdd();
  }

  // ---- Navigation (vertical in BrowseModel) ----
  using BrowseModel::GoTop;
  void GoLeft();
  void GoRight();
  bool IsColVisible(int n);
  int nRowCount() override;
  int nHRow();
  int nAtCol(int nX);
  // The rectangle of a cell in client coordinates; unset for column 0 or past the last.
  std::optional<RECT> CellRect(int nRow, int nCol);

  // ---- Painting ----
  window::Answer Display() override;
  window::Answer Paint() override;
  void Refresh(bool lErase = true);
  void DrawLine(std::optional<int> nRow = {}) override;
  void DrawSelect() override;
  // Paints the header, with column nPressed drawn pressed (0: none).
  void PaintHeader(int nPressed = 0);
  int wBrwLineEx(const RowPaintArgs& args);
  const std::vector<int>& GetColSizes() const { return aColSizes; }

  // ---- Looks ----
  void LoadLook();
  void lWClassic(bool lRefresh = false);
  COLORREF nClrLine(std::optional<COLORREF> nColor = {});

  // ---- Disabled state ----
  int Desactivar();
  int Activar();
  void PaintDesactivado(HDC hDC = nullptr);

  // ---- Row tooltip ----
  void SetToolTipEx(const std::string& cResName, int nFixWidth, int nFixHeight);
  void ActivateInfoExt(bool lOn = true);
  void ConfigToolTip();
  void FinToolTip();
  bool ToolTipOpening() const { return nTimerToolTip_ != 0; }
  bool ToolTipClosing() const { return nTimerToolTip2_ != 0; }

  // ---- Editing ----
  // Edits the cells of the current row from column nCol, storing confirmed values back into
  // the record's fields under a record lock.
  void Edit(int nCol = 1);
  // One edit of uVar over the cell; true when confirmed (uVar then holds the new text).
  bool lEditCol(std::optional<int> nCol, std::string& uVar, const std::string& cPicture = "",
                std::function<bool(const std::string&)> bValidCell = {},
                std::vector<std::string> aItems = {});

  // Edits the cell directly on the browse: the value is assigned, then bPostEdit runs with
  // (value, Enter), or (NIL, Escape) when the edit was cancelled. Answers false.
  bool EditCol(std::optional<int> nCol, const xb::Value& uVar, const std::string& cPicture = "",
               std::function<void(const xb::Value&, int)> bPostEdit = {},
               std::vector<std::string> aItems = {});

  // ---- Font, scroll bars, icon view ----
  // The font dialog preset from the browse font; a confirmed choice becomes the browse font.
  // Answers the colour chosen with it (unset when cancelled).
  std::optional<COLORREF> Choose();
  void SelFont() { Choose(); }
  // Re-creates the scroll-bar objects and goes to the top.
  void RecuperaScrollBar();
  // Icons of 50 x 50 pixels from (10, 10), one per record from the current one on.
  void DrawIcons(HDC hDC = nullptr);
  // The icon number at a point of the icon view (0: none).
  int nAtIcon(int nRow, int nCol);

  // ---- Report ----
  // Prints the browse through the print layer; false when it is not available.
  bool Report(std::optional<std::string> cTitle = {}, bool lPreview = true);
  std::string ShowSizes() const;

  // ---- Events ----
  // Fits the browse into what its window's bar (at whichever edge), message bar and edge
  // controls leave of the client area.
  void AdjClient() override;
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  window::Answer Change() override;
  window::Answer GotFocus(HWND hPrevious) override;
  window::Answer LostFocus(HWND hNext) override;
  window::Answer GetDlgCode(int nKey) override;
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer KeyChar(int nKey, LPARAM nFlags) override;
  window::Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LDblClick(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer MouseWheel(WPARAM nWParam, LPARAM nLParam) override;
  window::Answer VScroll(WPARAM nWParam, LPARAM nLParam) override;
  window::Answer HScroll(WPARAM nWParam, LPARAM nLParam) override;
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  // The wheel as the arrow keys (client y in the lowest fifth: columns).
  void Wheel(int nDelta, int nClientY);

  // ---- Data ----
  std::vector<std::string> aHeaders;
  std::vector<int> aColSizes;
  std::vector<bool> aJustify;
  std::vector<HeaderAction> aActions;
  std::function<void(TWBrowse&)> bChange;  // after every change of the current row
  std::function<bool(int, LPARAM)> bKeyCharEx, bSpecialKeyDown;
  std::function<bool(UINT, WPARAM, LPARAM)> bSysKeyDown;
  std::function<void(TWBrowse&)> bTooltipEx;
  std::vector<std::shared_ptr<kit::TIcon>> aIcons;
  std::function<int(TWBrowse&)> bIconDraw;          // 1-based index into aIcons
  std::function<std::string(TWBrowse&)> bIconText;  // the label (default: the record number)
  std::shared_ptr<TC5Tooltip> oTooltipEx;
  bool lTooltip = false;
  bool lMChange = true, lAutoEdit = false, lAutoSkip = false, lCellStyle = false;
  bool lNoHead = false, lColorBlocks = false, lFixHeader = false, lDrawingSel = false;
  bool lTree = false, lIconView = false;
  std::shared_ptr<TLinkList> oTreeList;
  TTreeItem* oTreeItem = nullptr;
  // Tree mode: the widths of the current row's cells (instead of aColSizes).
  std::function<std::vector<int>()> bColSizes;
  bool lDesactivado = false;
  kit::OwnedBitmap hDesactivado;
  kit::OwnedBrush hBrushDotted;
  int nAlturaLinea = 0;

  inline static bool lRegistered = false;

 protected:
  // New's work on an object made by the caller (a derived class's New).
  static void Place(const std::shared_ptr<TWBrowse>& brw, const BrowseArgs& args);
  // ReDefine's work on an object made by the caller (a derived class's ReDefine).
  static void PlaceOnDialog(const std::shared_ptr<TWBrowse>& brw, int nId, window::TWindow* oDlg,
                            const BrowseArgs& args);
  // The style a browse made in design mode (lDesign) adds besides WS_CLIPSIBLINGS.
  virtual DWORD DesignFrameStyle() const { return 0; }
  // The scroll-bar objects of the window's bars: rows 1..nLen, columns 1..nColumns.
  void MakeScrollBars(size_t nColumns);
  window::TWndScrollBar* VBar();
  window::TWndScrollBar* HBar();
  bool lDrawing() override { return hWnd != nullptr && IsWindowVisible(hWnd); }
  void ScrollRows(int nDirection) override;
  void RepaintRows() override { Refresh(false); }
  void VThumbStep(int nDelta) override;
  void VThumbTop() override;
  void VThumbBottom() override;
  void VRangeFollows() override;
  void RowChanged() override { Change(); }
  // The painting's hooks: whether the source has rows to paint (here: bLogicLen, into nLen,
  // above 0), and the colours of an empty row below the data.
  struct EmptyRowColours {
    COLORREF nText, nPane;
  };
  virtual bool HasRows();
  virtual EmptyRowColours EmptyRow(int nRow, bool lLook07);

 private:
  void Construct(const BrowseArgs& args);
  // Every column's width: 15 pixels for a cell that is not text, else (the longer of header and
  // value, plus one) letters "B" in the browse font.
  void RecomputeWidths(const Cells& cells);
  RowPaintContext Context();
  RowPaintArgs RowArgs(int nRow, Cells aValues, COLORREF nText, COLORREF nPane);
  void PaintRows(HDC hDC);
  // Before each painting: the vertical range follows the row count and its thumb the current
  // row; the horizontal bar shows only while the columns are wider than the client area.
  void SyncScrollRanges();
  // The vertical bar's range for nCount rows: 1..nCount while some are hidden, else empty; set
  // when it differs from the last one set, or always with lForce (a bar just made). True when set.
  bool FitVRange(int64_t nCount, bool lForce = false);
  // The horizontal bar's range: the columns while they are wider than the client area, else
  // empty (the bar hidden).
  void FitHRange();
  int ClickedRow(int nY);
  // The column whose right border lies within a pixel of x (0: none).
  int BorderAt(int nX);
  int ColumnLeft(int nCol);
  void InvertGuide(int nX);
  void HeaderClick(int nCol, int nRow);
  std::optional<RECT> ClientRectOf() const;
  void StopTimer(UINT_PTR& nId);

  UINT_PTR nTimerToolTip_ = 0, nTimerToolTip2_ = 0;
  // The row (CurrentIdentity) the vertical thumb was last placed for; -1: none yet.
  int64_t nThumbRow_ = -1;
  // The column drag in progress (one at a time).
  int nDragCol_ = 0, nDragStart_ = 0, nDragMin_ = 0, nDragGuide_ = 0;
};

// Registers the browse's window class (for resource dialogs that hold a browse); true when it is
// known afterwards.
bool RegisterBrowseClass();
// Adds RegisterBrowseClass to the stock controls' dialog-class hooks.
void AddBrowseClassHook();

}  // namespace controls

// TCBrowse: construction, the first display's defaults, columns, sources and geometry.
#include "controls/tcbrowse.h"

#include <algorithm>

#include "controls/browse_persistence.h"
#include "controls/browse_range.h"
#include "controls/cell_paint.h"
#include "kit/dc_scopes.h"
#include "kit/sound.h"
#include "kit/window_glue.h"
#include "users/user_look.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/picture.h"

namespace controls {

// Builds a column browse and keeps its columns, data source and pixel geometry in step. New and
// ReDefine create the object and finish it through Build or BuildOnDialog; RunDefault later
// settles the widths, the order and the scroll bars. Positions are 1-based: aColumns holds the
// columns, aColSizes their pixel widths, nFreeze how many stay at the left, and nColPos the first
// scrolling one. Code that changes aColumns calls SyncColumnRows afterwards, because the headings
// are copied. ShownColumns does the layout that ColumnOffset and nAtCol read, and the editing and
// mouse code rest on those.
bool TCBrowse::IsKindOf(std::string_view cClass) const {
  return cClass == "TCBROWSE" || TWBrowse::IsKindOf(cClass);
}

// The object must already be owned by a shared_ptr when Build runs, because Build calls
// shared_from_this; that is why the setup is not done in the constructor.
std::shared_ptr<TCBrowse> TCBrowse::New(const BrowseArgs& a, bool lCellBrw) {
  auto brw = std::make_shared<TCBrowse>();
  brw->Build(a, lCellBrw);
  return brw;
}

std::shared_ptr<TCBrowse> TCBrowse::ReDefine(int nId, window::TWindow* oDlg, const BrowseArgs& a,
                                             bool lCellBrw) {
  auto brw = std::make_shared<TCBrowse>();
  brw->BuildOnDialog(nId, oDlg, a, lCellBrw);
  return brw;
}

void TCBrowse::PrepareConstruction(bool lNewCellBrw) {
  RegisterBrowseClassesForPersistence();
  // The window class of the browse's own name (TCBROWSE, TQZBROWSE), also the class a dialog
  // resource names for it.
  kit::WindowClassSpec spec;
  spec.cClassName = ClassName();
  // CS_DBLCLKS is what makes Windows send double-click messages to the window; without it
  // LDblClick would not be reached. The two redraw styles repaint the whole client area when its
  // size changes.
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  kit::EnsureWindowClass(spec);
  lCellBrw = lNewCellBrw;
  lRePaint = false;
}

void TCBrowse::ApplyClassicPane(const BrowseArgs& a) {
  // A background equal to the BrowseArgs default counts as not given, so a caller who passes that
  // very colour also gets the grey pane.
  if (a.nClrBack == BrowseArgs{}.nClrBack) SetColor(0, 0xC0C0C0);
}

void TCBrowse::Build(const BrowseArgs& a, bool lNewCellBrw) {
  // The window class has to be registered before Place, which receives the browse as a shared_ptr
  // to itself.
  PrepareConstruction(lNewCellBrw);
  auto self = std::static_pointer_cast<TCBrowse>(shared_from_this());
  Place(self, a);
  nHLine = 0;
  lClassicLook_ = users::LCLASSIC();
  if (lClassicLook_) {
    ApplyClassicPane(a);
    nLineStyle = kGrid3D;
  }
  SyncColumnRows();
}

void TCBrowse::BuildOnDialog(int nId, window::TWindow* oDlg, const BrowseArgs& a,
                             bool lNewCellBrw) {
  PrepareConstruction(lNewCellBrw);
  auto self = std::static_pointer_cast<TCBrowse>(shared_from_this());
  PlaceOnDialog(self, nId, oDlg, a);
  nHLine = 0;
  lClassicLook_ = users::LCLASSIC();
  if (lClassicLook_) {
    // On a dialog the classic look also sets the header colours and leaves nLineStyle alone, while
    // Build sets the line style and leaves the header colours alone.
    ApplyClassicPane(a);
    nClrForeHead = 0;
    nClrBackHead = 0xC0C0C0;
  }
  SyncColumnRows();
}

void TCBrowse::Default() {
  // The column defaults wait for the first display, when the columns are there.
  TControl::Default();
  // RunDefault sets this flag. Until then InsColumn does not call SetOrder, and the choice of an
  // order is left to RunDefault.
  lFirstShown_ = false;
}

void TCBrowse::SyncColumnRows() {
  // The block walks aColumns when it is called, so cell values follow the current record and
  // column list. aHeaders below is a copy and goes stale if a column is added, removed or swapped
  // without another call here.
  bLine = [this] {
    Cells cells;
    for (const ColumnPtr& col : aColumns) cells.push_back(ColumnValue(*col));
    return cells;
  };
  aHeaders.clear();
  for (const ColumnPtr& col : aColumns) aHeaders.push_back(col->cHeading);
}

xb::Value TCBrowse::ColumnValue(const stock::TCColumn& col) {
  if (IsWorkArea()) {
    // The guard lives until the return value has been computed, so the column's block runs with
    // the browse's own work area selected.
    const xb::AreaGuard in(xb::Areas().AreaOfAlias(cAlias));
    return col.Value();
  }
  return col.Value();
}

HFONT TCBrowse::CellFont() const {
  if (oFont) return oFont->hFont();
  if (oWnd != nullptr && oWnd->oFont) return oWnd->oFont->hFont();
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

namespace {

int MeasuredWidth(HWND hWnd, HFONT hFont, const std::string& text) {
  return kit::TextExtent(hWnd, hFont, text).cx + 8;
}

}  // namespace

void TCBrowse::RunDefault() {
  lFirstShown_ = true;
  nHLine = 0;
  // The colours below are filled in where nothing was set. The order column's header gets
  // 0x808000, or 0x800000 when the plain header already has that colour, so the two stay distinct.
  // The footing takes over the header's colours.
  if (!nOClrForeHead) nOClrForeHead = 0x00FFFF;
  if (!nOClrBackHead) nOClrBackHead = nClrBackHead == 0x808000 ? 0x800000 : 0x808000;
  if (!nClrBFoot) nClrBFoot = nClrBackHead;
  if (!nClrFFoot) nClrFFoot = nClrForeHead;
  if (!oFont && oWnd != nullptr && oWnd->oFont) SetFont(oWnd->oFont);
  aColSizes.clear();
  for (const ColumnPtr& col : aColumns) {
    int width = col->nWidth;
    // A column without a width gets the wider of its heading and its value on the current record,
    // plus the 8 pixels from MeasuredWidth. Longer values on other records do not count. A bitmap
    // column is measured by its heading.
    if (width <= 0) {
      const std::string value = col->lBitmap ? std::string() : col->Text();
      width = std::max(MeasuredWidth(hWnd, CellFont(), col->cHeading),
                       MeasuredWidth(hWnd, CellFont(), value));
      col->nWidth = width;
    }
    aColSizes.push_back(width);
  }
  // The adjustable column takes up the spare width. With a window 416 wide the limit is 400; for
  // sizes 100, 150, 100 and nAdjColumn 2 the sum is 350, so column 2 grows to 200. With a fourth
  // column of 120 the loop stops at it, since 470 exceeds 400, and column 2 again grows by 50, so
  // the first three fill the width exactly.
  if (nAdjColumn >= 1 && nAdjColumn <= ColCount()) {
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    const int limit = (rc.right - rc.left) - 16;
    int sum = 0;
    bool placed = false;
    for (int i = 1; i <= ColCount(); ++i) {
      if (sum + aColSizes[i - 1] > limit && nAdjColumn < i) {
        aColSizes[nAdjColumn - 1] += limit - sum;
        placed = true;
        break;
      }
      sum += aColSizes[i - 1];
    }
    if (!placed && sum < limit) aColSizes[nAdjColumn - 1] += limit - sum;
    aColumns[nAdjColumn - 1]->nWidth = aColSizes[nAdjColumn - 1];
    // Clearing the request keeps a second run from stretching the column again.
    nAdjColumn = 0;
  }
  // The first column that names an order becomes the order column, unless one was chosen earlier.
  // Arrays are left out.
  if (nColOrder == 0 && !IsArray()) {
    for (int i = 1; i <= ColCount(); ++i) {
      if (!aColumns[i - 1]->cOrder.empty()) {
        SetOrder(i);
        break;
      }
    }
  }
  for (const ColumnPtr& col : aColumns) {
    if (!col->cFooting.empty()) lFooting = true;
  }
  nLen = bLogicLen ? std::max<int64_t>(bLogicLen(), 0) : 0;
  // Both bars are made first and the unwanted ones are then hidden and dropped, which is why other
  // methods test VBar() and HBar() for null before use.
  MakeScrollBars(aColumns.size());
  if (lNoVScroll) {
    ShowScrollBar(hWnd, SB_VERT, FALSE);
    oVScroll.reset();
  } else {
    ResetBarPos();
  }
  if (lNoHScroll) {
    ShowScrollBar(hWnd, SB_HORZ, FALSE);
    oHScroll.reset();
  }
}

// ---- Columns ----

TCBrowse::ColumnPtr TCBrowse::AddColumn(ColumnPtr oCol) {
  if (!oCol) return nullptr;
  aColumns.push_back(oCol);
  // A width of 0 goes in unchanged; RunDefault rebuilds this list and measures such columns.
  aColSizes.push_back(oCol->nWidth);
  SyncColumnRows();
  return oCol;
}

TCBrowse::ColumnPtr TCBrowse::InsColumn(int nPos, ColumnPtr oCol) {
  if (!oCol) return nullptr;
  // Position ColCount() + 1 is allowed and appends; other values outside the range are pulled to
  // the nearest end.
  nPos = std::clamp(nPos, 1, ColCount() + 1);
  aColumns.insert(aColumns.begin() + (nPos - 1), oCol);
  aColSizes.insert(aColSizes.begin() + std::min<size_t>(nPos - 1, aColSizes.size()), oCol->nWidth);
  // The order column keeps its identity when something is inserted at or before it: with nColOrder
  // 3, an insert at 2 makes it 4.
  if (nColOrder >= nPos) ++nColOrder;
  if (lCellBrw) nCell = nPos;
  SyncColumnRows();
  if (!oCol->cOrder.empty() && !IsArray() && lFirstShown_) SetOrder(nPos);
  if (auto* bar = HBar()) bar->SetRange(1, ColCount());
  Refresh();
  if (hWnd != nullptr) ::SetFocus(hWnd);
  return oCol;
}

TCBrowse::ColumnPtr TCBrowse::DelColumn(int nPos) {
  // The last remaining column cannot be removed; null tells the caller that nothing happened.
  if (ColCount() <= 1) return nullptr;
  nPos = std::clamp(nPos, 1, ColCount());
  ColumnPtr removed = aColumns[nPos - 1];
  aColumns.erase(aColumns.begin() + (nPos - 1));
  if (static_cast<size_t>(nPos) <= aColSizes.size())
    aColSizes.erase(aColSizes.begin() + (nPos - 1));
  // Removing the order column leaves 0, meaning none. Removing one before it shifts the number:
  // with nColOrder 4, deleting column 2 makes it 3.
  if (nColOrder == nPos) {
    nColOrder = 0;
  } else if (nColOrder > nPos) {
    --nColOrder;
  }
  if (lCellBrw && nCell == nPos) nCell = std::max(nCell - 1, 1);
  // The cursor and the first scrolling column must stay inside the shortened list, because other
  // methods index the vectors with them.
  nCell = std::min(nCell, ColCount());
  nColPos = std::min(nColPos, ColCount());
  SyncColumnRows();
  if (auto* bar = HBar()) bar->SetRange(1, ColCount());
  Refresh();
  return removed;
}

TCBrowse::ColumnPtr TCBrowse::GetColumn(int nPos) const {
  if (aColumns.empty()) return nullptr;
  // Positions out of range are clamped, so 0 gives the first column and a too large number the
  // last. Null means that there are no columns.
  return aColumns[static_cast<size_t>(std::clamp(nPos, 1, ColCount()) - 1)];
}

void TCBrowse::SwitchCols(int n1, int n2) {
  const int count = ColCount();
  // Both positions must lie beyond the frozen columns, so a swap cannot carry a column into or out
  // of the frozen part. A refused swap changes nothing and is not reported.
  if (n1 <= nFreeze || n2 <= nFreeze || n1 > count || n2 > count || n1 < 1 || n2 < 1) return;
  std::swap(aColumns[n1 - 1], aColumns[n2 - 1]);
  if (aColSizes.size() >= static_cast<size_t>(std::max(n1, n2))) {
    std::swap(aColSizes[n1 - 1], aColSizes[n2 - 1]);
  }
  if (nColOrder == n1) {
    nColOrder = n2;
  } else if (nColOrder == n2) {
    nColOrder = n1;
  }
  SyncColumnRows();
}

void TCBrowse::Exchange(int n1, int n2) {
  SwitchCols(n1, n2);
  Refresh(false);
  if (hWnd != nullptr) ::SetFocus(hWnd);
}

void TCBrowse::LoadFields() {
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr) return;
  for (int pos = 1; pos <= area->FCount(); ++pos) {
    // The blocks keep copies of the alias and the field position and look the area up at each
    // call. A closed area then reads as an empty Value and ignores writes, and a later change of
    // cAlias does not redirect existing columns.
    const std::string alias = cAlias;
    auto col = stock::TCColumn::New({.cHeading = area->FieldName(pos)});
    col->bData = [alias, pos] {
      xb::WorkArea* a = xb::AreaOf(alias);
      return a != nullptr ? a->FieldGet(pos) : xb::Value();
    };
    col->bAssign = [alias, pos](const xb::Value& value) {
      if (xb::WorkArea* a = xb::AreaOf(alias)) a->FieldPut(pos, value);
    };
    col->cData = alias + "->" + area->FieldName(pos);
    col->lEdit = true;
    const char type = area->FieldType(pos);
    if (type == 'N' || type == 'F') col->nAlign = stock::kColumnRight;
    AddColumn(col);
  }
}

// ---- Sources ----

void TCBrowse::SetArray(xb::ArrayPtr aNewArray) {
  // A null array is replaced by an empty one, so the browse has an array to work on in either
  // case.
  BrowseModel::SetArray(aNewArray ? aNewArray : std::make_shared<xb::Array>());
  SyncColumnRows();
  nRowPos = nColPos = 1;
  nAt = 1;
  if (lCellBrw) nCell = 1;
  nLen = bLogicLen ? bLogicLen() : 0;
  if (auto* bar = VBar()) {
    bar->SetRange(1, static_cast<int>(nLen));
    bar->SetPos(1);
  }
  if (auto* bar = HBar()) bar->SetPos(1);
}

void TCBrowse::SetoDBF(std::shared_ptr<BrowseDataObject> oNewDbf) {
  oDbf = std::move(oNewDbf);
  if (!oDbf) return;
  cAlias = "DBFOBJECT";
  // The blocks hold a raw pointer and do not keep the data object alive; oDbf does that.
  BrowseDataObject* data = oDbf.get();
  bLogicLen = [data] { return data->RecCount(); };
  bGoTop = [data] { data->GoTop(); };
  bGoBottom = [data] { data->GoBottom(); };
  bSkip = [data](int64_t n) { return data->Skipper(n); };
  SyncColumnRows();
  nRowPos = nColPos = 1;
}

int64_t TCBrowse::CurrentIdentity() {
  return oDbf ? static_cast<int64_t>(oDbf->RecNo()) : TWBrowse::CurrentIdentity();
}

void TCBrowse::GoIdentity(int64_t identity) {
  if (oDbf) {
    oDbf->GoTo(static_cast<uint32_t>(identity));
  } else {
    TWBrowse::GoIdentity(identity);
  }
}

// ---- Geometry ----

int TCBrowse::nRowCount() {
  // Without a window there is nothing to measure, so the fixed count is returned.
  if (hWnd == nullptr) return nRowCountFixed;
  nHLine = 0;
  // The header takes one line and the footing another: 20 lines give 19 rows, or 18 with a
  // footing. A window too low for them gives 0.
  return std::max(NWROWS(hWnd, CellFont(), 0) - (lFooting ? 2 : 1), 0);
}

std::vector<TCBrowse::ShownColumn> TCBrowse::ShownColumns() {
  std::vector<ShownColumn> shown;
  const int count = std::min<int>(ColCount(), static_cast<int>(aColSizes.size()));
  if (count == 0 || hWnd == nullptr) return shown;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  // This call may change nColPos: a value inside the frozen part moves to the first scrolling
  // column.
  if (nColPos <= nFreeze) nColPos = std::min(nFreeze + 1, count);
  int left = 0;
  auto add = [&](int i) {
    if (left > rc.right) return false;
    shown.push_back({i, left, aColSizes[i - 1]});
    left += aColSizes[i - 1];
    return true;
  };
  // Frozen columns come first, then those from nColPos on. With nFreeze 1, nColPos 3, sizes 50,
  // 80, 70, 60 and a client width of 150, the result is column 1 at 0, column 3 at 50 and column 4
  // at 120.
  for (int i = 1; i <= std::min(nFreeze, count); ++i) {
    if (!add(i)) break;
  }
  for (int i = std::max(nColPos, 1); i <= count; ++i) {
    if (!add(i)) break;
  }
  // A width of -1 marks the last column as running to the right edge. Callers that need its own
  // width take it from aColSizes.
  if (!shown.empty() && shown.back().nIndex == count) shown.back().nWidth = -1;
  return shown;
}

int TCBrowse::ColumnOffset(int nCol) {
  for (const ShownColumn& at : ShownColumns()) {
    if (at.nIndex == nCol) return at.nLeft;
  }
  // -1 means the column is not on display; RunEditor relies on this to refuse an edit.
  return -1;
}

int TCBrowse::nAtCol(int nPixelCol, bool lIgnoreFreeze) {
  const auto shown = ShownColumns();
  int last = 0;
  for (const ShownColumn& at : shown) {
    if (lIgnoreFreeze && at.nIndex <= nFreeze) continue;
    last = at.nIndex;
    if (at.nWidth == -1 || nPixelCol < at.nLeft + at.nWidth) return at.nIndex;
  }
  // A pixel right of the listed columns belongs to the last one. The result is 0 when no column is
  // shown.
  return last;
}

void TCBrowse::Reset() {
  nRowPos = 1;
  nColPos = 1;
  nLen = bLogicLen ? std::max<int64_t>(bLogicLen(), 0) : 0;
  if (auto* bar = VBar()) {
    bar->SetRange(1, static_cast<int>(nLen));
    bar->SetPos(1);
  }
  Refresh(true);
}

void TCBrowse::SelFont() {
  const std::optional<COLORREF> colour = Choose();
  if (!colour) return;
  // The column colour blocks are dropped so that none of them is left to override the chosen
  // colour. A cancelled choice returns before this point and leaves them as they were.
  for (const ColumnPtr& col : aColumns) {
    col->bClrFore = nullptr;
    col->bClrForeCell = nullptr;
  }
  SetColor(*colour, nClrPane);
  Refresh();
}

void TCBrowse::SetContext(std::shared_ptr<void> oNewCtx) {
  if (!oNewCtx) lAutoCtx = false;
  oCtx = std::move(oNewCtx);
}

std::function<xb::Value(const xb::Value&)> TCBrowse::Inspect(const std::string& cName) {
  if (cName != "aColumns") return nullptr;
  // For aColumns the caller gets a function that beeps and hands the value back unchanged; other
  // names give an empty function, which must not be called.
  return [](const xb::Value& value) {
    kit::MESSAGEBEEP(0);
    return value;
  };
}

bool TCBrowse::Report() {
  if (hWnd != nullptr) ::SetFocus(hWnd);
  lHitTop = false;
  GoTop();
  return false;
}

}  // namespace controls

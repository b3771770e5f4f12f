// TQZBrowse: the editing browse's cell moves, keys, selection bar and cell editing.
#include "controls/tqzbrowse.h"

#include <algorithm>

#include "controls/browse_range.h"
#include "controls/cell_paint.h"
#include "kit/message_boxes.h"
#include "xbase/area_guard.h"
#include "xbase/picture.h"

namespace controls {

// Adds cell by cell movement and editing to the column browse. Enter and a double click both lead
// to EditCell, which checks the column's conditions, runs the edit through EditAndStore, calls
// bPostEdit and then moves on as the column's nEditMove says. lEditCol prepares an editor with the
// column's choices, lookup and post-edit blocks. Where lCellBrw is set, moves between cells run
// bChange as well, and Enter edits the current cell. DrawSelect extends the inherited bar with the
// last frozen column in white.
bool TQZBrowse::IsKindOf(std::string_view cClass) const {
  return cClass == "TQZBROWSE" || TCBrowse::IsKindOf(cClass);
}

std::shared_ptr<TQZBrowse> TQZBrowse::New(const BrowseArgs& a, bool lCellBrw) {
  auto brw = std::make_shared<TQZBrowse>();
  brw->Build(a, lCellBrw);
  return brw;
}

std::shared_ptr<TQZBrowse> TQZBrowse::ReDefine(int nId, window::TWindow* oDlg, const BrowseArgs& a,
                                               bool lCellBrw) {
  auto brw = std::make_shared<TQZBrowse>();
  brw->BuildOnDialog(nId, oDlg, a, lCellBrw);
  return brw;
}

std::string TQZBrowse::CellPicture(const stock::TCColumn& col) {
  // A column's bPicture goes before its fixed cPicture and is asked again on each call, so the
  // picture can change with the record.
  if (!col.bPicture) return col.cPicture;
  if (IsWorkArea()) {
    // The block runs with the browse's own area guarded as the current one, so the fields it reads
    // are those of the row being shown.
    const xb::AreaGuard in(xb::Areas().AreaOfAlias(cAlias));
    return col.bPicture();
  }
  return col.bPicture();
}

void TQZBrowse::GoLeft() {
  // The bar does not enter the frozen columns: with nFreeze 2 and the bar on cell 3 the cell to
  // the left is frozen, so the bar stays, yet bChange still runs.
  if (lCellBrw && nCell - 1 == nFreeze && nFreeze > 0) {
    if (bChange) bChange(*this);
    return;
  }
  TCBrowse::GoLeft();
  if (lCellBrw && bChange) bChange(*this);
}

void TQZBrowse::GoRight() {
  TCBrowse::GoRight();
  if (lCellBrw && bChange) bChange(*this);
}

window::Answer TQZBrowse::KeyDown(int nKey, LPARAM nFlags) {
  // Enter ends here even without lCellBrw, so TCBrowse::KeyDown never receives it from this
  // method.
  if (nKey == VK_RETURN) {
    if (lCellBrw) EditCell(nCell, EditBy::Enter);
    return window::Answer::Number(0);
  }
  // The arrows go through this class's own moves, which run bChange after the inherited ones.
  if (nKey == VK_LEFT) {
    GoLeft();
    return window::Answer::Number(0);
  }
  if (nKey == VK_RIGHT) {
    GoRight();
    return window::Answer::Number(0);
  }
  return TCBrowse::KeyDown(nKey, nFlags);
}

window::Answer TQZBrowse::KeyChar(int nKey, LPARAM nFlags) {
  // bKeyChar sees the character before the inherited handling does. Enter is held back from it, as
  // KeyDown has already acted on that key.
  if (nKey != VK_RETURN && bKeyChar) bKeyChar(nKey, nFlags);
  return TCBrowse::KeyChar(nKey, nFlags);
}

window::Answer TQZBrowse::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  const int64_t before = nRowPos;
  const int cell = nCell;
  const window::Answer answer = TCBrowse::LButtonDown(nRow, nCol, nKeyFlags);
  // A row change ran bChange already; a cell change alone runs it here.
  if (before == nRowPos && cell != nCell && bChange) bChange(*this);
  return answer;
}

window::Answer TQZBrowse::LDblClick(int nRow, int nCol, WPARAM nKeyFlags) {
  nHLine = 0;
  const int row = NTCWROW(hWnd, nullptr, nRow, CellFont(), 0);
  const int column = nAtCol(nCol);
  // Row 0 is the header: a double click there orders by that column, and SetOrder refuses a column
  // without a tag.
  if (row == 0) {
    SetOrder(column);
    return window::Answer::Number(0);
  }
  nLen = bLogicLen ? bLogicLen() : 0;
  // EditCell refuses a column that has its own bLDblClick, so such a column goes on to its block
  // below. A cancelled edit still answers true and ends the handling here.
  if (row == nRowPos && nLen > 0 && column >= 1 && EditCell(column, EditBy::DoubleClick)) {
    return window::Answer::Number(0);
  }
  if (column >= 1 && column <= ColCount() && aColumns[column - 1]->bLDblClick) {
    aColumns[column - 1]->bLDblClick(nRow, nCol, nKeyFlags);
  }
  return window::Answer::Number(0);
}

// True means that the edit was run, not that a value was stored. False means that the column does
// not exist or does not allow editing now.
bool TQZBrowse::EditCell(int nCol, EditBy by) {
  if (nCol < 1 || nCol > ColCount()) return false;
  stock::TCColumn& col = *aColumns[nCol - 1];
  // bWhen is asked last, so it does not run for a column that is refused anyway.
  if (!col.lEdit || col.bLDblClick || (col.bWhen && !col.bWhen())) return false;
  xb::Value value;
  const EditOutcome outcome =
      EditAndStore(nCol, CellPicture(col), "Registro en uso", "Reintente", value);
  // Enter moves after every accepted edit; a double click only after a stored one. An array
  // cell edited with Enter also runs bPostEdit.
  const bool enter = by == EditBy::Enter;
  // bPostEdit runs before the move, while the browse is still on the edited cell. An Assigned
  // outcome reaches it by Enter but not by a double click.
  if (outcome == EditOutcome::Stored || (outcome == EditOutcome::Assigned && enter)) {
    if (col.bPostEdit) col.bPostEdit(value);
  }
  if (outcome == EditOutcome::Stored || (outcome != EditOutcome::Cancelled && enter)) {
    MoveAfterEdit(col.nEditMove);
  }
  // Painted after a cancelled edit too, so the cell shows the bar again in place of the editor.
  DrawSelect();
  return true;
}

bool TQZBrowse::lEditCol(int nCol, xb::Value& xValue, const std::string& cPicture,
                         std::function<bool(const xb::Value&)> bValid, COLORREF nClrFore,
                         COLORREF nClrBack, const std::string& cMsg) {
  if (nCol < 1 || nCol > ColCount()) return false;
  stock::TCColumn& col = *aColumns[nCol - 1];
  ColumnEditRequest request =
      EditRequest(nCol, xValue, cPicture, std::move(bValid), nClrFore, nClrBack, cMsg);
  request.lEditingBrowse = true;
  // A logical value is chosen from a list when lLogicDrop is set, and the column's bChange is then
  // not attached to the editor.
  if (xValue.IsLogical() && lLogicDrop) {
    request.aChoices = {"Si", "No"};
  } else if (col.bChange) {
    // One column block serves two purposes: as the lookup it is called with 43, as the change
    // block with the key, or 0 when there is none. It is copied, so the editor's blocks do not
    // refer back to the column.
    auto lookup = col.bChange;
    request.bLookup = [lookup](window::TControl& editor) { lookup(43, xb::Value(), &editor); };
    request.bChange = [lookup](std::optional<int> nKey, std::optional<LPARAM>,
                               window::TControl* editor) {
      lookup(nKey.value_or(0), xb::Value(), editor);
    };
  }
  if (col.bPostGet) {
    auto post = col.bPostGet;
    request.bPostGet = [post](window::TControl& editor) { post(&editor); };
  }
  return RunEditor(nCol, xValue, request, "Editar: ");
}

void TQZBrowse::DrawSelect() {
  if (hWnd == nullptr) return;
  const bool focused = GetFocus() == hWnd;
  // With no bar to show, the row is drawn as a plain one, which also removes a bar painted
  // earlier. The inherited method would leave that bar on the screen.
  if (lNoLiteBar || (lNoGrayBar && !focused)) {
    DrawLine();
    return;
  }
  TCBrowse::DrawSelect();
  // nLen is the length just read by the inherited DrawSelect, so an empty source stops here.
  if (nFreeze < 1 || nFreeze > ColCount() || nLen < 1) return;
  // The last frozen column of the selected row in white letters.
  for (const ShownColumn& at : ShownColumns()) {
    if (at.nIndex != nFreeze) continue;
    stock::TCColumn& col = *aColumns[at.nIndex - 1];
    if (col.lBitmap) break;
    // The same background as the inherited bar gives this column, so just the letters differ.
    const COLORREF back = col.lNoLite ? col.ClrBackAt(nRowPos, at.nIndex).value_or(nClrPane)
                                      : (focused ? nClrBackFocus : 0x808080);
    const std::string text = xb::TransformValue(ColumnValue(col), CellPicture(col));
    PaintCell(nRowPos, at, xb::Value(text), col.Align(), 0xFFFFFF, back, kCellText, nLineStyle);
  }
}

}  // namespace controls

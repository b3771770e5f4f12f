// TCBrowse in-place editing: the editor over the cell and the store into the record the edit
// began on, under a record lock.
#include <algorithm>

#include "controls/column_editor.h"
#include "controls/browse_range.h"
#include "controls/cell_paint.h"
#include "controls/row_paint.h"
#include "controls/tcbrowse.h"
#include "kit/message_boxes.h"
#include "xbase/area_guard.h"

namespace controls {
// Edits a cell in place and writes the result back. EditCell drives the work: EditAndStore reads
// the value and remembers the record, lEditCol builds the request here and passes it to RunEditor,
// and StoreEdited writes under a record lock. The value travels by reference and changes when the
// editor accepts it. The outcome then decides whether the column's follow-up block and the cursor
// move run.
ColumnEditRequest TCBrowse::EditRequest(int nCol, const xb::Value& xValue,
                                        const std::string& cPicture,
                                        std::function<bool(const xb::Value&)> bValid,
                                        COLORREF nClrFore, COLORREF nClrBack,
                                        const std::string& cMsg) {
  ColumnEditRequest request;
  request.oOwner = oWnd;
  const int left = ColumnOffset(nCol);
  request.aRect =
      ATCBRWPOSRECT(hWnd, nRowPos, std::max(left, 0), aColSizes[nCol - 1], CellFont(), 0);
  request.xValue = xValue;
  request.oFont = EditorFont(CellFont());
  request.cPicture = cPicture;
  request.bValid = std::move(bValid);
  request.nClrFore = nClrFore;
  request.nClrBack = nClrBack;
  request.cMsg = cMsg;
  return request;
}

bool TCBrowse::RunEditor(int nCol, xb::Value& xValue, const ColumnEditRequest& request,
                         const std::string& cMemoTitle) {
  nLen = bLogicLen ? bLogicLen() : 0;
  // Nothing is edited in an empty browse or in a column that is scrolled out of view. The length
  // is read afresh because rows may have come or gone since the last paint.
  if (nLen < 1 || nCol < 1 || nCol > ColCount() || ColumnOffset(nCol) < 0) return false;
  // Memos go to a text window instead of the cell editor, so the picture, validation and colours
  // in the request play no part for them.
  if (xValue.IsMemo()) {
    const std::optional<std::string> text =
        MEMOEDIT(xValue.AsText(), cMemoTitle + aColumns[nCol - 1]->cHeading, oWnd);
    if (!text) return false;
    xValue = xb::Value::Memo(*text);
    return true;
  }
  const std::optional<xb::Value> edited = kit::Seam<ColumnEditor>::Get().Edit(request);
  if (!edited) return false;
  xValue = *edited;
  return true;
}

bool TCBrowse::lEditCol(int nCol, xb::Value& xValue, const std::string& cPicture,
                        std::function<bool(const xb::Value&)> bValid, COLORREF nClrFore,
                        COLORREF nClrBack, const std::string& cMsg) {
  // The range check has to come before EditRequest, which indexes aColSizes with nCol unchecked.
  if (nCol < 1 || nCol > ColCount()) return false;
  ColumnEditRequest request =
      EditRequest(nCol, xValue, cPicture, std::move(bValid), nClrFore, nClrBack, cMsg);
  if (xValue.IsLogical() && lLogicDrop) request.aChoices = {"Yes", "No"};
  return RunEditor(nCol, xValue, request, "Editing: ");
}

bool TCBrowse::StoreEdited(stock::TCColumn& col, const xb::Value& value, uint32_t nRecNo,
                           const std::string& cLocked, const std::string& cTitle) {
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr) return false;
  const xb::AreaGuard in(area->number());
  // A lock that was already held is remembered, so that the end of this method releases just a
  // lock taken here.
  const bool held = area->IsLocked(nRecNo);
  if (!held && !area->RLock(nRecNo, true)) {
    kit::ShowBox(kit::BoxKind::Stop, cLocked, cTitle);
    return false;
  }
  // The value belongs to the record the edit began on, wherever the area moved meanwhile.
  const uint32_t now = area->RecNo();
  if (now != nRecNo) area->GoTo(nRecNo);
  // The order matters: the area must stand on the edited record for the assignment, the flush
  // comes before the unlock so that the change is written while the lock still holds, and the
  // former record is restored in between.
  col.Assign(value);
  area->Flush();
  if (now != nRecNo) area->GoTo(now);
  if (!held) area->Unlock(nRecNo);
  return true;
}

void TCBrowse::MoveAfterEdit(int nEditMove) {
  switch (nEditMove) {
    case 1:
      GoRight();
      break;
    case 2:
      GoDown();
      break;
    case 3:
      GoLeft();
      break;
    case 4:
      GoUp();
      break;
    default:
      break;
  }
}

TCBrowse::EditOutcome TCBrowse::EditAndStore(int nCol, const std::string& cPicture,
                                             const std::string& cLocked, const std::string& cTitle,
                                             xb::Value& xValue) {
  stock::TCColumn& col = *aColumns[nCol - 1];
  // bPrevEdit runs before the value is read, so a change it makes to the cell shows up in the
  // editor.
  if (col.bPrevEdit) col.bPrevEdit();
  xValue = ColumnValue(col);
  xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
  // The record number is taken before the editor opens, because the area may move while the user
  // types; StoreEdited goes back to this record.
  const uint32_t recno = area != nullptr ? area->RecNo() : 0;
  std::function<bool(const xb::Value&)> valid;
  // The column's block takes no argument, so the edited value is dropped here. The reference to
  // col relies on the column staying in aColumns during the edit.
  if (col.bValid) valid = [&col](const xb::Value&) { return col.bValid(); };
  if (!lEditCol(nCol, xValue, cPicture, valid, nEClrFore, nEClrBack, col.cMsg)) {
    return EditOutcome::Cancelled;
  }
  // With no work area behind the column there is no record to lock, and the value goes straight to
  // the column.
  if (area == nullptr) {
    col.Assign(xValue);
    return EditOutcome::Assigned;
  }
  return StoreEdited(col, xValue, recno, cLocked, cTitle) ? EditOutcome::Stored
                                                          : EditOutcome::Locked;
}

void TCBrowse::EditCell(int nCol) {
  if (nCol < 1 || nCol > ColCount()) return;
  stock::TCColumn& col = *aColumns[nCol - 1];
  xb::Value value;
  // The follow-up block and the cursor move run after a store into a work area. A cancelled edit,
  // a refused lock and a direct assignment go straight to the repaint.
  if (EditAndStore(nCol, col.cPicture, "Record in use", "Please, try again", value) ==
      EditOutcome::Stored) {
    if (col.bPostEdit) col.bPostEdit(value);
    MoveAfterEdit(col.nEditMove);
  }
  DrawSelect();
}

}  // namespace controls

// TWBrowse in-cell editing (written back under a record lock) and the printed list.
#include <algorithm>
#include <cstdio>

#include "controls/browse_cell_editor.h"
#include "controls/browse_links.h"
#include "controls/browse_range.h"
#include "controls/twbrowse.h"
#include "kit/dc_scopes.h"
#include "kit/message_boxes.h"
#include "xbase/area_guard.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "controls/browse_bitmaps.h"

namespace controls {

// Edits browse cells in place and prepares the printed list. Edit runs lEditCol over a cell, which
// calls the editor behind the CellEditor seam, and for a work area it turns the confirmed text
// back into the field's type with CellValueFromText and stores it under a record lock. EditCol
// runs the same editor on a given value and hands the outcome to a callback. Report describes
// columns and row movement as closures, lets the report link run them, and then puts the browse
// back on its row.
xb::Value CellValueFromText(char type, const std::string& text, const xb::Value& old) {
  switch (type) {
    case 'D':
      return xb::Value(xb::CToD(text));
    case 'L':
      return xb::Value(text.find(".T.") != std::string::npos);
    case 'N':
    case 'F': {
      std::string digits;
      // Grouping commas, blanks and currency signs are dropped, so "1,234.50" is read as 1234.5.
      for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
      }
      // Stays 0 when the text holds no readable number, because sscanf then writes nothing.
      double number = 0;
      std::sscanf(digits.c_str(), "%lf", &number);
      return old.IsNumber() ? xb::Value::Number(number, old.NumberWidth(), old.NumberDecimals())
                            : xb::Value(number);
    }
    default:
      return xb::Value(text);
  }
}

// uVar is both input and result, and changes only when the edit is confirmed. False means
// cancelled, or that the cell has no rectangle, as for a column scrolled off to the left.
bool TWBrowse::lEditCol(std::optional<int> nCol, std::string& uVar, const std::string& cPicture,
                        std::function<bool(const std::string&)> bValidCell,
                        std::vector<std::string> aItems) {
  const int col = nCol.value_or(nColAct);
  if (lCellStyle) nColAct = col;
  const auto cell = CellRect(nRowPos, col);
  if (!cell) return false;
  CellEditRequest request;
  request.hBrowse = hWnd;
  request.rcCell = RECT{cell->left + 1, cell->top + 1, cell->right, cell->bottom};
  request.cText = uVar;
  request.cPicture = cPicture;
  request.aItems = std::move(aItems);
  request.bValid = std::move(bValidCell);
  request.nClrFore = nClrText;
  request.nClrBack = nClrPane;
  const std::optional<std::string> edited = kit::Seam<CellEditor>::Get().Edit(request);
  if (!edited) return false;
  uVar = *edited;
  return true;
}

// Edits one cell after another while lAutoSkip is set, until an edit is not confirmed or there is
// no cell left to edit. Columns count from 1.
void TWBrowse::Edit(int nCol) {
  for (;;) {
    // No row to edit: an empty source, or a work area past its last record.
    nLen = bLogicLen ? bLogicLen() : 0;
    if (nLen < 1) return;
    const Cells cells = CurrentCells();
    if (nCol < 1 || nCol > static_cast<int>(cells.size())) return;
    std::string text = CellText(cells[static_cast<size_t>(nCol - 1)]);
    bool confirmed = false;
    xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
    if (area != nullptr) {
      if (area->Eof()) return;
      // A column is written back only when it shows the field of the same number unchanged. A
      // calculated or reordered column still opens the editor, but its text is not stored.
      const bool plainField = nCol <= area->FCount() && CellText(area->FieldGet(nCol)) == text;
      const uint32_t recno = area->RecNo();
      // A lock the caller already holds must survive the edit, so only a lock taken here is
      // released at the end.
      const bool held = area->IsLocked(recno);
      if (!held && !area->RLock(recno, true)) {
        kit::ShowBox(kit::BoxKind::Stop, "Record locked!", std::string("Please, try again"));
        return;
      }
      const bool logical = area->FieldType(nCol) == 'L';
      confirmed =
          lEditCol(nCol, text, "", {},
                   logical ? std::vector<std::string>{".T.", ".F."} : std::vector<std::string>{});
      if (confirmed && plainField) {
        // The value belongs to the locked record, even when something moved the area while
        // the editor was open.
        if (area->RecNo() != recno) area->GoTo(recno);
        // The old value supplies the width and decimals that a numeric field keeps.
        const xb::Value old = area->FieldGet(nCol);
        area->FieldPut(nCol, CellValueFromText(area->FieldType(nCol), text, old));
        area->Flush();
        DrawSelect();
      }
      if (!held) area->Unlock(recno);
    } else {
      confirmed = lEditCol(nCol, text);
    }
    if (!confirmed || !lAutoSkip) return;
    // With three columns, column 2 leads to column 3, and column 3 leads to column 1 of the next
    // row.
    if (nCol < static_cast<int>(cells.size())) {
      ++nCol;
    } else {
      nCol = 1;
      GoDown();
    }
    nColAct = nCol;
  }
}

// Returns false in both cases; the outcome reaches the caller only through bPostEdit, as an empty
// value with VK_ESCAPE or the new value with VK_RETURN.
bool TWBrowse::EditCol(std::optional<int> nCol, const xb::Value& uVar, const std::string& cPicture,
                       std::function<void(const xb::Value&, int)> bPostEdit,
                       std::vector<std::string> aItems) {
  if (uVar.IsLogical() && aItems.empty()) aItems = {".T.", ".F."};
  // The first item stands for true and the last for false, so a caller's own pair must come in
  // that order.
  std::string text =
      uVar.IsLogical() ? (uVar.AsLogical() ? aItems.front() : aItems.back()) : CellText(uVar);
  const bool confirmed = lEditCol(nCol, text, cPicture, {}, aItems);
  if (bPostEdit) {
    if (!confirmed) {
      bPostEdit(xb::Value(), VK_ESCAPE);
    } else if (uVar.IsLogical()) {
      bPostEdit(xb::Value(text == aItems.front()), VK_RETURN);
    } else {
      // Values other than logicals come back as text, even when uVar was a number or a date, so
      // the callback must convert them.
      bPostEdit(xb::Value(text), VK_RETURN);
    }
  }
  return false;
}

std::string TWBrowse::ShowSizes() const {
  std::string text;
  for (size_t i = 0; i < aColSizes.size(); ++i) {
    char width[8];
    std::snprintf(width, sizeof width, "%3d", aColSizes[i]);
    text += (i < aHeaders.size() ? aHeaders[i] : std::string()) + ": " + width + "\r\n";
  }
  return text;
}

bool TWBrowse::Report(std::optional<std::string> cTitle, bool lPreview) {
  xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
  const uint32_t recno = area != nullptr ? area->RecNo() : 0;
  const int64_t nOldAt = nAt;
  const Cells cells = CurrentCells();
  // The width of one letter "B" in the browse font.
  int letter = 8;
  const SIZE size = kit::TextExtent(hWnd, oFont ? oFont->hFont() : nullptr, "B");
  if (size.cx > 0) letter = size.cx;
  BrowseReport report;
  report.cTitle = cTitle.value_or(oWnd != nullptr ? oWnd->GetText() : std::string());
  report.lPreview = lPreview;
  const xb::Date today = xb::Today();
  const std::string time = xb::Time();
  report.cHeaderLine = "Fecha: " + xb::DToC(today) + ", Hora: " + time;
  report.cFooterText = "Qelb QZ - Página";
  std::vector<int> widths = aColSizes;
  // Columns without a stored width count as 80 pixels.
  if (widths.size() < cells.size()) widths.resize(cells.size(), 80);
  for (size_t i = 0; i < cells.size(); ++i) {
    ReportColumn column;
    column.cHeader = i < aHeaders.size() ? aHeaders[i] : std::string(" ");
    // Pixels become whole letters: 80 pixels with a letter of 8 give 10.
    column.nWidth = widths[i] / letter;
    // The cells are fetched again on each call, because the source has moved to another row since
    // the column was set up.
    column.bText = [this, i]() -> std::string {
      const Cells row = CurrentCells();
      if (i >= row.size()) return " ";
      const xb::Value& value = row[i];
      if (value.IsNumber() || IsBitmapDescriptor(value)) return " ";
      return CellText(value);
    };
    report.aColumns.push_back(std::move(column));
  }
  report.bGoTop = [this] {
    if (bGoTop) bGoTop();
  };
  const bool array = IsArray();
  // An empty source (or range) has no row to print: the report's condition fails at once.
  nLen = bLogicLen ? bLogicLen() : 0;
  // Shared by bSkip and bWhile. Starting at 1 lets the first row through before any skip;
  // afterwards a skip that moves no row ends the list. Arrays compare the line count with nLen
  // instead.
  auto lastMoved = std::make_shared<int64_t>(nLen > 0 ? 1 : 0);
  report.bSkip = [this, lastMoved] { return *lastMoved = Skip(1); };
  report.bWhile = [this, array, lastMoved](int64_t nLines) {
    return array ? nLines < nLen : *lastMoved == 1;
  };
  lHitTop = false;
  if (bGoTop) bGoTop();
  const bool printed = BrowseLinked<ReportLink>().Run(report);
  // A work area returns by record number, other sources by their position nAt.
  if (area != nullptr) {
    area->GoTo(recno);
  } else {
    nAt = nOldAt;
  }
  Refresh();
  return printed;
}

}  // namespace controls

// The browse's row sources and its row-colour pattern.
#include "controls/browse_model.h"

#include <windows.h>

#include <algorithm>

#include "controls/browse_range.h"
#include "kit/message_boxes.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/conversions.h"
#include "xbase/settings.h"

namespace controls {
namespace {

// Moves n records in the area one at a time and answers how many it moved: never onto the
// phantom record past the end, never counting the failed step before the first.
int64_t DbSkipper(xb::WorkArea& area, int64_t n) {
  // The count carries the sign of n. With n = 5 and two records below the current one the answer
  // is 2 and the area rests on the last record; an upward move answers a negative count.
  int64_t moved = 0;
  if (n == 0) {
    area.GoTo(area.RecNo());
  } else if (n > 0) {
    while (moved < n) {
      area.Skip(1);
      if (area.Eof()) {
        area.Skip(-1);
        break;
      }
      ++moved;
    }
  } else {
    while (moved > n) {
      area.Skip(-1);
      // No step forward is needed here: skipping back from the first record raises Bof but leaves
      // the area on that record.
      if (area.Bof()) break;
      --moved;
    }
  }
  return moved;
}

// A field's value as the browse shows it: memos as "<Memo>" with content, "<memo>" without.
xb::Value FieldCell(xb::WorkArea& area, int pos) {
  const xb::Value value = area.FieldGet(pos);
  if (area.FieldType(pos) == 'M') return xb::Value(xb::Empty(value) ? "<memo>" : "<Memo>");
  return value;
}

// Two values of different types still match when both are text.
bool SameKind(const xb::Value& a, const xb::Value& b) {
  return a.type() == b.type() || (a.IsText() && b.IsText());
}

// The value of the area's current index key at its current record (NIL without an order).
xb::Value CurrentKeyValue(const std::string& cAlias) {
  // NIL also comes back for a closed alias. The order's key expression is compiled anew on each
  // call, which suits the single check in SetFilter but not a loop over rows.
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr) return {};
  const int order = xb::OrderNumber(*area);
  if (order == 0) return {};
  for (const xb::OrderInfo& info : xb::OrderList(*area)) {
    if (info.number == order) return RangeKey(cAlias, info.key).Value();
  }
  return {};
}

}  // namespace

void BrowseModel::TypeWarning() { kit::ShowBox(kit::BoxKind::Alert, kFilterTypesWarning); }

// Every block looks its area up by alias when it runs instead of keeping a pointer, so an area
// closed in the meantime gives an empty row. The alias is captured as a copy and stays fixed until
// the blocks are built again.
void BrowseModel::SetAlias(const std::string& cNewAlias) {
  cAlias = cNewAlias.empty() ? xb::Areas().AliasOf(0) : cNewAlias;
  const std::string alias = cAlias;
  bLine = [alias]() -> Cells {
    xb::WorkArea* area = xb::AreaOf(alias);
    Cells cells;
    if (area == nullptr) return cells;
    for (int pos = 1; pos <= area->FCount(); ++pos) cells.push_back(FieldCell(*area, pos));
    return cells;
  };
  // Rebuilds the movement and length blocks for the new alias. Field and bounds are the ones
  // already held, so a range set earlier now applies to the new area.
  SetFilter(cField, uValue1, uValue2);
}

void BrowseModel::SetArray(xb::ArrayPtr aNewArray) {
  // A null array becomes an empty one, because the blocks below dereference aArray without a
  // check. They read it through this, so rows added later are seen, and the model must outlive
  // them.
  aArray = aNewArray ? std::move(aNewArray) : std::make_shared<xb::Array>();
  nAt = 1;
  cAlias = "ARRAY";
  cField.clear();
  uValue1 = uValue2 = xb::Value();
  bLogicLen = [this] { return nLen = static_cast<int64_t>(aArray->size()); };
  bGoTop = [this] { nAt = 1; };
  bGoBottom = [this] { nAt = static_cast<int64_t>(aArray->size()); };
  bSkip = [this](int64_t n) -> int64_t {
    const int64_t size = static_cast<int64_t>(aArray->size());
    // The upper bound is at least 1, since clamp needs low <= high even for an empty array. From
    // row 3 of 5, a skip of 10 gives target 5 and answers 2.
    const int64_t target = std::clamp<int64_t>(nAt + n, 1, std::max<int64_t>(size, 1));
    const int64_t moved = target - nAt;
    nAt = target;
    return moved;
  };
  bLine = [this]() -> Cells {
    // nAt is 1 even over an empty array, and the array may have shrunk below it; both cases give
    // no cells.
    if (nAt < 1 || nAt > static_cast<int64_t>(aArray->size())) return {};
    const xb::Value& row = (*aArray)[static_cast<size_t>(nAt - 1)];
    // A row that is itself an array gives one cell per element, a plain value a single cell.
    if (row.IsArray()) return Cells(row.AsArray()->begin(), row.AsArray()->end());
    return Cells{row};
  };
  nLen = bLogicLen();
  lHitTop = lHitBottom = false;
}

void BrowseModel::SetFilter(const std::string& cNewField, const xb::Value& uNewValue1,
                            const xb::Value& uNewValue2) {
  cField = cNewField;
  uValue1 = uNewValue1;
  // A missing upper bound makes a range of one key value. A range needs both a lower bound and a
  // field; without either one the browse walks the whole area.
  uValue2 = uNewValue2.IsNil() ? uNewValue1 : uNewValue2;
  const bool lRange = !uValue1.IsNil() && !cField.empty();
  if (!uValue1.IsNil() && IsWorkArea()) {
    const xb::Value key = CurrentKeyValue(cAlias);
    const xb::Value field = RangeKey(cAlias, cField).Value();
    // A mismatch only warns; the range is installed all the same. Without a current order the key
    // is NIL while the bound is not, so the warning appears then too.
    if (!SameKind(key, field) || !SameKind(key, uValue1) || !SameKind(key, uValue2)) {
      TypeWarning();
    }
  }
  if (IsWorkArea()) {
    const std::string alias = cAlias;
    const xb::Value low = uValue1, high = uValue2;
    bGoTop = [alias, low, lRange] {
      xb::WorkArea* area = xb::AreaOf(alias);
      if (area == nullptr) return;
      const xb::AreaGuard in(area->number());
      if (lRange) {
        // The soft seek lands on the first key at or after the lower bound when the bound itself
        // has no record.
        area->Seek(low, true);
      } else {
        area->GoTop();
      }
    };
    bGoBottom = [alias, high, lRange] {
      xb::WorkArea* area = xb::AreaOf(alias);
      if (area == nullptr) return;
      const xb::AreaGuard in(area->number());
      if (lRange) {
        BRWGOBOTTOM(*area, high);
      } else {
        area->GoBottom();
      }
    };
    if (lRange) {
      // The skip block has to be in place before the length block runs, because RecCount walks the
      // range with bSkip.
      bSkip = BUILDSKIP(cAlias, cField, uValue1, uValue2);
      bLogicLen = [this] { return RecCount(); };
    } else {
      bSkip = [alias](int64_t n) -> int64_t {
        xb::WorkArea* area = xb::AreaOf(alias);
        return area == nullptr ? 0 : DbSkipper(*area, n);
      };
      bLogicLen = [this, alias]() -> int64_t {
        xb::WorkArea* area = xb::AreaOf(alias);
        if (area == nullptr) return 0;
        // In an order the key count is the row count (it leaves out what the area hides).
        if (xb::OrderNumber(*area) != 0) return xb::OrderKeyCount(*area);
        // Outside ADS and without an order this is the physical record count, so records hidden by
        // a filter or by SET DELETED are included.
        if (area->driver().find("ADS") == std::string::npos) return area->RecCount();
        // The key count of the current order; a count that fits one screen is made exact by
        // walking the table.
        const int64_t keys = xb::OrderKeyCount(*area);
        if (keys > nRowCount()) return keys;
        // The walk moves the record pointer, so the current record is remembered and put back.
        // With 20 screen rows, 500 keys are answered as they are, while 12 lead to a walk that
        // leaves deleted records out.
        const uint32_t recno = area->RecNo();
        int64_t count = 0;
        for (area->GoTop(); !area->Eof(); area->Skip(1)) {
          if (!area->Deleted()) ++count;
        }
        area->GoTo(recno);
        return count;
      };
    }
  } else if (!IsArray()) {
    // With no source yet the length is 0. An array source takes neither branch and keeps the
    // blocks SetArray gave it.
    bLogicLen = [] { return int64_t{0}; };
  }
  if (bLogicLen) nLen = bLogicLen();
  lHitTop = lHitBottom = false;
  // Only a range moves the record to its start; without one the area stays where it was.
  if (lRange && IsWorkArea()) GoRangeTop();
}

// Without an answer VThumbStep moves the thumb by the rows moved instead. That is the case in a
// range, without an order and for arrays.
std::optional<int64_t> BrowseModel::KeyPosition() {
  if (!IsWorkArea() || !uValue1.IsNil()) return std::nullopt;
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr || xb::OrderNumber(*area) == 0) return std::nullopt;
  return xb::OrderKeyNo(*area);
}

std::optional<int64_t> BrowseModel::RowNumber() {
  if (IsArray()) return nAt;
  if (!IsWorkArea() || !uValue1.IsNil()) return std::nullopt;
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr || !area->Used() || area->Eof()) return std::nullopt;
  const xb::AreaGuard in(area->number());
  // The record number equals the row number only while nothing reorders or hides records: if
  // record 3 is hidden, record 5 is the fourth row.
  if (xb::OrderNumber(*area) == 0 && area->FilterText().empty() && !xb::settings::Deleted()) {
    return area->RecNo();
  }
  return xb::OrderKeyNo(*area);
}

void BrowseModel::GoRangeTop() {
  if (bGoTop) bGoTop();
}

int64_t BrowseModel::RecCount() {
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr) return 0;
  const xb::AreaGuard in(area->number());
  // The count walks the range, stopping at nMaxFilter when that is set. EvalLen runs it before
  // each line or page move, so a long range makes every move slower.
  return RangeCount(*area, RangeKey(cAlias, cField), uValue1, uValue2, bSkip, nMaxFilter);
}

// ---- Row-colour pattern ----

void BrowseModel::ResetColor() {
  cColor.clear();
  // Row 1 starts with '2', the second colour pair. Rows beyond the 100 characters are covered by
  // PatternAt.
  for (int i = 0; i < 100; ++i) cColor += (i % 2 == 0) ? '2' : '1';
}

void BrowseModel::ReSizePattern() {
  const int rows = nRowCount();
  // A smaller window pulls the current row up to the last visible one, but never below 1.
  nRowPos = std::min(nRowPos, std::max(rows, 1));
  cColor.clear();
  for (int i = 0; i < rows + 4; ++i) cColor += (i % 2 == 0) ? '1' : '2';
}

namespace {
char Opposite(char c) { return c == '1' ? '2' : '1'; }
}  // namespace

// Used when the rows scroll up under a cursor on the last row: the pattern shifts with them, so
// each record keeps its colour. "2121" becomes "1212".
void BrowseModel::DC() {
  if (cColor.empty()) return;
  const char last = cColor.back();
  cColor.erase(0, 1);
  cColor += Opposite(last);
}

// The counterpart of DC for rows scrolling down: a new first character goes in and the last one
// drops out, so the length stays the same.
void BrowseModel::UC() {
  if (cColor.empty()) return;
  cColor.insert(cColor.begin(), Opposite(cColor.front()));
  cColor.pop_back();
}

namespace {
// The pattern character of a screen row; rows past the pattern continue its alternation.
char PatternAt(const std::string& cColor, int nRow) {
  if (cColor.empty() || nRow < 1) return '1';
  const size_t index = static_cast<size_t>(nRow - 1);
  if (index < cColor.size()) return cColor[index];
  const char last = cColor.back();
  // With the pattern "2121", row 6 has index 5, two past the last index 3; the even distance gives
  // the last character, '1'.
  return ((index - (cColor.size() - 1)) % 2 == 0) ? last : Opposite(last);
}
}  // namespace

Colour BrowseModel::PaneColour(int nRow) {
  // Alternating colours win over line style 3, which wins over the plain pane colour. TextColour
  // tests in the same order, so text and background come from the same scheme.
  if (lAlterClr) return PatternAt(cColor, nRow) == '1' ? nClrPRow1 : nClrPRow2;
  if (nLineStyle == 3) return GetSysColor(COLOR_BTNFACE);
  return nXClrPane;
}

Colour BrowseModel::TextColour(int nRow) {
  if (lAlterClr) return PatternAt(cColor, nRow) == '1' ? nClrTRow1 : nClrTRow2;
  if (nLineStyle == 3) return 0;
  return nxClrText;
}

Colour BrowseModel::GetPColor(std::optional<int> nPaneRow, std::optional<int> nTextRow) {
  // A pane row wins when both are given; with neither, the answer is the text colour of nPRow.
  return nPaneRow ? PaneColour(*nPaneRow) : TextColour(nTextRow.value_or(nPRow));
}

}  // namespace controls

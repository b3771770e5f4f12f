// The data grid for key ranges of large tables.
#include "controls/twbrowseex.h"

#include "controls/browse_range.h"
#include "kit/window_glue.h"
#include "xbase/area_guard.h"
#include "xbase/work_area.h"

namespace controls {

std::function<bool()> BBUILDBFILTER(const std::string& cField, const xb::Value& uValue1,
                                    const xb::Value& uValue2, const std::string& cAlias) {
  if (cField.empty() || uValue1.IsNil()) return {};
  auto key = std::make_shared<RangeKey>(cAlias, cField);
  const xb::Value high = uValue2.IsNil() ? uValue1 : uValue2;
  return [key, uValue1, high] { return key->InRange(uValue1, high); };
}

bool TWBrowseEx::IsKindOf(std::string_view cClass) const {
  return cClass == "TWBROWSEEX" || TWBrowse::IsKindOf(cClass);
}

std::shared_ptr<TWBrowseEx> TWBrowseEx::New(const BrowseArgs& args) {
  kit::WindowClassSpec spec;
  spec.cClassName = "TWBROWSEEX";
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  lRegistered = kit::EnsureWindowClass(spec) || lRegistered;
  auto brw = std::make_shared<TWBrowseEx>();
  // The range is set after the placing, so that it is never counted whole.
  BrowseArgs whole = args;
  whole.cField.clear();
  whole.uValue1 = whole.uValue2 = xb::Value();
  Place(brw, whole);
  if (brw->IsWorkArea()) brw->SetFilter(args.cField, args.uValue1, args.uValue2);
  return brw;
}

int64_t TWBrowseEx::nCuenta() {
  xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
  if (area == nullptr || !area->Used()) return 0;
  const xb::AreaGuard in(area->number());
  if (area->Eof()) return 0;  // no current record
  const uint32_t recno = area->RecNo();
  int64_t count = 0;
  if (bGoBottom) bGoBottom();
  bool empty = area->Eof() || area->Bof();
  if (!empty) {
    const auto inRange = BBUILDBFILTER(cField, uValue1, uValue2, cAlias);
    empty = inRange && !inRange();
  }
  if (!empty && area->RecNo() >= 1000) {
    count = kUncountedRows;
  } else if (!empty) {
    // Counted only while the rows fit one screen.
    if (bGoTop) bGoTop();
    const int64_t screen = nRowCount();
    if (!area->Eof()) count = 1;
    while (count > 0) {
      const uint32_t before = area->RecNo();
      Skip(1);
      if (area->Eof() || area->RecNo() == before) break;
      if (++count > screen) {
        count = kUncountedRows;
        break;
      }
    }
  }
  area->GoTo(recno);
  return count;
}

void TWBrowseEx::SetFilter(const std::string& cNewField, const xb::Value& uNewValue1,
                           const xb::Value& uNewValue2) {
  // TWBrowse counts the range once as it sets it: here that count stops at its first row, and
  // nCuenta is the row count from then on.
  const auto limit = nMaxFilter;
  nMaxFilter = 1;
  TWBrowse::SetFilter(cNewField, uNewValue1, uNewValue2);
  nMaxFilter = limit;
  if (!IsWorkArea()) return;
  bLogicLen = [this] { return nCuenta(); };
  nLen = nCuenta();
}

bool TWBrowseEx::HasRows() {
  // With a range its count; without one, a current record (nothing counted).
  if (!uValue1.IsNil() && !cField.empty()) {
    nLen = bLogicLen ? bLogicLen() : 0;
    return nLen > 0;
  }
  xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
  if (area == nullptr) return TWBrowse::HasRows();
  return area->Used() && !area->Eof() && area->RecNo() > 0;
}

TWBrowse::EmptyRowColours TWBrowseEx::EmptyRow(int nRow, bool) {
  // The pattern's colours, whatever lAlterClr says and in every look.
  const bool alternate = lAlterClr;
  lAlterClr = true;
  const EmptyRowColours colours{TextColour(nRow), PaneColour(nRow)};
  lAlterClr = alternate;
  return colours;
}

}  // namespace controls

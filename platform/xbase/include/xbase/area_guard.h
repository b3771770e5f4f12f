// xb::AreaGuard: the current work area kept for a scope. The area current when the guard is made
// is current again when it goes, however the scope ends (a return, an error raised as an
// exception). One guard serves every "select another area for a while" of the system, and
// AreaOf every "the open area under this alias".
//
//   xb::AreaGuard keep;                        // only restores
//   xb::AreaGuard in(xb::Areas().AreaOfAlias("Claves"));  // selects Claves, then restores
//   if (xb::WorkArea* claves = xb::AreaOf("Claves")) ...  // the area itself, nullptr when closed
//   xb::WorkArea& claves = xb::OpenAreaOf("Claves");      // held open: an alias error otherwise
#pragma once

#include <string_view>

#include "xbase/error.h"
#include "xbase/work_area.h"

namespace xb {

// The area open under `alias` (any case) in `areas`; nullptr when the alias is empty or no open
// area has it.
inline WorkArea* AreaOf(std::string_view alias, AreaSet& areas = Areas()) {
  const int number = alias.empty() ? 0 : areas.AreaOfAlias(alias);
  return number == 0 ? nullptr : &areas.Area(number);
}

// The area open under `alias`, where the caller holds it open. When none has it the alias error
// goes through the error handler, and the current area answers if the handler lets the work go on.
inline WorkArea& OpenAreaOf(std::string_view alias, AreaSet& areas = Areas()) {
  if (WorkArea* open = AreaOf(alias, areas)) return *open;
  RaiseBaseError(GenCode::NoAlias, 1002, alias);
  return areas.Area(0);
}

// AreaSelection over the process's areas by default.
class AreaGuard : public AreaSelection {
 public:
  explicit AreaGuard(WorkAreas& areas = Areas()) : AreaSelection(areas) {}
  explicit AreaGuard(int area, WorkAreas& areas = Areas()) : AreaSelection(area, areas) {}
};

}  // namespace xb

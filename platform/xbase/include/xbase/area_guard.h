// xb::AreaGuard: the current work area kept for a scope. The area current when the guard is made
// is current again when it goes, however the scope ends (a return, an error raised as an
// exception). One guard serves every "select another area for a while" of the system, and
// AreaOf every "the open area under this alias".
//
//   xb::AreaGuard keep;                        // only restores
//   xb::AreaGuard in(xb::Areas().AreaOfAlias("Claves"));  // selects Claves, then restores
//   if (xb::WorkArea* claves = xb::AreaOf("Claves")) ...  // the area itself, nullptr when closed
#pragma once

#include <string_view>

#include "xbase/work_area.h"

namespace xb {

// The area open under `alias` (any case) in `areas`; nullptr when the alias is empty or no open
// area has it.
inline WorkArea* AreaOf(std::string_view alias, AreaSet& areas = Areas()) {
  const int number = alias.empty() ? 0 : areas.AreaOfAlias(alias);
  return number == 0 ? nullptr : &areas.Area(number);
}

class AreaGuard {
 public:
  // Notes the current area of `areas` (the process's areas by default).
  explicit AreaGuard(WorkAreas& areas = Areas()) : areas_(areas), kept_(areas.CurrentArea()) {}
  // Notes the current area, then makes `area` current; an area of 0 selects nothing (an alias
  // that no area has leaves the selection as it was).
  explicit AreaGuard(int area, WorkAreas& areas = Areas()) : AreaGuard(areas) {
    if (area != 0) areas_.SelectArea(area);
  }
  ~AreaGuard() {
    if (restore_) areas_.SelectArea(kept_);
  }
  AreaGuard(const AreaGuard&) = delete;
  AreaGuard& operator=(const AreaGuard&) = delete;

  // The area that will be current again at the end.
  int kept() const { return kept_; }
  // Makes the scope end in `area` instead (a task that leaves its first table selected).
  void RestoreTo(int area) { kept_ = area; }
  // Leaves the selection as the scope leaves it (a failed open keeps the area it emptied).
  void Dismiss() { restore_ = false; }

 private:
  WorkAreas& areas_;
  int kept_;
  bool restore_ = true;
};

}  // namespace xb

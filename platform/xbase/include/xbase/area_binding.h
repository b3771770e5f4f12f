// The binding of compiled expressions to the work areas: one interface below both the expression
// compiler, which binds field and alias names to it, and the table engine, which implements it.
#pragma once

#include <cstdint>
#include <string_view>

#include "xbase/value.h"

namespace xb {

// The work areas a compiled expression reads and writes; the table engine implements it over its
// open tables (the tests over records in memory). Areas are numbered from 1; 0 is "none".
class WorkAreas {
 public:
  virtual ~WorkAreas() = default;
  // The number of the current (selected) area; 0 when none is selected.
  virtual int CurrentArea() const = 0;
  // Makes `area` current and answers the area that was; used around alias->(expr).
  virtual int SelectArea(int area) = 0;
  // The area open under this alias (any case), or 0 when no area has it.
  virtual int AreaOfAlias(std::string_view alias) const = 0;
  // The slot (0-based field position) of the field `name` in `area`: names compare without regard
  // to case over their first 10 characters; -1 when the area has no such field or is not in use.
  virtual int FieldSlot(int area, std::string_view name) const = 0;
  // The field at `slot` of the area's current record (a number keeps the field's width and
  // decimals). The slot came from FieldSlot under the current Stamp(). A read that fails raises
  // the engine's error through the handler and answers its substitute.
  virtual Value GetField(int area, int slot) = 0;
  // Assigns the field at `slot` of the area's current record; the engine checks type, width and
  // locks and raises its own errors through the handler.
  virtual void PutField(int area, int slot, const Value& value) = 0;
  // A number that changes whenever an area is opened or closed or an alias changes: compiled
  // expressions keep resolved slots and areas while it stays the same.
  virtual uint64_t Stamp() const = 0;
};

// The current area of `areas` kept for a scope: current again when the selection goes, however
// the scope ends. AreaGuard (area_guard.h) is the same over the process's areas by default.
class AreaSelection {
 public:
  // Notes the current area.
  explicit AreaSelection(WorkAreas& areas) : areas_(areas), kept_(areas.CurrentArea()) {}
  // Notes the current area, then makes `area` current; an area of 0 selects nothing (an alias
  // that no area has leaves the selection as it was).
  AreaSelection(int area, WorkAreas& areas) : AreaSelection(areas) {
    if (area != 0) areas_.SelectArea(area);
  }
  ~AreaSelection() {
    if (restore_) areas_.SelectArea(kept_);
  }
  AreaSelection(const AreaSelection&) = delete;
  AreaSelection& operator=(const AreaSelection&) = delete;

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

// OpenTable: one table opened with LNETUSE for a scope (a failure was told to the user by
// LNETUSE, or once by HeldTables for a table another program holds), closed when the scope ends;
// the selected work area is kept. Field access by name.
#pragma once

#include <string>
#include <string_view>

#include "xbase/area_guard.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace revision {

class OpenTable {
 public:
  // Exclusively with a wait of 2 seconds, in a new work area, the order selected (0: natural).
  explicit OpenTable(const std::string& path, const std::string& alias = "", int order = 1);
  ~OpenTable();
  OpenTable(const OpenTable&) = delete;
  OpenTable& operator=(const OpenTable&) = delete;

  explicit operator bool() const { return area_ != nullptr; }
  xb::WorkArea& operator*() const { return *area_; }
  xb::WorkArea* operator->() const { return area_; }

  // The field of the current record (NIL when the table has no such field).
  xb::Value Get(std::string_view field) const;
  // Stores the value in the field when the table has it.
  void Put(std::string_view field, const xb::Value& value) const;
  // Selects the table for the scope of the returned guard.
  xb::AreaGuard Select() const { return xb::AreaGuard(area_->number()); }

 private:
  xb::AreaGuard kept_;
  xb::WorkArea* area_ = nullptr;
};

}  // namespace revision

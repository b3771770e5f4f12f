// A table opened in a new work area for one task: closed, and the work area selected before
// selected again, when the object goes.
#pragma once

#include <functional>

#include "xbase/area_guard.h"
#include "xbase/work_area.h"

namespace base {

class TaskTable {
 public:
  // `open` opens the table in a new work area (making it current); false when it failed.
  explicit TaskTable(const std::function<bool()>& open) {
    if (open()) area_ = xb::Areas().CurrentArea();
  }
  ~TaskTable() {
    if (area_ != 0) xb::Areas().Area(area_).Close();
  }
  TaskTable(const TaskTable&) = delete;
  TaskTable& operator=(const TaskTable&) = delete;

  bool open() const { return area_ != 0; }
  xb::WorkArea& area() { return xb::Areas().Area(area_); }

 private:
  xb::AreaGuard selected_;  // noted before the open, selected again after the close
  int area_ = 0;
};

}  // namespace base

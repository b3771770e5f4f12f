// A table opened in a new work area for one task: closed, and the work area selected before
// selected again, when the object goes.
#pragma once

#include <functional>

#include "xbase/work_area.h"

namespace base {

class ScopedArea {
 public:
  // `open` opens the table in a new work area (making it current); false when it failed.
  explicit ScopedArea(const std::function<bool()>& open) : previous_(xb::Areas().CurrentArea()) {
    if (open()) area_ = xb::Areas().CurrentArea();
  }
  ~ScopedArea() {
    if (area_ != 0) xb::Areas().Area(area_).Close();
    xb::Areas().Select(previous_);
  }
  ScopedArea(const ScopedArea&) = delete;
  ScopedArea& operator=(const ScopedArea&) = delete;

  bool open() const { return area_ != 0; }
  xb::WorkArea& area() { return xb::Areas().Area(area_); }

 private:
  int previous_;
  int area_ = 0;
};

}  // namespace base

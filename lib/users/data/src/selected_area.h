// Puts the selected work area back when it goes.
#pragma once

#include "xbase/work_area.h"

namespace users {

class KeepSelectedArea {
 public:
  KeepSelectedArea() : area_(xb::Areas().CurrentArea()) {}
  ~KeepSelectedArea() { xb::Areas().Select(area_); }
  KeepSelectedArea(const KeepSelectedArea&) = delete;
  KeepSelectedArea& operator=(const KeepSelectedArea&) = delete;

 private:
  int area_;
};

}  // namespace users

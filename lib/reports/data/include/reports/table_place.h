// PlaceGuard: a work area's order and record kept for a scope, put back however the scope ends.
#pragma once

#include <cstdint>

#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace reports {

class PlaceGuard {
 public:
  explicit PlaceGuard(xb::WorkArea& area)
      : area_(area), order_(xb::OrderNumber(area)), recno_(area.RecNo()) {}
  ~PlaceGuard() {
    if (!area_.Used()) return;
    xb::OrderSetFocus(area_, order_);
    area_.GoTo(recno_);
  }
  PlaceGuard(const PlaceGuard&) = delete;
  PlaceGuard& operator=(const PlaceGuard&) = delete;

 private:
  xb::WorkArea& area_;
  int order_;
  uint32_t recno_;
};

}  // namespace reports

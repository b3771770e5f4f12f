// KeptPosition: a work area's order and record kept for a scope, put back however the scope ends
// (its filter is never touched; nothing is done when the area was closed meanwhile).
#pragma once

#include <cstdint>

#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace base {

class KeptPosition {
 public:
  explicit KeptPosition(xb::WorkArea& area)
      : area_(area), order_(xb::OrderNumber(area)), recno_(area.RecNo()) {}
  ~KeptPosition() {
    if (!area_.Used()) return;
    xb::OrderSetFocus(area_, order_);
    area_.GoTo(recno_);
  }
  KeptPosition(const KeptPosition&) = delete;
  KeptPosition& operator=(const KeptPosition&) = delete;

 private:
  xb::WorkArea& area_;
  int order_;
  uint32_t recno_;
};

}  // namespace base

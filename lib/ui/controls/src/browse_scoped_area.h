// Selects the work area of an alias for a scope and puts the previous one back.
#pragma once

#include <string_view>

#include "xbase/work_area.h"

namespace controls {

class ScopedArea {
 public:
  explicit ScopedArea(std::string_view cAlias) {
    const int number = cAlias.empty() ? 0 : xb::Areas().AreaOfAlias(cAlias);
    if (number != 0) previous_ = xb::Areas().Select(number);
  }
  ~ScopedArea() {
    if (previous_ != 0) xb::Areas().Select(previous_);
  }
  ScopedArea(const ScopedArea&) = delete;
  ScopedArea& operator=(const ScopedArea&) = delete;
  explicit operator bool() const { return previous_ != 0; }

 private:
  int previous_ = 0;
};

}  // namespace controls

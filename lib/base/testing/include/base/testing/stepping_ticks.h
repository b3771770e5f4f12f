// base::testing::SteppingTicks: a tick counter that advances `step` milliseconds at every read,
// installed for its lifetime, so that the base's waits and retries end without waiting.
#pragma once

#include <cstdint>

#include "xbase/clock.h"

namespace base::testing {

class SteppingTicks {
 public:
  explicit SteppingTicks(uint32_t step = 25, uint32_t start = 1000)
      : now_(start), start_(start), scoped_([this, step] { return now_ += step; }) {}
  // Milliseconds the counter has advanced.
  uint32_t Elapsed() const { return now_ - start_; }

 private:
  uint32_t now_;
  uint32_t start_;
  xb::ScopedTickCounter scoped_;
};

}  // namespace base::testing

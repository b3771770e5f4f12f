#include "services/request_ids.h"

namespace services {

int32_t RequestIds::Next(uint32_t nTicks) {
  const auto ticks = static_cast<int32_t>(nTicks);
  // "Moved past" in the counter's own circle, so that a wrap of the tick count still counts.
  const bool moved = !given_ || static_cast<int32_t>(static_cast<uint32_t>(ticks) -
                                                     static_cast<uint32_t>(last_)) > 0;
  last_ = moved ? ticks : static_cast<int32_t>(static_cast<uint32_t>(last_) + 1);
  given_ = true;
  return last_;
}

}  // namespace services

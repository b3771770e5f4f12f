// Ids of the requests whose answers come back later from the management panel: the millisecond
// tick count, unless the tick count has not moved past the last id given, then that id + 1, so
// that no two requests of the process share an id (one answer never serves two requests).
#pragma once

#include <cstdint>

namespace services {

class RequestIds {
 public:
  // The next id for the tick count `nTicks` (ids are 32-bit, as the payloads carry them).
  int32_t Next(uint32_t nTicks);

 private:
  bool given_ = false;
  int32_t last_ = 0;
};

}  // namespace services

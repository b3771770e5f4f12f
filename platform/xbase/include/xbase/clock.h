// The process-wide clock and tick counter behind DATE(), TIME(), SECONDS() and every timing.
//
// Both read the real local clock and a real millisecond counter unless a test installs its own
// with ScopedClock / ScopedTickCounter, which replace them for their lifetime (nested overrides
// restore the previous one). Safe to read from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "xbase/date.h"

namespace xb {

// A local date and time of day.
struct LocalTime {
  Date date;
  int32_t hour = 0;    // 0-23
  int32_t minute = 0;  // 0-59
  int32_t second = 0;  // 0-59
  int32_t millisecond = 0;
};

using ClockFunction = std::function<LocalTime()>;
// A millisecond counter that wraps at 2^32 (after about 49.7 days), like the system's tick count.
using TickFunction = std::function<uint32_t()>;

// The current local time from the installed clock.
LocalTime Now();
// DATE(): today's date.
Date Today();
// TIME(): the time of day as "hh:mm:ss".
std::string Time();
// SECONDS(): seconds since midnight, to the hundredth.
double Seconds();

// The installed tick counter, in milliseconds.
uint32_t TickCount();
// Milliseconds from `earlier` to `later`, correct across one wrap of the counter.
constexpr uint32_t TicksBetween(uint32_t earlier, uint32_t later) { return later - earlier; }

// The real sources: the local time through the C++ library, and a steady millisecond count.
LocalTime RealLocalTime();
uint32_t RealTickCount();

// Replaces the clock while it lives.
class ScopedClock {
 public:
  explicit ScopedClock(ClockFunction clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<const ClockFunction> previous_;
};

// Replaces the tick counter while it lives.
class ScopedTickCounter {
 public:
  explicit ScopedTickCounter(TickFunction ticks);
  ~ScopedTickCounter();
  ScopedTickCounter(const ScopedTickCounter&) = delete;
  ScopedTickCounter& operator=(const ScopedTickCounter&) = delete;

 private:
  std::shared_ptr<const TickFunction> previous_;
};

}  // namespace xb

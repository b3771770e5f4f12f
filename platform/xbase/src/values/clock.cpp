// The process-wide clock and tick counter (see clock.h).
#include "xbase/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

#include "xbase/date_functions.h"

namespace xb {
namespace {

// One mutex guards both slots below. Being function-local statics, they are built on first use, so
// the clock also works during static initialisation.
std::mutex& SourcesMutex() {
  static std::mutex mutex;
  return mutex;
}

// The installed overrides; null means the real source.
std::shared_ptr<const ClockFunction>& InstalledClock() {
  static std::shared_ptr<const ClockFunction> clock;
  return clock;
}

std::shared_ptr<const TickFunction>& InstalledTicks() {
  static std::shared_ptr<const TickFunction> ticks;
  return ticks;
}

// Answers what the slot held before. The old function is released by the caller, after the lock is
// gone.
template <class F>
std::shared_ptr<const F> Swap(std::shared_ptr<const F>& slot, std::shared_ptr<const F> next) {
  std::lock_guard lock(SourcesMutex());
  std::swap(slot, next);
  return next;
}

// The copied pointer keeps the function alive, so it can be called outside the lock even while
// another thread replaces it.
template <class F>
std::shared_ptr<const F> Read(const std::shared_ptr<const F>& slot) {
  std::lock_guard lock(SourcesMutex());
  return slot;
}

}  // namespace

LocalTime RealLocalTime() {
  using namespace std::chrono;
  // The seconds and the milliseconds both derive from this one reading, so they belong to the same
  // moment.
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm parts{};
  {
    // std::localtime shares one buffer; the mutex keeps our readers apart.
    static std::mutex localtime_mutex;
    std::lock_guard lock(localtime_mutex);
    if (const std::tm* local = std::localtime(&seconds)) parts = *local;
  }
  // Before 1970 the remainder is negative: -250 becomes 750 below.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return {MakeDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday), parts.tm_hour,
          parts.tm_min, parts.tm_sec, static_cast<int32_t>(millis < 0 ? millis + 1000 : millis)};
}

// Wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction of two readings still gives the
// right span across one wrap.
uint32_t RealTickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

LocalTime Now() {
  const auto clock = Read(InstalledClock());
  return clock ? (*clock)() : RealLocalTime();
}

// Today() and Time() each read the clock, so a pair of calls can straddle midnight; take one Now()
// when both must agree.
Date Today() { return Now().date; }

std::string Time() {
  const LocalTime now = Now();
  std::string text = "00:00:00";
  const int32_t parts[] = {now.hour, now.minute, now.second};
  for (size_t i = 0; i < 3; ++i) {
    // Forces each part into two digits, so the colons at 2 and 5 are never overwritten.
    const int32_t part = parts[i] < 0 ? 0 : parts[i] % 100;
    text[i * 3] = static_cast<char>('0' + part / 10);
    text[i * 3 + 1] = static_cast<char>('0' + part % 10);
  }
  return text;
}

double Seconds() {
  const LocalTime now = Now();
  // Counted in whole hundredths, dropping the rest: 01:02:03.456 gives 372345, answered as
  // 3723.45.
  const int64_t hundredths =
      ((int64_t{now.hour} * 60 + now.minute) * 60 + now.second) * 100 + now.millisecond / 10;
  return static_cast<double>(hundredths) / 100.0;
}

uint32_t TickCount() {
  const auto ticks = Read(InstalledTicks());
  return ticks ? (*ticks)() : RealTickCount();
}

// Nested scopes must end in reverse order, since each one puts back what it found.
ScopedClock::ScopedClock(ClockFunction clock)
    : previous_(Swap(InstalledClock(), std::make_shared<const ClockFunction>(std::move(clock)))) {}

ScopedClock::~ScopedClock() { Swap(InstalledClock(), std::move(previous_)); }

ScopedTickCounter::ScopedTickCounter(TickFunction ticks)
    : previous_(Swap(InstalledTicks(), std::make_shared<const TickFunction>(std::move(ticks)))) {}

ScopedTickCounter::~ScopedTickCounter() { Swap(InstalledTicks(), std::move(previous_)); }

}  // namespace xb

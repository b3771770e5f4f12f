// The injectable clock and tick counter.
#include "xbase/clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "xbase/date_functions.h"

namespace xb {
namespace {

// The date is fixed, so only the time of day differs between cases; the checks of Today() rely on
// this same day.
LocalTime At(int32_t hour, int32_t minute, int32_t second, int32_t millisecond = 0) {
  return {MakeDate(2013, 7, 1), hour, minute, second, millisecond};
}

TEST(Clock, AnInstalledClockAnswersDateTimeAndSeconds) {
  struct Case {
    LocalTime now;
    const char* time;
    double seconds;
  };
  const Case cases[] = {
      {At(0, 0, 0), "00:00:00", 0.0},
      {At(9, 5, 3, 7), "09:05:03", 32703.0},  // hundredths: 7 ms is 0
      {At(12, 37, 59, 456), "12:37:59", 45479.45},
      {At(23, 59, 59, 999), "23:59:59", 86399.99},
  };
  for (const Case& c : cases) {
    // The lambda refers to c, which outlives it: clock is destroyed at the end of each pass,
    // before the loop moves to the next case.
    ScopedClock clock([&c] { return c.now; });
    EXPECT_EQ(Today(), MakeDate(2013, 7, 1));
    EXPECT_EQ(Time(), c.time);
    // Hundredths are cut, not rounded: 12:37:59.456 is 43200 + 2220 + 59 = 45479 seconds plus .45,
    // and 23:59:59.999 stays 86399.99 instead of reaching 86400.
    EXPECT_DOUBLE_EQ(Seconds(), c.seconds) << c.time;
  }
}

TEST(Clock, OverridesNestAndRestore) {
  ScopedClock outer([] { return At(8, 0, 0); });
  {
    ScopedClock inner([] { return At(9, 0, 0); });
    EXPECT_EQ(Time(), "09:00:00");
  }
  EXPECT_EQ(Time(), "08:00:00");
}

TEST(Clock, TheRealClockGivesALocalTimeOfToday) {
  const LocalTime real = RealLocalTime();
  EXPECT_FALSE(real.date.IsEmpty());
  EXPECT_GE(Year(real.date), 2020);
  EXPECT_GE(real.hour, 0);
  EXPECT_LE(real.hour, 23);
  EXPECT_LE(real.minute, 59);
  // 60 leaves room for a leap second.
  EXPECT_LE(real.second, 60);
  EXPECT_LE(real.millisecond, 999);
  // Without an override the functions read the real clock (allowing for midnight passing).
  const Date today = Today();
  EXPECT_LE(today - real.date, 1);
  EXPECT_GE(today - real.date, 0);
}

TEST(TickCounter, AnInstalledCounterIsReadAndRestored) {
  std::vector<uint32_t> script = {100, 350, 4000};
  size_t next = 0;
  {
    ScopedTickCounter ticks([&] { return script[next++]; });
    // The two reads are separate statements because the order in which call arguments are
    // evaluated is unspecified; the script must give 100 first and 350 second.
    const uint32_t first = TickCount();
    const uint32_t second = TickCount();
    EXPECT_EQ(TicksBetween(first, second), 250u);
    EXPECT_EQ(TickCount(), 4000u);
  }
  EXPECT_EQ(next, 3u);
  TickCount();  // the real counter again: the script is not read
  EXPECT_EQ(next, 3u);
}

TEST(TickCounter, DifferencesSurviveTheWrap) {
  struct Case {
    uint32_t earlier, later, elapsed;
  };
  const Case cases[] = {
      {0xFFFFFF00u, 0x00000100u, 0x200u},
      {0xFFFFFFFFu, 0u, 1u},
      {100u, 350u, 250u},
      {5u, 5u, 0u},
  };
  // The subtraction is modulo 2^32: from 0xFFFFFF00 to 0x100 is 0x100 ticks up to the wrap and
  // 0x100 after it, 0x200 in all.
  for (const Case& c : cases) EXPECT_EQ(TicksBetween(c.earlier, c.later), c.elapsed);
}

TEST(TickCounter, TheRealCounterMovesForward) {
  const uint32_t first = RealTickCount();
  uint32_t last = first;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t now = RealTickCount();
    // A counter one tick back would give 0xFFFFFFFF, in the upper half of the range; an unchanged
    // one gives 0 and passes.
    ASSERT_LT(TicksBetween(last, now), 0x80000000u);  // never backwards
    last = now;
  }
}

}  // namespace
}  // namespace xb

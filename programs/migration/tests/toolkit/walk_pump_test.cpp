// The pump of a walk over many records: messages still run a few dozen times a second, and the
// clock is read at every call only while calls come slowly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "migration/progress.h"

namespace migration {
namespace {

using Clock = std::chrono::steady_clock;

class PumpCounter final : public ProgressSink {
 public:
  void Pump() override { ++pumps; }
  int pumps = 0;
};

class WalkPumpTest : public ::testing::Test {
 protected:
  WalkPumpTest() { SetProgressSink(&counter_); }
  ~WalkPumpTest() override { SetProgressSink(nullptr); }
  PumpCounter counter_;
};

TEST_F(WalkPumpTest, QuickCallsReadTheClockRarelyAndStillPump) {
  WalkPump pump;
  const Clock::time_point start = Clock::now();
  int calls = 0, widest = 0;
  while (Clock::now() - start < std::chrono::milliseconds(300)) {
    pump();
    ++calls;
    widest = std::max(widest, pump.stride());
  }
  // (A pause of the machine sets the stride back to 1 for a while: its widest is what counts.)
  EXPECT_EQ(widest, 64) << calls << " calls in 300 ms";
  // 300 ms at one pump every 20 ms (or a little more): far more than 5, whatever the load.
  EXPECT_GE(counter_.pumps, 5);
}

TEST_F(WalkPumpTest, SlowCallsEachReadTheClock) {
  WalkPump pump;
  for (int i = 0; i < 100; ++i) pump();  // a quick start: the stride grows
  ASSERT_GT(pump.stride(), 1);
  // Calls 3 ms apart: once the stride's calls have passed, every call reads the clock, so that
  // a pump is never more than one call late.
  for (int i = 0; i < 64; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    pump();
  }
  EXPECT_EQ(pump.stride(), 1);
  const int before = counter_.pumps;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    pump();
  }
  const double passed_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // Each call comes 25 ms or more after the one before: each one pumps.
  EXPECT_EQ(counter_.pumps - before, 10) << passed_ms << " ms";
}

}  // namespace
}  // namespace migration

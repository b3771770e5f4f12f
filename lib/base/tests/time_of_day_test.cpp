// TTime arithmetic and text, the stopwatch's laps and its log line, and that SysChange goes only
// to the installed clock setter.
#include "base/time_of_day.h"

#include <gtest/gtest.h>

#include <string>

#include "base/testing/base_test.h"
#include "kit/seam.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"

namespace base {
namespace {

using testing::BaseTest;

// Checks clock arithmetic on TTime values and then the stopwatch built around start and end times.
// cAdd and cSub stay within one day, AddHours runs past 24, and a lap is a plain difference in
// seconds. Setting the clock is observed through a recording setter, and the stopwatch reads a
// scoped clock whose hour and second the test moves by hand.
TEST(TTimeTest, ArithmeticAndText) {
  struct Case {
    const char* what;
    TTime time;
    std::string text;
  };
  TTime added = TTime::New(23, 59, 30);
  added.cAdd(0, 1, 0);  // wraps past midnight
  TTime subtracted = TTime::New(0, 0, 10);
  subtracted.cSub(0, 0, 20);  // wraps back before midnight
  TTime hours = TTime::New(22);
  hours.AddHours(3);  // no wrap
  const Case cases[] = {
      {"25 hours is one past midnight", TTime::New(25), "01:00:00"},
      {"minutes and seconds", TTime::New(1, 2, 3), "01:02:03"},
      {"cAdd wraps", added, "00:00:30"},
      {"cSub wraps", subtracted, "23:59:50"},
      {"AddHours does not wrap", hours, "25:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.time.cGetTime(), c.text) << c.what;
}

TEST(TTimeTest, ALapAcrossMidnightIsNegativeAndNotWrapped) {
  TTime after = TTime::New(0, 0, 30);
  after.cGetTimeElapsed(TTime::New(23, 59, 30));
  EXPECT_LT(after.nTime, 0);
  // 23:59:30 is 86370 seconds into the day, so the lap is -86340 and not the 60 seconds that
  // really passed.
  EXPECT_EQ(after.nTime, 30 - 86370);
}

// Takes the time in place of the machine's clock and keeps it as unpadded text.
struct RecordingSetter final : ClockSetter {
  bool SetTimeOfDay(int h, int m, int s) override {
    set = std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
    return true;
  }
  std::string set;
};

TEST(TTimeTest, SysChangeGoesToTheInstalledSetterOnly) {
  RecordingSetter setter;
  kit::ScopedOverride<ClockSetter> keep(setter);
  EXPECT_TRUE(TTime::New(26, 5, 7).SysChange());
  // Hour 26 was already reduced to 2 when the TTime was made, so the setter receives a valid hour.
  EXPECT_EQ(setter.set, "2:5:7");
}

// Moves the current folder to folder_, because the stopwatch writes its log there, and moves it
// back at the end.
class StopwatchTest : public BaseTest {
 protected:
  StopwatchTest()
      : clock_([this] {
          return xb::LocalTime{
              .date = xb::MakeDate(2012, 6, 15), .hour = hour_, .minute = 0, .second = second_};
        }) {
    (void)xb::SetCurrentFolder(folder_.path());
  }
  ~StopwatchTest() override { (void)xb::SetCurrentFolder(previous_); }
  // Initialised before the constructor body changes the folder, so it holds the one to return to.
  const std::string previous_ = xb::CurrentFolder();
  int hour_ = 10;
  int second_ = 0;
  // Declared after hour_ and second_, which its function reads through this.
  xb::ScopedClock clock_;
};

TEST_F(StopwatchTest, EndWithoutStartSaysSoAndWritesNothing) {
  TTimeElapsed watch;
  watch.End("Clientes");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Reloj no iniciado");
  EXPECT_FALSE(xb::FileExists(folder_ / "Rendimiento.log"));
}

TEST_F(StopwatchTest, LapsAccumulateFromTheFirstStartAndGoToTheLog) {
  TTimeElapsed watch;
  watch.Start();
  second_ = 5;
  watch.End();
  EXPECT_EQ(watch.cGetTimeElapsed(), "00:00:05");
  second_ = 20;
  watch.Start();
  second_ = 50;
  watch.End("Articulo");
  EXPECT_EQ(watch.cGetTimeElapsed(), "00:00:30");
  // The total runs from the first Start at second 0 to second 50. Adding the laps of 5 and 30
  // seconds would give 35, so the pause between them counts.
  EXPECT_EQ(watch.cGetTimeElapsedAcumulated(), "00:00:50");

  std::string log;
  ASSERT_TRUE(xb::ReadWholeFile(folder_ / "Rendimiento.log", &log));
  // The search starts at the colon, which leaves whatever precedes it on the line unchecked.
  EXPECT_NE(log.find(": Tabla:Articulo\tHora inicial:10:00:20\tHora final:10:00:50\t"
                     "tiempo:00:00:30\ttiempo acumulado:00:00:50\t\r\n"),
            std::string::npos)
      << log;
  watch.Reset();
  EXPECT_FALSE(watch.oTimeStart.has_value());
}

}  // namespace
}  // namespace base

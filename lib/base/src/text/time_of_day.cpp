/*
 * Does arithmetic on times of day held as seconds in nTime, and times the laps of a process.
 * Setting, adding and subtracting wrap the result into one day, while elapsed times are plain
 * differences that may be negative. A lap runs from Start to End, which reads the clock again and
 * can log the result; the accumulated time runs from the first Start. Changing the system clock
 * goes through the ClockSetter held by the seam, so another setter can take the place of the
 * Windows one.
 */
#include "base/time_of_day.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "kit/log_file.h"
#include "kit/message_boxes.h"
#include "kit/seam.h"
#include "xbase/clock.h"

namespace base {
namespace {

constexpr double kDay = 86400;

// fmod keeps the sign of its input, hence the extra day for negatives: 90000 gives 3600
// (01:00:00), and -3600 gives 82800 (23:00:00).
double Wrapped(double seconds) {
  double rest = std::fmod(seconds, kDay);
  if (rest < 0) rest += kDay;
  return rest;
}

class SystemClockSetter final : public ClockSetter {
 public:
  bool SetTimeOfDay(int hours, int minutes, int seconds) override {
    SYSTEMTIME now{};
    // SetLocalTime takes a full date and time, so today's date is read first and only the time
    // parts are replaced.
    GetLocalTime(&now);
    now.wHour = static_cast<WORD>(hours);
    now.wMinute = static_cast<WORD>(minutes);
    now.wSecond = static_cast<WORD>(seconds);
    now.wMilliseconds = 0;
    return SetLocalTime(&now) != 0;
  }
};

// The laps' "hh:mm:ss" text: the difference of two times, no wrap.
std::string Difference(const std::optional<TTime>& later, const std::optional<TTime>& earlier) {
  // Works on a copy, because cGetTimeElapsed overwrites the time it is called on and the stored
  // readings must stay as they are.
  TTime lap = later.value_or(TTime{});
  return lap.cGetTimeElapsed(earlier.value_or(TTime{}));
}

}  // namespace

ClockSetter& ClockSetter::Production() {
  static SystemClockSetter setter;
  return setter;
}

TTime TTime::New(double hours, double minutes, double seconds) {
  TTime time;
  time.nTime = Wrapped(hours * 3600 + minutes * 60 + seconds);
  return time;
}

TTime TTime::System() {
  const xb::LocalTime now = xb::Now();
  return New(now.hour, now.minute, now.second);
}

std::string TTime::cAdd(double hours, double minutes, double seconds) {
  nTime = Wrapped(nTime + New(hours, minutes, seconds).nTime);
  return cGetTime();
}

std::string TTime::cSub(double hours, double minutes, double seconds) {
  return cSub(New(hours, minutes, seconds));
}

std::string TTime::cSub(const TTime& other) {
  nTime = Wrapped(nTime - other.nTime);
  return cGetTime();
}

// Changes this object: afterwards nTime holds the difference, not the time of day. Without an
// argument it only formats the current value.
std::string TTime::cGetTimeElapsed(const std::optional<TTime>& other) {
  if (other) nTime -= other->nTime;
  return cGetTime();
}

std::string TTime::cGetTime() const {
  // Whole hours, then minutes and seconds of the rest; a negative lap keeps its sign per part.
  const long long total = static_cast<long long>(std::trunc(nTime));
  // Division and remainder both truncate toward zero, so -3661 seconds give -1, -1 and -1.
  const long long hours = total / 3600;
  const long long minutes = (total % 3600) / 60;
  const long long seconds = total % 60;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return text;
}

bool TTime::SysChange() const {
  // Wrapped first, since nTime may hold a negative lap: -1 becomes 86399 and sets 23:59:59.
  const long long total = static_cast<long long>(Wrapped(nTime));
  return kit::Seam<ClockSetter>::Get().SetTimeOfDay(static_cast<int>(total / 3600),
                                                    static_cast<int>(total % 3600 / 60),
                                                    static_cast<int>(total % 60));
}

void TTimeElapsed::Start() {
  oTimeBefore = TTime::System();
  // Later calls begin a new lap but keep the first start, on which the accumulated time rests
  // until Reset.
  if (!oTimeStart) oTimeStart = oTimeBefore;
}

void TTimeElapsed::End(const std::optional<std::string>& table) {
  if (!oTimeBefore) {
    kit::ShowBox(kit::BoxKind::Info, "Reloj no iniciado");
    return;
  }
  oTimeAfter = TTime::System();
  oTimeAfterAcumulated = oTimeAfter;
  // Must follow both assignments above, because the log lines are worked out from them.
  if (table) WriteLog(*table);
}

std::string TTimeElapsed::cGetTimeElapsed() const { return Difference(oTimeAfter, oTimeBefore); }

std::string TTimeElapsed::cGetTimeElapsedAcumulated() const {
  return Difference(oTimeAfterAcumulated, oTimeStart);
}

void TTimeElapsed::WriteLog(const std::string& table) const {
  const std::string start = oTimeBefore.value_or(TTime{}).cGetTime();
  const std::string end = oTimeAfter.value_or(TTime{}).cGetTime();
  kit::LOGFILE("Rendimiento.log",
               {"Tabla:" + table, "Hora inicial:" + start, "Hora final:" + end,
                "tiempo:" + cGetTimeElapsed(), "tiempo acumulado:" + cGetTimeElapsedAcumulated()});
}

void TTimeElapsed::Reset() { *this = TTimeElapsed{}; }

}  // namespace base

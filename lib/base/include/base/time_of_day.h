// TTime, a time of day in seconds since midnight, and TTimeElapsed, a stopwatch over it that can
// write each lap to "Rendimiento.log". The per-company rebuild of the revision update times its
// tables with them when asked to.
#pragma once

#include <optional>
#include <string>

namespace base {

class TTime {
 public:
  // hours × 3600 + minutes × 60 + seconds, modulo one day.
  static TTime New(double hours = 0, double minutes = 0, double seconds = 0);
  // The clock's present time of day.
  static TTime System();

  double nTime = 0;  // seconds since midnight (below 86400 after every wrapping operation)

  void AddHours(double n) { nTime += n * 3600; }                   // no wrap
  void AddMinutes(double n) { nTime += n * 60; }                   // no wrap
  void AddSeconds(double n) { nTime += n; }                        // no wrap
  std::string cAdd(double hours, double minutes, double seconds);  // wraps
  std::string cSub(double hours, double minutes, double seconds);  // wraps
  std::string cSub(const TTime& other);                            // wraps
  // Subtracts `other` from this time (no wrap: a lap across midnight is negative).
  std::string cGetTimeElapsed(const std::optional<TTime>& other = {});
  // "hh:mm:ss", each part two digits.
  std::string cGetTime() const;
  // Sets the computer's clock to this time of day (today's date). Only when called; tests
  // replace the setter (ClockSetter) so that the machine's clock is never touched.
  bool SysChange() const;
};

// Where TTime::SysChange sets the clock: the system's clock in production.
class ClockSetter {
 public:
  virtual ~ClockSetter() = default;
  virtual bool SetTimeOfDay(int hours, int minutes, int seconds) = 0;
  static ClockSetter& Production();
};

class TTimeElapsed {
 public:
  std::optional<TTime> oTimeBefore, oTimeAfter, oTimeAfterAcumulated, oTimeStart;

  void Start();
  // Ends the lap; without a Start, says "Reloj no iniciado" and does nothing else. With a table
  // name the lap goes to the log.
  void End(const std::optional<std::string>& table = {});
  std::string cGetTimeElapsed() const;
  std::string cGetTimeElapsedAcumulated() const;
  // Appends the lap's line to "Rendimiento.log" in the current folder.
  void WriteLog(const std::string& table) const;
  void Reset();
};

}  // namespace base

// What a long migration loop tells the world: the pump that keeps the dialog alive, the two
// meters, and the steps it had to skip. The run installs a sink that drives the update dialog;
// with none installed (tests, tools) the calls do nothing but record.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/skipped_steps.h"

namespace migration {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void Pump() {}  // let pending window messages run
  // The tables meter: one more table done (hourglass cursor shown).
  virtual void StepTables() {}
  virtual void SetTables(double position, double total, const std::string& text) {
    (void)position, (void)total, (void)text;
  }
  virtual void SetCompanies(double position, double total, const std::string& text) {
    (void)position, (void)total, (void)text;
  }
  // A new count on the tables meter from 0, its text as given (empty: none).
  virtual void StartTables(double total, const std::string& text) { (void)total, (void)text; }
  // The tables meter at its end: the work it counted is done.
  virtual void EndTables() {}
};

// Installs the sink (nullptr: none). The caller keeps it alive while installed.
void SetProgressSink(ProgressSink* sink);
ProgressSink& Progress();

// The progress pump of every long loop: lets pending messages run when 20 ms or more have passed
// since it last did; always true.
bool LCAMBIAICO();
// LCAMBIAICO for a walk over many records, one object per walk. The cadence is LCAMBIAICO's, but
// the clock, itself a call into the system and dearer than a record's work, is read at every call
// only while records come slowly: while they come quickly it is read once every few calls (at
// most 64), the stride doubling while less than a millisecond passes between two readings and
// going back to every call as soon as two readings lie further apart than that.
class WalkPump {
 public:
  void operator()() {
    if (++calls_ >= stride_) Read();
  }
  int stride() const { return stride_; }  // the calls between two readings of the clock

 private:
  void Read();
  int stride_ = 1;
  int calls_ = 0;
  std::chrono::steady_clock::time_point last_read_{};
};

// Advances the tables meter by one and lets messages run; called after each converted table.
void SETMTR();

// A step that could not be done (its table did not open in time, its copy failed). The user was
// told when it happened; the run lists them at its end and writes no success marker.
using base::ClearSkippedSteps;
using base::SkippedStep;
using base::SkippedSteps;
// Records a skipped step for the current company.
void RecordSkipped(std::string step, std::string reason);

}  // namespace migration

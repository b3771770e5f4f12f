#include "migration/progress.h"

#include <chrono>
#include <utility>

#include "migration/migration_state.h"
#include "xbase/collation.h"

namespace migration {
namespace {

ProgressSink*& InstalledSink() {
  static ProgressSink* sink = nullptr;
  return sink;
}

std::vector<SkippedStep>& Skipped() {
  static std::vector<SkippedStep> steps;
  return steps;
}

}  // namespace

void SetProgressSink(ProgressSink* sink) { InstalledSink() = sink; }

ProgressSink& Progress() {
  static ProgressSink silent;
  ProgressSink* sink = InstalledSink();
  return sink ? *sink : silent;
}

bool LCAMBIAICO() {
  // Loops call this at every record (or field); messages are let run a few dozen times a second,
  // as each pump is a round trip to the window system.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last_pump{};
  const Clock::time_point now = Clock::now();
  if (now - last_pump >= std::chrono::milliseconds(20)) {
    last_pump = now;
    Progress().Pump();
  }
  return true;
}

void SETMTR() {
  Progress().StepTables();
  Progress().Pump();
}

void RecordSkipped(std::string step, std::string reason) {
  // A step already listed for the company keeps its first reason: the one said to the user.
  const std::string& company = State().current_company;
  for (const SkippedStep& skipped : Skipped()) {
    if (skipped.company == company && xb::Upper(skipped.step) == xb::Upper(step)) return;
  }
  Skipped().push_back({company, std::move(step), std::move(reason)});
}

const std::vector<SkippedStep>& SkippedSteps() { return Skipped(); }

void ClearSkippedSteps() { Skipped().clear(); }

}  // namespace migration

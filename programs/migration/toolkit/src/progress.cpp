#include "migration/progress.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "migration/migration_state.h"

namespace migration {
namespace {

ProgressSink*& InstalledSink() {
  static ProgressSink* sink = nullptr;
  return sink;
}

// Lets messages run when 20 ms or more have passed since they last did: a few dozen times a
// second, as each pump is a round trip to the window system.
void PumpWhenDue(std::chrono::steady_clock::time_point now) {
  static std::chrono::steady_clock::time_point last_pump{};
  if (now - last_pump >= std::chrono::milliseconds(20)) {
    last_pump = now;
    Progress().Pump();
  }
}

}  // namespace

void SetProgressSink(ProgressSink* sink) { InstalledSink() = sink; }

ProgressSink& Progress() {
  static ProgressSink silent;
  ProgressSink* sink = InstalledSink();
  return sink ? *sink : silent;
}

bool LCAMBIAICO() {
  // Loops call this at every record (or field, or file).
  PumpWhenDue(std::chrono::steady_clock::now());
  return true;
}

void WalkPump::Read() {
  constexpr int kLongestStride = 64;
  calls_ = 0;
  const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  const bool quick = now - last_read_ < std::chrono::milliseconds(1);
  last_read_ = now;
  stride_ = quick ? std::min(stride_ * 2, kLongestStride) : 1;
  PumpWhenDue(now);
}

void SETMTR() {
  Progress().StepTables();
  Progress().Pump();
}

void RecordSkipped(std::string step, std::string reason) {
  base::RecordSkipped(State().current_company, std::move(step), std::move(reason));
}

}  // namespace migration

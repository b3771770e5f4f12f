#include "migration/progress.h"

#include <utility>

#include "migration/migration_state.h"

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
  Progress().Pump();
  return true;
}

void SETMTR() {
  Progress().StepTables();
  Progress().Pump();
}

void RecordSkipped(std::string step, std::string reason) {
  Skipped().push_back({State().current_company, std::move(step), std::move(reason)});
}

const std::vector<SkippedStep>& SkippedSteps() { return Skipped(); }

void ClearSkippedSteps() { Skipped().clear(); }

}  // namespace migration

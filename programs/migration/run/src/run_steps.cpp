/*
 * Lets a run be ended right after a chosen step. StepDone compares the step just finished with the
 * number in an environment variable, read afresh at each call, and on a match ends the process
 * through Services().
 */
#include "migration/run_steps.h"

#include <windows.h>

#include <string>

#include "migration/run_services.h"

namespace migration {
namespace {

// The step the variable names; 0 when it is unset or names none.
int StepToEndAfter() {
  char value[16] = {};
  const DWORD length = GetEnvironmentVariableA(kEndAfterStepVariable, value, sizeof value);
  // A value that does not fit makes Windows return the size needed, 16 or more here, and is
  // treated as unset.
  if (length == 0 || length >= sizeof value) return 0;
  try {
    // Leading digits are enough, so "3x" gives 3; text without a number, or one too large, throws
    // and becomes 0.
    return std::stoi(value);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

const char* RunStepName(RunStep step) {
  switch (step) {
    case RunStep::kEarlierMarkerRemoved:
      return "EarlierMarkerRemoved";
    case RunStep::kCompanyListFilled:
      return "CompanyListFilled";
    case RunStep::kOldFoldersSetAside:
      return "OldFoldersSetAside";
    case RunStep::kFirstCompanyMigrated:
      return "FirstCompanyMigrated";
    case RunStep::kCompanyLoopEnded:
      return "CompanyLoopEnded";
    case RunStep::kReportsRestored:
      return "ReportsRestored";
    case RunStep::kCompanyListWritten:
      return "CompanyListWritten";
    case RunStep::kVersionRecorded:
      return "VersionRecorded";
    case RunStep::kMarkerWritten:
      return "MarkerWritten";
  }
  return "";
}

void StepDone(RunStep step) {
  // No RunStep may have the value 0, or it would match an unset variable.
  if (StepToEndAfter() == static_cast<int>(step)) Services().EndProcess(kEndedAfterStepCode);
}

}  // namespace migration

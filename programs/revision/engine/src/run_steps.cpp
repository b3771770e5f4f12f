/*
 * Lets a run be cut off right after a chosen step. StepDone is called as steps finish, reads a
 * step number from an environment variable each time and ends the process when the two match.
 */
#include "revision/run_steps.h"

#include <windows.h>

#include <string>

namespace revision {
namespace {

// The step the variable names; 0 when it is unset or names none.
int StepToEndAfter() {
  char value[16] = {};
  const DWORD length = GetEnvironmentVariableA(kEndAfterStepVariable, value, sizeof value);
  // The call returns 0 for an unset variable and the size needed for a value too long for the
  // buffer; both mean no step.
  if (length == 0 || length >= sizeof value) return 0;
  try {
    return std::stoi(value);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

const char* RunStepName(RunStep step) {
  switch (step) {
    case RunStep::kReportsRestored:
      return "ReportsRestored";
    case RunStep::kOriginPathCleared:
      return "OriginPathCleared";
    case RunStep::kFirstTableSetAside:
      return "FirstTableSetAside";
    case RunStep::kFirstTableRebuilt:
      return "FirstTableRebuilt";
    case RunStep::kFirstCompanyTables:
      return "FirstCompanyTables";
    case RunStep::kFirstCompanyUpdated:
      return "FirstCompanyUpdated";
    case RunStep::kCompanyLoopEnded:
      return "CompanyLoopEnded";
    case RunStep::kRevisionRecorded:
      return "RevisionRecorded";
  }
  return "";
}

void StepDone(RunStep step) {
  if (StepToEndAfter() == static_cast<int>(step)) {
    // No destructors run, so files stay as an abrupt stop leaves them.
    TerminateProcess(GetCurrentProcess(), kEndedAfterStepCode);
  }
}

}  // namespace revision

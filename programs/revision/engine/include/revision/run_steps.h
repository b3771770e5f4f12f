// The steps of an update run, in the order a run that rebuilds its companies passes them, and the
// test seam that ends the process right after one of them: the end-to-end tests set the
// environment variable to a step's number to stop a run there as a kill would (no flush, no
// message, no clean-up). Unset, as it always is in production, passing a step does nothing.
#pragma once

namespace revision {

enum class RunStep : int {
  kReportsRestored = 1,      // the reports of the passed revisions restored
  kOriginPathCleared = 2,    // after a migration: the origin path of the version record blanked
  kFirstTableSetAside = 3,   // the first table of the first company set aside, its template in
  kFirstTableRebuilt = 4,    // that table refilled and its X copy erased
  kFirstCompanyTables = 5,   // every table of the first company rebuilt, before its corrections
  kFirstCompanyUpdated = 6,  // the first company's corrections made
  kCompanyLoopEnded = 7,     // every company updated, the revision not yet recorded
  kRevisionRecorded = 8,     // the release reached written, the origin path not yet back
};
inline constexpr RunStep kFirstRunStep = RunStep::kReportsRestored;
inline constexpr RunStep kLastRunStep = RunStep::kRevisionRecorded;

// The variable that names the step after which the process ends, and the exit code it ends with.
inline constexpr const char* kEndAfterStepVariable = "TAMBLOR_END_AFTER_STEP";
inline constexpr unsigned kEndedAfterStepCode = 87;

// The step's name, for test names and messages ("FirstTableSetAside").
const char* RunStepName(RunStep step);

// The run has passed `step`: when the variable names it, the process ends here with
// kEndedAfterStepCode.
void StepDone(RunStep step);

}  // namespace revision

// The numbered steps of a run, in the order a run with an origin passes them, and the test seam
// that ends the process right after one of them: the end-to-end tests set the environment
// variable to a step's number to stop a run there as a kill would (no flush, no message, no
// clean-up). Unset, as it always is in production, passing a step does nothing.
#pragma once

namespace migration {

enum class RunStep : int {
  kEarlierMarkerRemoved = 1,  // the marker of an earlier run erased; nothing else changed yet
  kCompanyListFilled = 2,     // the company list emptied and refilled from the origin
  kOldFoldersSetAside = 3,    // the old company folders set aside or removed
  kFirstCompanyMigrated = 4,  // the first company of the list made and converted
  kCompanyLoopEnded = 5,      // every company made and converted
  kReportsRestored = 6,       // the reports newer than the origin restored
  kCompanyListWritten = 7,    // the company list written to disk
  kVersionRecorded = 8,       // the version record written
  kMarkerWritten = 9,         // the completion marker written (when nothing was skipped)
};
inline constexpr RunStep kFirstRunStep = RunStep::kEarlierMarkerRemoved;
inline constexpr RunStep kLastRunStep = RunStep::kMarkerWritten;

// The variable that names the step after which the process ends, and the exit code it ends with.
inline constexpr const char* kEndAfterStepVariable = "BRELKO_END_AFTER_STEP";
inline constexpr unsigned kEndedAfterStepCode = 86;

// The variable that names a file change after which the process ends, as a kill there would end
// it: a file-name pattern with wildcards, matched without regard to case against the changed
// file's name or, when it holds folders, against as many last parts of its path ("COLUMNAS.*",
// "DBF02\WCABDOC.*", "~XBPK*.TMP"), and after a "|" the count of the change (1 when left out).
// A change is a file made, erased, renamed or put in another's place; the process ends right
// after the change that matches for the count's time, with kEndedAfterStepCode. Unset, as it
// always is in production, nothing watches the file changes.
inline constexpr const char* kEndAfterFileChangeVariable = "BRELKO_END_AFTER_FILE_CHANGE";
// Installs the watch the variable asks for (once, before the run changes any file).
void WatchFileChanges();

// The step's name, for test names and messages ("ReportsRestored").
const char* RunStepName(RunStep step);

// The run has passed `step`: when the variable names it, the process ends here with
// kEndedAfterStepCode (through RunServices::EndProcess).
void StepDone(RunStep step);

}  // namespace migration

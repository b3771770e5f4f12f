// What the tests of stopped and repeated runs share: an environment variable set for the programs
// a test starts, and whether a run ended of itself with its closing message and nothing skipped.
// Header only: the run's texts come from the migration run, which the support library does not
// link.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "migration/run.h"
#include "support/attended_run.h"
#include "support/program_texts.h"

namespace end_to_end {

// Sets an environment variable for the programs this process starts, while in scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    SetEnvironmentVariableA(name_, value.c_str());
  }
  ~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// Whether the run ended of itself with the closing message (Tamblor's, or Brelko's without
// Tamblor) as its last box, and with no step skipped.
inline ::testing::AssertionResult Completed(const AttendedRun& run) {
  const std::string boxes = ::testing::PrintToString(run.boxes);
  if (!run.finished)
    return ::testing::AssertionFailure() << "killed past its limit; boxes " << boxes;
  if (run.boxes.empty() || run.boxes.back() != kCompleted) {
    return ::testing::AssertionFailure()
           << "did not end with Tamblor's closing message; boxes " << boxes;
  }
  const std::string skipped = migration::SkippedStepsMessage().substr(0, 40);
  for (const std::string& box : run.boxes) {
    if (box.starts_with(skipped)) return ::testing::AssertionFailure() << "skipped steps: " << box;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace end_to_end

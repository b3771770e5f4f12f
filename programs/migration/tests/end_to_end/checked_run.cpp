/*
 * Brackets one attended run with two fingerprints of the origin tree; its checks are non-fatal, so
 * the caller gets the run back even when one fails.
 */
#include "checked_run.h"

#include <gtest/gtest.h>

#include "support/installation_facts.h"

namespace end_to_end {

AttendedRun RunBrelkoChecked(const RunLayout& layout) {
  // Tests damage the origin before calling, so the reference already holds that damage and only
  // later changes fail.
  const auto origin_before = TreeFingerprint(layout.origin);
  const AttendedRun run = RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(90)});
  EXPECT_TRUE(run.started) << BrelkoCommand(layout);
  EXPECT_TRUE(run.finished) << "windows seen: " << ::testing::PrintToString(run.other_windows)
                            << " boxes: " << ::testing::PrintToString(run.boxes);
  EXPECT_TRUE(run.error_windows.empty()) << ::testing::PrintToString(run.error_windows);
  EXPECT_EQ(TreeFingerprint(layout.origin), origin_before) << "the origin was changed";
  return run;
}

}  // namespace end_to_end

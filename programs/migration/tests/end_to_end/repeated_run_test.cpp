// Runs over a destination that an earlier run has already migrated: run again to the end, or
// stopped right after each of the run's steps (the test seam ends Brelko there as a kill would)
// and then run again. A stopped run leaves no completion marker, neither its own nor the one of
// the earlier run; the origin stays byte for byte as it was; and the run that follows completes
// with the same live rows in every table of DBF, the company folders and INF as the first run.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "base/testing/scratch_folder.h"
#include "migration/run.h"
#include "migration/run_steps.h"
#include "support/attended_run.h"
#include "support/installation_facts.h"
#include "support/live_rows.h"
#include "support/program_texts.h"
#include "support/run_layout.h"
#include "support/stopped_runs.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

using migration::RunStep;

// The cheapest origin with company folders and reports of its own: it stores its totals (no
// recalculation) and is of 2012 (no logo step, the fewest reports to restore).
constexpr const char* kOrigin = "ORG-2012";

void CopyTree(const std::string& from, const std::string& to) {
  ASSERT_TRUE(xb::MakeFolders(to).ok()) << to;
  std::vector<xb::DirEntry> entries;
  ASSERT_TRUE(
      xb::ListDirectory(from + "\\", &entries, {.files = true, .folders = true, .hidden = true})
          .ok());
  for (const xb::DirEntry& entry : entries) {
    if (entry.folder) {
      CopyTree(from + "\\" + entry.name, to + "\\" + entry.name);
    } else {
      // A plain copy: the data core's safe copy commits every file, a thousand of them here.
      ASSERT_TRUE(
          CopyFileA((from + "\\" + entry.name).c_str(), (to + "\\" + entry.name).c_str(), FALSE))
          << entry.name;
    }
  }
}

std::string Marker(const std::string& root) { return root + "\\EXE\\Correcto.txt"; }

// A second run over a completed destination, Tamblor included as in the product: the first
// run's rows in every table. The cheapest origin by default; the others on request
// (--gtest_also_run_disabled_tests), a minute each.
class SecondRunTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SecondRunTest, LeavesTheFirstRunsRows) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), GetParam(), OwnFolder());
  const auto origin_before = TreeFingerprint(layout.origin);
  ASSERT_TRUE(Completed(RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(90)})));
  const LiveRowsSnapshot first = SnapshotLiveRows(layout.destination);
  EXPECT_TRUE(Completed(RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(90)})));
  EXPECT_TRUE(xb::FileExists(Marker(layout.destination)));
  EXPECT_EQ(SnapshotDifference(first, SnapshotLiveRows(layout.destination)), "");
  EXPECT_EQ(TreeFingerprint(layout.origin), origin_before) << "the origin was changed";
}

std::string OriginName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cheapest, SecondRunTest, ::testing::Values(kOrigin), OriginName);
INSTANTIATE_TEST_SUITE_P(DISABLED_OtherOrigins, SecondRunTest,
                         ::testing::Values("ORG-2005", "ORG-2005B", "ORG-2009P", "ORG-2008U",
                                           "ORG-2011T", "ORG-EDP", "ORG-NOUSR", "ORG-L7",
                                           "ORG-L7TPV", "ORG-L6", "ORG-L5", "ORG-L4"),
                         OriginName);

// Runs stopped after a step. Brelko alone (no Tamblor beside it, so it ends with its own closing
// message): the steps are its own, and a run costs a third of the time. The origin is migrated
// once for the whole suite; each case stops a run over a copy of that completed destination
// (its marker included) and then runs it again.
class StoppedRunTest : public ::testing::TestWithParam<RunStep> {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<base::testing::ScratchFolder>();
    first_ = LayOut(folder_->path(), kOrigin, OwnFolder());
    origin_before_ = TreeFingerprint(first_.origin);
    if (!xb::EraseFile(first_.destination + "\\EXE\\Tamblor.exe").ok()) {
      first_ready_ = ::testing::AssertionFailure() << "Tamblor.exe could not be taken away";
      return;
    }
    first_ready_ =
        Completed(RunAttended(BrelkoCommand(first_), {.limit = std::chrono::seconds(90)}));
    first_rows_ = SnapshotLiveRows(first_.destination);
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(first_ready_) << first_ready_.message();
    ASSERT_TRUE(xb::FileExists(Marker(first_.destination)));
  }

  // A copy of the completed destination under `name`, with the shared origin.
  static RunLayout CopyOfFirst(const std::string& name) {
    const RunLayout layout{first_.origin, folder_->path() + "\\" + name};
    CopyTree(first_.destination, layout.destination);
    return layout;
  }

  static inline std::unique_ptr<base::testing::ScratchFolder> folder_;
  static inline RunLayout first_;
  static inline std::map<std::string, uint64_t> origin_before_;
  static inline ::testing::AssertionResult first_ready_ = ::testing::AssertionFailure();
  static inline LiveRowsSnapshot first_rows_;
};

TEST_P(StoppedRunTest, LeavesNoMarkerAndTheNextRunGivesTheFirstRunsRows) {
  const RunStep step = GetParam();
  const RunLayout layout = CopyOfFirst(migration::RunStepName(step));
  {
    const ScopedVariable end_after(migration::kEndAfterStepVariable,
                                   std::to_string(static_cast<int>(step)));
    const AttendedRun stopped =
        RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(90)});
    ASSERT_TRUE(stopped.finished) << "boxes: " << ::testing::PrintToString(stopped.boxes);
    ASSERT_EQ(stopped.exit_code, migration::kEndedAfterStepCode)
        << "the run did not reach the step; boxes: " << ::testing::PrintToString(stopped.boxes);
  }
  EXPECT_FALSE(xb::FileExists(Marker(layout.destination))) << "a marker outlived the stopped run";
  EXPECT_EQ(TreeFingerprint(first_.origin), origin_before_) << "the origin was changed";

  EXPECT_TRUE(Completed(RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(90)})));
  EXPECT_TRUE(xb::FileExists(Marker(layout.destination)));
  EXPECT_EQ(SnapshotDifference(first_rows_, SnapshotLiveRows(layout.destination)), "");
  EXPECT_EQ(TreeFingerprint(first_.origin), origin_before_) << "the origin was changed";
}

// Every step before the marker; the last three lie between the report restore and the marker.
INSTANTIATE_TEST_SUITE_P(EveryStep, StoppedRunTest,
                         ::testing::Values(RunStep::kEarlierMarkerRemoved,
                                           RunStep::kCompanyListFilled,
                                           RunStep::kOldFoldersSetAside,
                                           RunStep::kFirstCompanyMigrated,
                                           RunStep::kCompanyLoopEnded, RunStep::kReportsRestored,
                                           RunStep::kCompanyListWritten, RunStep::kVersionRecorded),
                         [](const ::testing::TestParamInfo<RunStep>& info) {
                           return std::string(migration::RunStepName(info.param));
                         });

}  // namespace
}  // namespace end_to_end

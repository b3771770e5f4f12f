// A run killed once the first company has begun leaves the origin untouched, and a second run on
// the same destination completes and writes the marker.
#include <gtest/gtest.h>

#include "base/testing/scratch_folder.h"
#include "support/attended_run.h"
#include "support/installation_facts.h"
#include "support/program_texts.h"
#include "support/run_layout.h"
#include "xbase/file_services.h"

namespace end_to_end {
namespace {

TEST(KilledRun, LeavesTheOriginUntouchedAndASecondRunCompletes) {
  base::testing::ScratchFolder folder;
  const RunLayout layout = LayOut(folder.path(), "ORG-2012", OwnFolder());
  const auto origin_before = TreeFingerprint(layout.origin);

  // The destination's own company folder is set aside first; the new one appearing means the
  // first company has begun.
  const std::string dest = layout.destination + "\\";
  const AttendedRun cut =
      RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(60), .kill_when = [&] {
                                            return xb::FolderExists(dest + "__DBF01") &&
                                                   xb::FolderExists(dest + "DBF01");
                                          }});
  ASSERT_TRUE(cut.killed) << "the run ended before its first company began";
  EXPECT_FALSE(xb::FileExists(dest + "EXE\\Correcto.txt"));
  EXPECT_EQ(TreeFingerprint(layout.origin), origin_before);

  const AttendedRun again = RunAttended(BrelkoCommand(layout), {.limit = std::chrono::seconds(60)});
  EXPECT_TRUE(again.finished);
  EXPECT_TRUE(xb::FileExists(dest + "EXE\\Correcto.txt"));
  ASSERT_FALSE(again.boxes.empty());
  EXPECT_EQ(again.boxes.back(), kCompleted);
  EXPECT_EQ(TreeFingerprint(layout.origin), origin_before);
  EXPECT_EQ(LiveRecords(dest + "DBF01\\Clientes.dbf"),
            LiveRecords(layout.origin + "\\DBF01\\Clientes.dbf"));
}

}  // namespace
}  // namespace end_to_end

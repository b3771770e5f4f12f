// A table's files copied over another's as one set (CopyTableFiles), stopped ("crashed") at each
// of its steps in turn and then looked at with the OS's file system: the target's table is its old
// one with the old memo file and index, the new one with the new memo file and index, or not there
// at all; never a table beside a memo file or an index of the other set. What else the stop left
// has a name the next run's cleanup erases. Refused targets stay as they were.
#include "xbase/table_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fault_file_system.h"
#include "file_test_folder.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

using file_test::FaultFileSystem;
using file_test::ReadAll;
using file_test::ScratchFolder;

constexpr size_t kFlagsAt = 28;  // the header's table flags (bit 0x01: a structural index)

// The bytes of a table file of the set `set` ("old" or "new"): a header long enough for its flags,
// the production-index flag set, and the set's name.
std::string TableBytes(const std::string& set) {
  std::string bytes(32, '\0');
  bytes[0] = '\xF5';
  bytes[kFlagsAt] = '\x01';
  return bytes + set + " table";
}

struct SetCase {
  const char* name;
  std::vector<std::string> old_files;  // the extensions the target has (".dbf" first when any)
  std::vector<std::string> new_files;  // the extensions the source has (".dbf" first)
  bool with_index = true;
};

const std::vector<SetCase>& Cases() {
  static const std::vector<SetCase> cases = {
      {"table, memo and index over the same", {".dbf", ".fpt", ".cdx"}, {".dbf", ".fpt", ".cdx"}},
      {"table and index over the same (a report table)", {".dbf", ".cdx"}, {".dbf", ".cdx"}},
      {"into an empty folder (a new company)", {}, {".dbf", ".fpt", ".cdx"}, false},
      {"a source without index over a set with one", {".dbf", ".fpt", ".cdx"}, {".dbf", ".fpt"}},
      {"a source without memo over a set with one", {".dbf", ".fpt", ".cdx"}, {".dbf", ".cdx"}},
      {"without its index over a set with one", {".dbf", ".cdx"}, {".dbf", ".cdx"}, false},
  };
  return cases;
}

class TableFilesTest : public ::testing::Test {
 protected:
  std::string From(const std::string& extension) const {
    return source_ / ("TEMPLATE" + extension);
  }
  std::string To(const std::string& extension) const { return target_ / ("WCabDoc" + extension); }

  void Lay(const SetCase& c) {
    ASSERT_TRUE(RemoveTree(target_.path()));
    ASSERT_TRUE(MakeFolder(target_.path()));
    for (const std::string& extension : c.old_files) {
      target_.Write("WCabDoc" + extension,
                    extension == ".dbf" ? TableBytes("old") : "old" + extension);
    }
    for (const char* extension : {".dbf", ".fpt", ".cdx"}) (void)EraseFile(From(extension));
    for (const std::string& extension : c.new_files) {
      source_.Write("TEMPLATE" + extension,
                    extension == ".dbf" ? TableBytes("new") : "new" + extension);
    }
  }

  // The steps of a copy of the case's set that nothing stops (it succeeds).
  int CountedSteps(const SetCase& c) {
    Lay(c);
    FaultFileSystem counting;
    const file_test::ScopedFileSystem scope(counting);
    EXPECT_TRUE(CopyTableFiles(From(".dbf"), To(".dbf"), {.with_index = c.with_index}));
    return counting.steps();
  }

  // The files of the target folder, erasing first what the next run's cleanup erases.
  std::vector<std::string> TargetFilesAfterCleanup() const {
    (void)EraseLeftoverTemporaryFiles(target_.path());
    std::vector<DirEntry> entries;
    EXPECT_TRUE(ListDirectory(target_ / "*", &entries, {.hidden = true}));
    std::vector<std::string> names;
    for (const DirEntry& entry : entries) names.push_back(entry.name);
    return names;
  }

  // The table in the target folder: absent, or whole with the companions of its own set.
  void CheckSet(const SetCase& c, bool copied) {
    for (const std::string& name : TargetFilesAfterCleanup()) {
      EXPECT_TRUE(SameFileName(SplitPath(name).stem, "WCabDoc")) << name << " stays";
    }
    if (!FileExists(To(".dbf"))) {
      EXPECT_FALSE(copied) << "a finished copy left no table";
      return;
    }
    const std::string table = ReadAll(To(".dbf"));
    const bool is_new = table.ends_with("new table");
    EXPECT_TRUE(is_new || table == TableBytes("old")) << "the table is of neither set";
    if (copied) {
      EXPECT_TRUE(is_new) << "a finished copy left the old table";
    }
    const std::vector<std::string>& files = is_new ? c.new_files : c.old_files;
    const std::string set = is_new ? "new" : "old";
    for (const std::string extension : {".fpt", ".cdx"}) {
      const bool belongs = std::count(files.begin(), files.end(), extension) > 0 &&
                           (!is_new || extension != ".cdx" || c.with_index);
      if (belongs) {
        ASSERT_TRUE(FileExists(To(extension))) << set << " table without its " << extension;
        EXPECT_EQ(ReadAll(To(extension)), set + extension) << set << " table with another's";
      } else {
        EXPECT_FALSE(FileExists(To(extension))) << set << " table beside a stray " << extension;
      }
    }
    const bool indexed =
        !is_new || (c.with_index && std::count(files.begin(), files.end(), ".cdx"));
    EXPECT_EQ(table[kFlagsAt] == '\x01', indexed) << "the production-index flag";
  }

  ScratchFolder source_;
  ScratchFolder target_;
};

TEST_F(TableFilesTest, EveryStopLeavesTheOldSetTheNewSetOrNoTable) {
  for (const SetCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const int steps = CountedSteps(c);
    CheckSet(c, true);
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE("stopped at step " + std::to_string(step) + " of " + std::to_string(steps));
      Lay(c);
      FaultFileSystem stopping(FaultFileSystem::Fault::kCrash, step);
      {
        const file_test::ScopedFileSystem scope(stopping);
        (void)CopyTableFiles(From(".dbf"), To(".dbf"), {.with_index = c.with_index});
      }
      CheckSet(c, false);
      if (HasFatalFailure()) return;
    }
  }
}

// A step that fails (a full disk) leaves the old set or no table, never a mixed one, and no file
// of its own.
TEST_F(TableFilesTest, EveryFailedStepLeavesNoMixedSet) {
  for (const SetCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const int steps = CountedSteps(c);
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE("failed at step " + std::to_string(step));
      Lay(c);
      FaultFileSystem failing(FaultFileSystem::Fault::kFail, step);
      OsStatus copied;
      {
        const file_test::ScopedFileSystem scope(failing);
        copied = CopyTableFiles(From(".dbf"), To(".dbf"), {.with_index = c.with_index});
      }
      EXPECT_FALSE(copied) << "a failed step answered success";
      CheckSet(c, false);
      if (HasFatalFailure()) return;
    }
  }
}

// A target the copy may not replace (read-only, a folder, a table open elsewhere) is refused with
// its code before anything changes.
TEST_F(TableFilesTest, ARefusedTargetStaysAsItWas) {
  const SetCase& c = Cases().front();
  {
    Lay(c);
    ASSERT_TRUE(EraseFile(To(".fpt")));
    ASSERT_TRUE(MakeFolder(To(".fpt")));
    const OsStatus copied = CopyTableFiles(From(".dbf"), To(".dbf"));
    EXPECT_EQ(copied.code(), kOsAccessDenied);
    EXPECT_EQ(ReadAll(To(".dbf")), TableBytes("old"));
    EXPECT_EQ(ReadAll(To(".cdx")), "old.cdx");
    ASSERT_TRUE(RemoveFolder(To(".fpt")));
  }
  {
    Lay(c);
    FileHandle held;
    ASSERT_TRUE(held.Open(To(".dbf"), {.share = FileShare::kDenyAll}));
    const OsStatus copied = CopyTableFiles(From(".dbf"), To(".dbf"));
    EXPECT_EQ(copied.code(), kOsSharingViolation);
    ASSERT_TRUE(held.Close());
    CheckSet(c, false);
    EXPECT_EQ(ReadAll(To(".dbf")), TableBytes("old"));
  }
}

}  // namespace
}  // namespace xb

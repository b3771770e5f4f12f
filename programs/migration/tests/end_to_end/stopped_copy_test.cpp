// Brelko stopped right after a chosen file change (the test seam ends it there as a kill would)
// while it copies a table with its index or memo file, packs a report table, or reads an origin
// table through a stand-in index, and then run again. Whatever the moment: no table beside an
// index of another set and no table without its memo file; the next run completes and leaves no
// file of the data core's temporary names in the destination or in the user's folder for
// temporary files, and nothing else of those names that is not its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "migration/run_steps.h"
#include "support/attended_run.h"
#include "support/run_layout.h"
#include "support/stopped_runs.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/temporary_names.h"

namespace end_to_end {
namespace {

// An origin with company folders (two of them), report tables of its own and no recalculation.
constexpr const char* kStoppedOrigin = "ORG-2012";

constexpr xb::TemporaryName kForms[] = {xb::kCopyName,      xb::kIndexBuildName,
                                        xb::kPackName,      xb::kEarlierPackName,
                                        xb::kWorkIndexName, xb::kSortRunName};

std::string Bytes(const std::string& path) {
  std::string bytes;
  return xb::ReadWholeFile(path, &bytes).ok() ? bytes : "(missing)";
}

void Write(const std::string& path, const std::string& contents) {
  ASSERT_TRUE(xb::WriteWholeFile(path, contents).ok()) << path;
}

// The files below `folder` (and in its subfolders) whose names have one of the data core's
// temporary forms, by path.
void CollectTemporaryFiles(const std::string& folder, std::vector<std::string>* found) {
  std::vector<xb::DirEntry> entries;
  if (!xb::ListDirectory(folder + "\\", &entries, {.files = true, .folders = true, .hidden = true}))
    return;
  for (const xb::DirEntry& entry : entries) {
    const std::string path = folder + "\\" + entry.name;
    if (entry.folder) {
      CollectTemporaryFiles(path, found);
      continue;
    }
    for (const xb::TemporaryName& form : kForms) {
      if (xb::HasTemporaryForm(entry.name, form)) found->push_back(path);
    }
  }
}

// The tables below `folder` whose header says they keep memos in a memo file beside them that is
// not there.
void CollectTablesWithoutMemo(const std::string& folder, std::vector<std::string>* found) {
  std::vector<xb::DirEntry> entries;
  if (!xb::ListDirectory(folder + "\\", &entries, {.files = true, .folders = true})) return;
  for (const xb::DirEntry& entry : entries) {
    const std::string path = folder + "\\" + entry.name;
    if (entry.folder) {
      CollectTablesWithoutMemo(path, found);
    } else if (xb::HasExtension(entry.name, ".dbf") && Bytes(path).starts_with("\xF5") &&
               !xb::FileExists(xb::ChangeExtension(path, ".fpt"))) {
      found->push_back(path);
    }
  }
}

class StoppedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_ = LayOut(folder_.path(), kStoppedOrigin, OwnFolder());
    // Brelko alone, ending with its own closing message: the moments are its own.
    ASSERT_TRUE(xb::EraseFile(Destination("EXE\\Tamblor.exe")).ok());
    ASSERT_TRUE(xb::MakeFolder(Temp()).ok());
  }

  std::string Temp() const { return folder_.path() + "\\TEMP"; }
  std::string Destination(const std::string& file) const {
    return layout_.destination + "\\" + file;
  }
  std::string Origin(const std::string& file) const { return layout_.origin + "\\" + file; }

  // A run of Brelko with a folder for temporary files of its own, ended right after the file
  // change that `change` names (run_steps.h) unless it is empty.
  AttendedRun Run(const std::string& change = {}) {
    const ScopedVariable tmp("TMP", Temp());
    const ScopedVariable temp("TEMP", Temp());
    std::optional<ScopedVariable> end;
    if (!change.empty()) end.emplace(migration::kEndAfterFileChangeVariable, change);
    return RunAttended(BrelkoCommand(layout_), {.limit = std::chrono::seconds(90)});
  }

  ::testing::AssertionResult Stopped(const std::string& change) {
    const AttendedRun run = Run(change);
    if (run.finished && run.exit_code == migration::kEndedAfterStepCode) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the run did not stop after the change " << change
                                         << "; boxes " << ::testing::PrintToString(run.boxes);
  }

  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> found;
    CollectTemporaryFiles(layout_.destination, &found);
    CollectTemporaryFiles(Temp(), &found);
    return found;
  }

  std::vector<std::string> TablesWithoutMemo() const {
    std::vector<std::string> found;
    CollectTablesWithoutMemo(layout_.destination, &found);
    return found;
  }

  base::testing::ScratchFolder folder_;
  RunLayout layout_;
};

// The origin's report tables replace the destination's with their indexes: stopped after each
// change the copy of INF\Columnas makes, the table is either not there or there with the index
// that came with it (from the origin, or the destination's own).
TEST_F(StoppedCopyTest, AReportTableIsNeverLeftBesideAnotherTablesIndex) {
  const std::string table = Destination("INF\\Columnas.dbf");
  const std::string index = Destination("INF\\Columnas.cdx");
  const std::string origin_table = Bytes(Origin("INF\\Columnas.dbf"));
  const std::string origin_index = Bytes(Origin("INF\\Columnas.cdx"));
  for (int change = 1; change <= 3; ++change) {
    SCOPED_TRACE("stopped after change " + std::to_string(change));
    ASSERT_TRUE(Stopped("INF\\COLUMNAS.*|" + std::to_string(change)));
    if (xb::FileExists(table)) {
      EXPECT_EQ(Bytes(table) == origin_table, Bytes(index) == origin_index)
          << "INF\\Columnas.dbf beside an index that did not come with it";
    }
  }
  EXPECT_TRUE(Completed(Run()));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

// A stop while the dictionary's re-index packs a report table leaves the pack's file, which the
// next run erases, as it erases those of the name earlier versions gave them.
TEST_F(StoppedCopyTest, WhatAStoppedPackLeftGoesAtTheNextRun) {
  ASSERT_TRUE(Stopped("INF\\~XBPK*.TMP"));
  EXPECT_FALSE(TemporaryFiles().empty()) << "the pack had begun its file";
  Write(Destination("INF\\xbpk1A2B3C4D.tmp"), "an earlier version's pack");
  EXPECT_TRUE(Completed(Run()));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

// A stop while an origin table without its index is read through a stand-in leaves the stand-in
// in the user's folder for temporary files; the next run erases it there, and nothing of the same
// form made since it began, nor any other name.
TEST_F(StoppedCopyTest, AStandInIndexLeftInTheTemporaryFolderGoesAtTheNextRun) {
  const std::string receipts = Origin("DBF01\\Recibos.dbf");
  ASSERT_TRUE(xb::EraseFile(xb::ChangeExtension(receipts, ".cdx")).ok());
  ASSERT_TRUE(xb::ClearDbfIndexFlag(receipts));
  ASSERT_TRUE(Stopped("~CDX*.CDX"));
  ASSERT_EQ(TemporaryFiles().size(), 1u) << "the stand-in had begun";
  // Another program's of the same form, newer than the next run, and another name.
  const std::string theirs = Temp() + "\\~cdx5E6F7A8B.cdx";
  Write(theirs, "in use elsewhere");
  xb::FileHandle file;
  ASSERT_TRUE(file.Open(theirs, {.access = xb::FileAccess::kReadWrite}).ok());
  ASSERT_TRUE(file.SetModificationTime(xb::ProcessStartTime() + 3600).ok());
  ASSERT_TRUE(file.Close().ok());
  Write(Temp() + "\\~cdxOTHER.cdx", "another name");
  // The next run begins a second after the stopped one ended (file times count seconds).
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_TRUE(Completed(Run()));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{theirs});
  EXPECT_TRUE(xb::FileExists(Temp() + "\\~cdxOTHER.cdx"));
}

// The company folder's tables arrive with their memo files: stopped after the first change to the
// second company's WCabDoc files, no table is without its memo file, in the stopped run's folder
// or, after the next run, in the one it set aside.
TEST_F(StoppedCopyTest, ACompanyTableArrivesWithItsMemoFileOrNotAtAll) {
  ASSERT_TRUE(Stopped("DBF02\\WCABDOC.*"));
  EXPECT_EQ(TablesWithoutMemo(), std::vector<std::string>{});
  EXPECT_TRUE(Completed(Run()));
  EXPECT_EQ(TablesWithoutMemo(), std::vector<std::string>{});
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace end_to_end

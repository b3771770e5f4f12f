// Shared pieces of the application base's tests: a scratch folder, the registered functions and
// the error policy installed, recorded message boxes, a tick counter that advances as it is read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_functions.h"
#include "base/error_policy.h"
#include "kit/seam.h"
#include "kit/testing/recording_boxes.h"
#include "xbase/clock.h"
#include "xbase/dbf_table.h"
#include "xbase/error.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace base::testing {

// Registers the base's functions once per test program, with the hooks a program supplies.
inline void EnsureBaseFunctions() {
  static const bool registered = [] {
    RegisterBaseFunctions(xb::Functions());
    xb::Functions().Register("INDEXEXT", [](std::span<const xb::Value>) { return ".CDX"; });
    xb::Functions().Register("LLOOK07", [](std::span<const xb::Value>) { return false; });
    return true;
  }();
  (void)registered;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string reserved;
    EXPECT_TRUE(xb::CreateTempFile(xb::TempFolder(), "base", "", &reserved));
    EXPECT_TRUE(xb::EraseFile(reserved));
    path_ = reserved;
    EXPECT_TRUE(xb::MakeFolder(path_));
  }
  ~ScratchFolder() { EXPECT_TRUE(xb::RemoveTree(path_)) << path_; }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // The folder with a trailing backslash.
  std::string Folder() const { return path_ + "\\"; }
  std::string operator/(std::string_view name) const { return xb::PathJoin(path_, name); }

 private:
  std::string path_;
};

// A tick counter that advances `step` milliseconds at every read (waits end without waiting).
class SteppingTicks {
 public:
  explicit SteppingTicks(uint32_t step = 25, uint32_t start = 1000)
      : now_(start), start_(start), scoped_([this, step] { return now_ += step; }) {}
  uint32_t Elapsed() const { return now_ - start_; }

 private:
  uint32_t now_;
  uint32_t start_;
  xb::ScopedTickCounter scoped_;
};

// Every test of the base: functions registered, the policy installed, boxes recorded, all work
// areas closed at the end.
class BaseTest : public ::testing::Test {
 protected:
  BaseTest()
      : boxes_override_(boxes_), previous_end_(SetProgramEnd([](int level) {
          throw std::runtime_error("the program ended with level " + std::to_string(level));
        })) {
    EnsureBaseFunctions();
    previous_handler_ = xb::SetErrorHandler(&ERRORDIALOG);
    NERRORCODE(0);
    xb::SetNetErr(false);
  }
  ~BaseTest() override {
    xb::Areas().CloseAll();
    xb::SetErrorHandler(previous_handler_);
    SetProgramEnd(previous_end_);
  }

  // Creates a table with the fields and `records` blank records.
  static void MakeTable(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                        int records = 0) {
    ASSERT_TRUE(xb::DbfTable::Create(path, fields));
    if (records == 0) return;
    auto table = xb::DbfTable::Open(path, {.shared = false});
    ASSERT_TRUE(table);
    std::vector<uint8_t> blank(table->RecordLength());
    table->BlankRecord(blank);
    for (int i = 0; i < records; ++i) ASSERT_NE(table->AppendRecord(blank), 0u);
    ASSERT_TRUE(table->Close());
  }

  kit::testing::RecordingBoxes boxes_;
  ScratchFolder folder_;

 private:
  kit::ScopedOverride<kit::MessageBoxes> boxes_override_;
  ProgramEnd previous_end_;
  xb::ErrorHandler previous_handler_;
};

}  // namespace base::testing

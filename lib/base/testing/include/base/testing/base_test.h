// base::testing::BaseTest: the fixture of every test of the application base and of the layers
// on it: the base's functions registered, its error policy installed, message boxes recorded, the
// program's end turned into an exception, a scratch folder, and every work area closed at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the base's tests build on: the base's functions and policy, the seams and recorded boxes,
// tables, files and work areas.
#include "base/base_functions.h"
#include "base/error_policy.h"
#include "base/testing/scratch_folder.h"
#include "base/testing/stepping_ticks.h"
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
void EnsureBaseFunctions();

class BaseTest : public ::testing::Test {
 protected:
  BaseTest();
  ~BaseTest() override;

  // Creates a table with the fields and `records` blank records.
  static void MakeTable(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                        int records = 0);

  kit::testing::RecordingBoxes boxes_;
  ScratchFolder folder_;

 private:
  kit::ScopedOverride<kit::MessageBoxes> boxes_override_;
  ProgramEnd previous_end_;
  xb::ErrorHandler previous_handler_;
};

}  // namespace base::testing

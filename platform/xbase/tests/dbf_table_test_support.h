// Shared fixture of the table-engine tests: a scratch folder, a fixed clock, settings restored,
// and an error handler that records every error and substitutes false (as the application's
// handler does for failed opens), so that each test can check which errors were raised.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_test_folder.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/error.h"
#include "xbase/settings.h"
#include "xbase/work_area.h"

namespace xb::table_test {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetErrorHandler([this](Error& e) {
      errors_.push_back(e);
      return ErrorAnswer::Substitute(Value(false));
    });
  }
  void TearDown() override {
    Areas().CloseAll();
    SetErrorHandler(previous_);
  }

  std::string Path(std::string_view name) const { return folder_ / name; }
  // The generic codes of the errors raised so far, then forgotten.
  std::vector<GenCode> TakeErrors() {
    std::vector<GenCode> codes;
    for (const Error& e : errors_) codes.push_back(e.gen_code);
    errors_.clear();
    return codes;
  }

  file_test::ScratchFolder folder_;
  settings::Restorer restore_;
  ScopedClock clock_{[] { return LocalTime{.date = MakeDate(2024, 3, 5)}; }};
  std::vector<Error> errors_;
  ErrorHandler previous_;
};

}  // namespace xb::table_test

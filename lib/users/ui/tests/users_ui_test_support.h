// The fixture of the users' screens' tests: the users' data fixture (scratch start folder, the
// tests' key, recorded boxes), fixed machine names, the users' functions registered, and every
// window a test left ended.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "users/testing/users_tables_test.h"
#include "window/testing/windows_test.h"
#include "xbase/text_functions.h"

namespace users_ui::testing {

class UsersScreenTest : public users::testing::UsersTablesTest {
 protected:
  UsersScreenTest() { MakeFonts(); }
  ~UsersScreenTest() override { window::testing::DestroyTableWindows(); }

  // The texts of the boxes shown so far.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const kit::BoxRequest& box : boxes_.shown()) texts.push_back(box.text);
    return texts;
  }

  users::testing::FixedMachineNames names_{"ana", "CAJA-1"};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(30)};
};

}  // namespace users_ui::testing

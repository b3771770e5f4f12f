#include "base/machine_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/testing/base_test.h"

namespace base {
namespace {

// The registry's computer name is the one the system reports (wine keeps both), and a call by
// name answers the same; the user name is the logged-on user's.
TEST(MachineNames, ProductionNamesAreTheSystemsOwn) {
  char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof computer;
  ASSERT_TRUE(GetComputerNameA(computer, &size));
  EXPECT_EQ(GETCOMPUTERNAME(), computer);

  char user[257] = {};
  DWORD user_size = sizeof user;
  ASSERT_TRUE(GetUserNameA(user, &user_size));
  EXPECT_EQ(WindowsUserName(), user);
  EXPECT_FALSE(WindowsUserName().empty());

  testing::EnsureBaseFunctions();
  EXPECT_EQ(xb::Functions().Call("GETCOMPUTERNAME", {}).AsText(), computer);
}

TEST(MachineNames, TheSeamFixesBoth) {
  struct Fixed final : MachineNames {
    std::string UserName() override { return "ana"; }
    std::string ComputerName() override { return "CAJA-2"; }
  } fixed;
  const kit::ScopedOverride<MachineNames> scope(fixed);
  EXPECT_EQ(GETCOMPUTERNAME(), "CAJA-2");
  EXPECT_EQ(WindowsUserName(), "ana");
}

}  // namespace
}  // namespace base

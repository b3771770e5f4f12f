// The fixed machine names of the users' tests.
#include "users/testing/users_tables_test.h"

namespace users::testing {

FixedMachineNames::FixedMachineNames(std::string user, std::string computer)
    : user_(std::move(user)), computer_(std::move(computer)), scope_(*this) {}
std::string FixedMachineNames::UserName() { return user_; }
std::string FixedMachineNames::ComputerName() { return computer_; }

}  // namespace users::testing

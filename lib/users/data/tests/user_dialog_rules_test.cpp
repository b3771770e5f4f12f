// Who may edit what in the user dialog, as a table of actors, modes and users edited.
#include "users/user_dialog_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace users {
namespace {

// Feeds combinations of dialog mode, acting user and edited user to RulesForUserDialog and
// compares the eight answers as one row, then checks the range test for warning days. Both
// functions are called with plain values alone, so no table, fixture or order of calls is
// involved.
TEST(UserDialogRulesTest, EachActorMayEditWhatTheRulesGive) {
  const UserDialogActor supervisor{"00", true, '0'};
  const UserDialogActor admin{"01", true, '0'};
  const UserDialogActor clerk{"02", false, '0'};
  // Differs from admin in the access character as well as the code: '2' in place of '0' takes away
  // may_edit and flag_95, while password_rules and group stay.
  const UserDialogActor barred_admin{"03", true, '2'};
  struct Case {
    const char* what;
    int mode;
    UserDialogActor actor;
    const char* edited;
    // refused, ask old, rules, group, may edit, 91, 92-94, 95
    std::vector<bool> expected;
  };
  // Modes 1, 2 and 3 are adding, modifying and viewing. In the two refused rows the other seven
  // answers are false.
  const std::vector<Case> cases{
      {"supervisor adds", 1, supervisor, "05", {false, false, true, true, true, true, true, true}},
      {"supervisor modifies self",
       2,
       supervisor,
       "00",
       {false, false, false, false, false, true, false, false}},
      {"supervisor modifies a user",
       2,
       supervisor,
       "05",
       {false, false, true, true, true, true, true, true}},
      {"supervisor views",
       3,
       supervisor,
       "05",
       {false, false, false, false, false, false, false, false}},
      {"admin modifies a user",
       2,
       admin,
       "05",
       {false, false, true, true, true, false, false, true}},
      {"admin modifies the supervisor",
       2,
       admin,
       "00",
       {true, false, false, false, false, false, false, false}},
      {"clerk views the supervisor",
       3,
       clerk,
       "00",
       {true, false, false, false, false, false, false, false}},
      {"clerk modifies self",
       2,
       clerk,
       "02",
       {false, true, false, true, false, false, false, false}},
      {"clerk adds", 1, clerk, "06", {false, false, false, true, true, false, false, true}},
      {"admin barred at 166",
       2,
       barred_admin,
       "05",
       {false, false, true, true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UserDialogRules r = RulesForUserDialog(c.mode, c.actor, c.edited);
    // The order here must match the order of the expected lists, since the comparison goes by
    // position alone.
    EXPECT_EQ((std::vector<bool>{r.refused, r.ask_old_password, r.password_rules, r.group,
                                 r.may_edit, r.flag_91, r.flags_92_94, r.flag_95}),
              c.expected);
  }
}

TEST(UserDialogRulesTest, WarningDaysStayWithinTheValidity) {
  // The warning may equal the validity but not exceed it or be negative: 30 of 30 passes, 31 and
  // -1 fail, and 0 of 0 passes.
  const std::vector<std::tuple<int, int, bool>> cases{
      {30, 7, true}, {30, 30, true}, {30, 31, false}, {30, -1, false}, {0, 0, true}};
  for (const auto& [valid, warning, ok] : cases) {
    SCOPED_TRACE(std::to_string(valid) + "/" + std::to_string(warning));
    EXPECT_EQ(WarningDaysValid(valid, warning), ok);
  }
}

}  // namespace
}  // namespace users

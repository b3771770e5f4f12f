// Who is logged in: the defaults of a program that never logs in, the hooks the base reads by
// name, and the options record of QZ_AUSUARIO.
#include "users/login_state.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "users/testing/users_tables_test.h"
#include "xbase/registry.h"

namespace {

// Adds nothing to the base fixture but gives the tests their own suite name. The tests expect the
// default login state at their start, while the hook test ends with code "12" and touch mode on,
// so the state has to start fresh for each of them.
class LoginStateTest : public users::testing::UsersTablesTest {};

TEST_F(LoginStateTest, WithoutALoginEveryAccessorAnswersItsDefault) {
  EXPECT_EQ(users::CCODUSUARIO(), "00");
  EXPECT_EQ(users::CUSUARIO(), "Inactivo");
  EXPECT_TRUE(users::AQZVERSION()->empty());
  EXPECT_FALSE(users::LHACERLOGOUT());
  EXPECT_FALSE(users::LISTACTIL());
  EXPECT_EQ(users::CFILEVER(), "");
  const xb::ArrayPtr options = users::QZ_AUSUARIO();
  // Without a config table the record shrinks to one element, the user's code.
  ASSERT_EQ(options->size(), 1u);
  EXPECT_EQ((*options)[0].AsText(), "00");
}

TEST_F(LoginStateTest, SettersKeepTheirValuesUntilReset) {
  // With an argument these accessors store the value; without one they only read it.
  users::CCODUSUARIO("07");
  users::SetUserName("Íñigo");
  users::SetQZVersion({xb::Value::ArrayOf({"VERSION", "2013"})});
  users::SETLHACERLOGOUT();
  EXPECT_TRUE(users::LISTACTIL(true));
  EXPECT_EQ(users::CFILEVER("version.dbf"), "version.dbf");
  EXPECT_EQ(users::CCODUSUARIO(), "07");
  EXPECT_EQ(users::CUSUARIO(), "Íñigo");
  ASSERT_EQ(users::AQZVERSION()->size(), 1u);
  users::AQZVERSION()->clear();  // a copy: the state keeps its pairs
  EXPECT_EQ(users::AQZVERSION()->size(), 1u);
  EXPECT_TRUE(users::LHACERLOGOUT());
  users::SETLHACERLOGOUT(false);
  EXPECT_FALSE(users::LHACERLOGOUT());
  users::ResetLoginState();
  EXPECT_EQ(users::CCODUSUARIO(), "00");
  EXPECT_FALSE(users::LISTACTIL());
}

// The base asks for the user code and the touch mode by name.
TEST_F(LoginStateTest, TheBaseReachesTheLoginStateByItsHookNames) {
  ASSERT_TRUE(base::HookSupplied("CCODUSUARIO"));
  EXPECT_EQ(base::CallHook("CCODUSUARIO").AsText(), "00");
  users::CCODUSUARIO("12");
  EXPECT_EQ(base::CallHook("CCODUSUARIO").AsText(), "12");
  EXPECT_FALSE(base::HookSaysYes("LISTACTIL"));
  users::LISTACTIL(true);
  EXPECT_TRUE(base::HookSaysYes("LISTACTIL"));
  EXPECT_EQ(xb::Functions().Call("CUSUARIO", {}).AsText(), "Inactivo");
  // Called without arguments it switches the logout request on, as the direct call does.
  xb::Functions().Call("SETLHACERLOGOUT", {});
  EXPECT_TRUE(xb::Functions().Call("LHACERLOGOUT", {}).AsLogical());
}

TEST_F(LoginStateTest, OptionsRecordLoadsTheUsersConfigRecordAndStoresElements) {
  MakeTable(folder_ / "Config.dbf",
            {{"CCODIGO", 'C', 2}, {"RUTAAEB", 'C', 10}, {"LPRIORITY", 'L', 1}}, 2);
  {
    xb::WorkArea& config = Open("Config");
    const char* codes[] = {"00", "07"};
    const char* paths[] = {"C:\\A", "C:\\B"};
    for (uint32_t i = 0; i < 2; ++i) {
      config.GoTo(i + 1);
      ASSERT_TRUE(config.FieldPut(1, xb::Value(codes[i])));
      ASSERT_TRUE(config.FieldPut(2, xb::Value(paths[i])));
    }
    // The index on the code is built while the table is open here.
    ASSERT_TRUE(base::LIB_INDEXDATA("Codigo", "cCodigo"));
    config.Close();
  }
  ASSERT_TRUE(base::LNETUSE(folder_ / "Config", {.alias = "LoginConfig"}));
  // The options are read through this alias, so it has to match the one given to LNETUSE.
  users::ConfigAlias("LoginConfig");

  users::CCODUSUARIO("07");
  // true reads the record again for the current user; without it the array already loaded is
  // returned. It has one element per field, three here.
  xb::ArrayPtr record = users::QZ_AUSUARIO(true);
  ASSERT_EQ(record->size(), 3u);
  EXPECT_EQ((*record)[0].AsText(), "07");
  EXPECT_EQ((*record)[1].AsText(), "C:\\B      ");
  // Positions count from 1, so 3 is LPRIORITY, at index 2 of the array.
  users::QZ_AUSUARIO(false, 3, xb::Value(true));
  EXPECT_TRUE((*users::QZ_AUSUARIO())[2].AsLogical());
  users::QZ_AUSUARIO(false, 9, xb::Value(true));  // no such element: nothing stored
  EXPECT_EQ(users::QZ_AUSUARIO()->size(), 3u);

  users::CCODUSUARIO("33");  // no record: an empty one with the user's code
  record = users::QZ_AUSUARIO(true);
  // An unknown user still gets all three elements, with RUTAAEB as ten blanks, so code that reads
  // by position keeps working.
  ASSERT_EQ(record->size(), 3u);
  EXPECT_EQ((*record)[0].AsText(), "33");
  EXPECT_EQ((*record)[1].AsText(), std::string(10, ' '));

  // The reload has to drop the three elements loaded before, not just refresh the code.
  users::ConfigAlias("");  // no config table open: just the code
  record = users::QZ_AUSUARIO(true);
  ASSERT_EQ(record->size(), 1u);
  EXPECT_EQ((*record)[0].AsText(), "33");
}

}  // namespace

#include "users/logout.h"

#include <gtest/gtest.h>

#include "base/error_policy.h"
#include "users/login_state.h"
#include "users/testing/users_tables_test.h"

namespace users {
namespace {

class LogoutTest : public testing::UsersTablesTest {
 protected:
  LogoutTest() {
    EXPECT_TRUE(QZW_CREAUSUARIOS(true));
    SetActive(true);
  }
  ~LogoutTest() override {
    base::QZ_LPRIMERO(true);
    MOSTRARDLGCOPIAS(true);
    CopiesRequested(false);
  }

  void SetActive(bool on) {
    xb::WorkArea& users = Open("Usuarios");
    users.GoTo(1);
    users.FieldPut(users.FieldPos("LACTIVO"), xb::Value(on));
    users.Close();
  }
};

// Only after a login, and not while another logout runs; the user is marked not active and the
// selected work area is kept.
TEST_F(LogoutTest, MarksTheUserNotActiveOnlyAfterALogin) {
  EXPECT_FALSE(LOGOUT());
  EXPECT_TRUE(Field("Usuarios", 1, "LACTIVO").AsLogical());

  SETLHACERLOGOUT(true);
  CCODUSUARIO("00");
  base::QZ_LPRIMERO(false);  // a logout already running
  EXPECT_FALSE(LOGOUT());
  EXPECT_TRUE(Field("Usuarios", 1, "LACTIVO").AsLogical());
  base::QZ_LPRIMERO(true);

  xb::Areas().Select(7);
  EXPECT_TRUE(LOGOUT());
  EXPECT_EQ(xb::Areas().CurrentArea(), 7);
  EXPECT_TRUE(base::QZ_LPRIMERO());
  EXPECT_FALSE(Field("Usuarios", 1, "LACTIVO").AsLogical());

  // A user who is not in the table stays as he is: false.
  SetActive(true);
  CCODUSUARIO("44");
  EXPECT_FALSE(LOGOUT());
  EXPECT_TRUE(Field("Usuarios", 1, "LACTIVO").AsLogical());
  // No users table: false, nothing shown.
  xb::Areas().CloseAll();
  ASSERT_TRUE(xb::EraseFile(folder_ / "Usuarios.dbf"));
  CCODUSUARIO("00");
  EXPECT_FALSE(LOGOUT());
  EXPECT_TRUE(boxes_.shown().empty());
}

// NOCOPIAS of the logged-in user: offered unless set; stored by CHEQUEAFILES; offered also when
// the table cannot be had. The process flags start as documented.
TEST_F(LogoutTest, BackupCopiesChoice) {
  CCODUSUARIO("00");
  EXPECT_TRUE(MOSTRARDLGCOPIAS());
  EXPECT_FALSE(CopiesRequested());
  EXPECT_TRUE(LMOSTRARCOPIAS());
  EXPECT_TRUE(CHEQUEAFILES(true));
  EXPECT_FALSE(LMOSTRARCOPIAS());
  EXPECT_TRUE(Field("Usuarios", 1, "NOCOPIAS").AsLogical());
  EXPECT_TRUE(CHEQUEAFILES(false));
  EXPECT_TRUE(LMOSTRARCOPIAS());
  CCODUSUARIO("44");
  EXPECT_FALSE(CHEQUEAFILES(true));
  EXPECT_TRUE(LMOSTRARCOPIAS());
  EXPECT_FALSE(MOSTRARDLGCOPIAS(false));
}

}  // namespace
}  // namespace users

// The login dialog, driven by its control ids: the default user from the last login on this
// computer, a wrong and then the right password, the forgot-password link only for the
// Supervisor, cancel, and the incidents and state each outcome leaves.
#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "base/scramblers.h"
#include "controls/alert.h"
#include "users/incident_log.h"
#include "users/login_state.h"
#include "users/logout.h"
#include "users/login_rules.h"
#include "users/password_scrambler.h"
#include "users_ui/login.h"
#include "users_ui/login_dialogs.h"
#include "users_ui/login_helpers.h"
#include "window/tcontrol.h"
#include "xbase/work_area.h"
#include "users_ui_test_support.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using testing::UsersScreenTest;

class LoginTest : public UsersScreenTest {
 protected:
  LoginTest() {
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    xb::WorkArea& table = Open("Usuarios");
    table.GoTo(1);
    table.FieldPut(table.FieldPos("CCLAVE"), Scrambled("jefe12345"));
    table.FieldPut(table.FieldPos("CHGPASS"), xb::Value(false));
    table.FieldPut(table.FieldPos("PREGUNTA"), xb::Value("Color"));
    table.AppendBlank();
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, xb::Value>>{{"CCODIGO", xb::Value("01")},
                                                        {"CNOMBRE", xb::Value("Ana")},
                                                        {"CCLAVE", Scrambled("secreto12")},
                                                        {"ESTADO", xb::Value("1")},
                                                        {"TRY", xb::Value(3)},
                                                        {"DFECHA", xb::Value(xb::Today())}}) {
      table.FieldPut(table.FieldPos(name), value);
    }
    table.Close();
  }
  ~LoginTest() override { users::ResetLoginState(); }
};

std::string ComboText(HWND dialog) {
  char text[64] = {};
  GetDlgItemTextA(dialog, kLoginUser, text, sizeof text);
  return text;
}

// Ana got in last on this computer: she is offered; the link stays hidden for her and shows for
// the Supervisor; a wrong password is refused and emptied, the right one lets her in.
TEST_F(LoginTest, DefaultUserWrongThenRightPassword) {
  users::REGINCACCESO("01", "Ana", users::kIncAccess);
  std::string offered, password_after = "?";
  bool link_for_ana = true, link_for_supervisor = false;
  Script script;
  script.WaitForDialog(" Identificación de usuario")
      .Do("read",
          [&] {
            offered = ComboText(script.Target());
            link_for_ana = IsWindowVisible(GetDlgItem(script.Target(), kLoginForgot));
            SendDlgItemMessageA(script.Target(), kLoginUser, CB_SETCURSEL, 0, 0);
            SendMessageA(script.Target(), WM_COMMAND, MAKEWPARAM(kLoginUser, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(script.Target(), kLoginUser)));
          })
      .Do("read",
          [&] {
            link_for_supervisor = IsWindowVisible(GetDlgItem(script.Target(), kLoginForgot));
            SendDlgItemMessageA(script.Target(), kLoginUser, CB_SETCURSEL, 1, 0);
            SendMessageA(script.Target(), WM_COMMAND, MAKEWPARAM(kLoginUser, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(script.Target(), kLoginUser)));
          })
      .SetText(kLoginPassword, "secreto13")
      .Press(kLoginAccept)
      .WaitFor("refused", [&] { return boxes_.shown().size() == 1; })
      .Do("read",
          [&] {
            char text[32] = {};
            GetDlgItemTextA(script.Target(), kLoginPassword, text, sizeof text);
            password_after = text;
          })
      .SetText(kLoginPassword, "secreto12")
      .Press(kLoginAccept);
  script.Start();
  EXPECT_TRUE(LIDENTIFICA());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(offered, "Ana");
  EXPECT_FALSE(link_for_ana);
  EXPECT_TRUE(link_for_supervisor);
  EXPECT_EQ(password_after, "");
  EXPECT_EQ(users::CCODUSUARIO(), "01");
  EXPECT_EQ(base::CCODUSER(), "01");
  EXPECT_EQ(users::CUSUARIO(), "Ana");
  EXPECT_TRUE(users::LHACERLOGOUT());
  EXPECT_TRUE(Field("Usuarios", 2, "LACTIVO").AsLogical());
  EXPECT_EQ(Field("Usuarios", 2, "TRY").AsNumber(), 3);
  EXPECT_EQ(Motives(), (std::vector<std::string>{"PUESTAENMARCHA", "Acceso correcto.",
                                                 "Acc. incorrecto. Clave errónea, Intento nº 1",
                                                 "Acceso correcto."}));
  // The logout marks her not active again, once.
  EXPECT_TRUE(users::LOGOUT());
  EXPECT_FALSE(Field("Usuarios", 2, "LACTIVO").AsLogical());
}

// Cancel logs "CANCEL" for the user shown and nobody is in; without a key nothing opens at all.
TEST_F(LoginTest, CancelAndNoKey) {
  Script script;
  script.WaitForDialog(" Identificación de usuario").Press(kLoginCancel);
  script.Start();
  EXPECT_FALSE(LIDENTIFICA());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Motives(), (std::vector<std::string>{"Acceso cancelado por el usuario.."}));
  EXPECT_EQ(users::CCODUSUARIO(), "00");
  EXPECT_FALSE(users::LHACERLOGOUT());
  EXPECT_FALSE(controls::AlertTouchMode());

  ConfigureKey("");
  EXPECT_FALSE(LIDENTIFICA());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(boxes_.shown()[0].text.find("ClaveUsuarios"), std::string::npos);
  EXPECT_EQ(Records("IncAcc"), 1u);
}

// The Supervisor's link: the control question answered right leads to "Cambiar contraseña"
// without the old password, and in.
TEST_F(LoginTest, ForgotPasswordLinkForTheSupervisor) {
  {
    xb::WorkArea& table = Open("Usuarios");
    table.GoTo(1);
    table.FieldPut(table.FieldPos("RESPUESTA"), xb::Value(*users::ScrambledAnswer("Azul")));
    table.Close();
  }
  bool old_visible = true;
  Script script;
  script.WaitForDialog(" Identificación de usuario")
      .Click(kLoginForgot)
      .WaitForDialog("¿Olvidó su contraseña?")
      .SetText(120, " azul")
      .Press(kAccept)
      .WaitForDialog("Cambiar contraseña")
      .Do("read", [&] { old_visible = IsWindowVisible(GetDlgItem(script.Target(), kOldPassword)); })
      .SetText(kNewPassword, "nuevaJefe1")
      .SetText(kConfirmation, "nuevaJefe1")
      .Press(kAccept);
  script.Start();
  EXPECT_TRUE(LIDENTIFICA());
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(old_visible);
  EXPECT_EQ(users::CCODUSUARIO(), "00");
  EXPECT_EQ(Field("Usuarios", 1, "CCLAVE"), Scrambled("nuevaJefe1"));
}

// Touch mode: the touch dialog, its keyboard button calls the on-screen keyboard for the field
// the user was in (the button took the focus), and the boxes take their touch layout.
TEST_F(LoginTest, TouchModeOffersTheKeyboard) {
  int keyboards = 0;
  HWND keyboard_for = nullptr;
  const base::ScopedHook keyboard("SHOWTECLADO", [&](std::span<const xb::Value> args) {
    ++keyboards;
    keyboard_for = reinterpret_cast<HWND>(static_cast<intptr_t>(args[0].AsNumber()));
    return xb::Value();
  });
  HWND password = nullptr;
  Script script;
  script.WaitForDialog(" Identificación de usuario")
      .Do("focus",
          [&] {
            password = GetDlgItem(script.Target(), kLoginPassword);
            ::SetFocus(password);
          })
      .Press(kLoginKeyboard)
      .SetText(kLoginPassword, "jefe12345")
      .Press(kLoginAccept);
  script.Start();
  EXPECT_TRUE(LIDENTIFICA({.lTouch = true}));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(keyboards, 1);
  EXPECT_EQ(keyboard_for, password);
  EXPECT_TRUE(users::LISTACTIL());
  EXPECT_TRUE(controls::AlertTouchMode());
  controls::SetAlertTouchMode(false);
}

// The login's keys: an unknown key is not taken; "B" opens the users list; Enter moves on to the
// password; "R" releases the active user shown (so the accept asks nothing about it); "A" accepts.
// Another login: "C" cancels.
TEST_F(LoginTest, KeysOfTheLoginDialog) {
  {
    xb::WorkArea& table = Open("Usuarios");
    table.GoTo(2);
    table.FieldPut(table.FieldPos("LACTIVO"), xb::Value(true));
    table.Close();
  }
  users::REGINCACCESO("01", "Ana", users::kIncAccess);
  bool x_taken = true, dropped = false;
  int focus_after_enter = 0, focus_after_release = 0;
  bool active_after_release = true;
  Script script;
  auto combo = [&] {
    return window::ObjectOfKind(GetDlgItem(script.Target(), kLoginUser), "TCOMBOBOX");
  };
  script.WaitForDialog(" Identificación de usuario")
      .Do("x", [&] { x_taken = ACTIDENTIF('x', script.Target(), *combo()); })
      .Do("b",
          [&] {
            ACTIDENTIF('b', script.Target(), *combo());
            dropped =
                SendDlgItemMessageA(script.Target(), kLoginUser, CB_GETDROPPEDSTATE, 0, 0) != 0;
            SendDlgItemMessageA(script.Target(), kLoginUser, CB_SHOWDROPDOWN, FALSE, 0);
          })
      .Do("enter", [&] { ACTIDENTIF(VK_RETURN, script.Target(), *combo()); })
      .Do("read", [&] { focus_after_enter = GetDlgCtrlID(GetFocus()); })
      .Do("r",
          [&] {
            const int previous = xb::Areas().CurrentArea();
            ASSERT_TRUE(xb::Areas().Use(folder_ / "Usuarios.dbf", true,
                                        {.alias = "Libera", .shared = true}));
            xb::WorkArea& users = xb::Areas().Current();
            users.GoTo(2);
            EXPECT_TRUE(ACTIDENTIF('R', script.Target(), *combo(), &users));
            EXPECT_EQ(users.RecNo(), 2u);
            active_after_release = users.FieldGet(users.FieldPos("LACTIVO")).AsLogical();
            users.Close();
            xb::Areas().Select(previous);
            focus_after_release = GetDlgCtrlID(GetFocus());
          })
      .SetText(kLoginPassword, "secreto12")
      .Do("a", [&] { ACTIDENTIF('a', script.Target(), *combo()); });
  script.Start();
  EXPECT_TRUE(LIDENTIFICA());
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(x_taken);
  EXPECT_TRUE(dropped);
  EXPECT_EQ(focus_after_enter, kLoginPassword);
  EXPECT_FALSE(active_after_release);
  EXPECT_EQ(focus_after_release, kLoginUser);
  EXPECT_TRUE(boxes_.shown().empty()) << "no question about an active user";
  EXPECT_EQ(users::CCODUSUARIO(), "01");
  users::ResetLoginState();

  Script cancel;
  cancel.WaitForDialog(" Identificación de usuario").Do("c", [&] {
    ACTIDENTIF('C', cancel.Target(),
               *window::ObjectOfKind(GetDlgItem(cancel.Target(), kLoginUser), "TCOMBOBOX"));
  });
  cancel.Start();
  EXPECT_FALSE(LIDENTIFICA());
  EXPECT_TRUE(cancel.Finished());
  EXPECT_EQ(Motives().back(), "Acceso cancelado por el usuario..");
}

}  // namespace
}  // namespace users_ui

// The password rules' dialogs, driven by their control ids: what the dialog gives back, the
// checks it runs on accept with their messages, and that a refused password is typed again.
#include <gtest/gtest.h>

#include "users/password_scrambler.h"
#include "users_ui/login_dialogs.h"
#include "users_ui_test_support.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using testing::UsersScreenTest;

class PasswordDialogsTest : public UsersScreenTest {};

// A changed password: a wrong old one and a short new one are refused with their messages (the
// field emptied), then the right values are given back; nothing is written into a field.
TEST_F(PasswordDialogsTest, DefinitionChecksOnAcceptAndGivesTheValues) {
  const std::string stored = *users::ScrambledPassword("anterior1");
  const users::PasswordRequest request{.mode = 2, .ask_old = true};
  std::string old_after_refusal = "?", new_after_refusal = "?";
  bool old_visible = false;
  std::string title;
  Script script;
  script.WaitForDialog("Cambiar contraseña")
      .Do("read", [&] {
        title = "Cambiar contraseña";
        old_visible = IsWindowVisible(GetDlgItem(script.Target(), kOldPassword));
      })
      .SetText(kOldPassword, "anterior2")
      .SetText(kNewPassword, "nueva123")
      .SetText(kConfirmation, "nueva123")
      .Press(kAccept)
      .WaitFor("old refused", [&] { return boxes_.shown().size() == 1; })
      .Do("read", [&] { old_after_refusal = FieldText(script.Target(), kOldPassword); })
      .SetText(kOldPassword, "anterior1")
      .SetText(kNewPassword, "corta")
      .Press(kAccept)
      .WaitFor("short refused", [&] { return boxes_.shown().size() == 2; })
      .Do("read", [&] { new_after_refusal = FieldText(script.Target(), kNewPassword); })
      .SetText(kNewPassword, "nueva123")
      .Press(kAccept);
  script.Start();
  LoginDialogs dialogs;
  const auto values = dialogs.DefinePassword(request, [&](const users::PasswordValues& v) {
    return users::CheckPasswordValues(request, v, stored);
  });
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(old_visible);
  EXPECT_EQ(old_after_refusal, "");
  EXPECT_EQ(new_after_refusal, "");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "La contraseña anterior no es correcta, verifique los datos",
                            "La contraseña debe contener al menos 8 caracteres."}));
  ASSERT_TRUE(values);
  EXPECT_EQ(values->old_password, "anterior1");
  EXPECT_EQ(values->password, "nueva123");
  EXPECT_EQ(values->confirmation, "nueva123");
}

// The Supervisor's first definition: no old password shown, the question and answer asked and
// required; cancel gives nothing.
TEST_F(PasswordDialogsTest, DefinitionWithQuestionAndCancel) {
  const users::PasswordRequest request{.with_question = true, .mode = 1, .ask_old = false};
  bool old_visible = true;
  Script script;
  script.WaitForDialog("Definir nueva contraseña")
      .Do("read", [&] { old_visible = IsWindowVisible(GetDlgItem(script.Target(), kOldPassword)); })
      .SetText(kNewPassword, "jefe12345")
      .SetText(kConfirmation, "jefe12345")
      .SetText(kQuestion, "Ciudad")
      .Press(kAccept)
      .WaitFor("answer required", [&] { return boxes_.shown().size() == 1; })
      .SetText(kAnswer, "Soria")
      .Press(kAccept);
  script.Start();
  LoginDialogs dialogs;
  auto check = [&](const users::PasswordValues& v) {
    return users::CheckPasswordValues(request, v, *users::NoPassword());
  };
  const auto values = dialogs.DefinePassword(request, check);
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(old_visible);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Debe rellenar la pregunta y la respuesta"}));
  ASSERT_TRUE(values);
  EXPECT_EQ(values->question, "Ciudad");
  EXPECT_EQ(values->answer, "Soria");

  Script cancel;
  cancel.WaitForDialog("Definir nueva contraseña").Press(kCancel);
  cancel.Start();
  EXPECT_FALSE(dialogs.DefinePassword(request, check));
  EXPECT_TRUE(cancel.Finished());
}

// The control question: the question shown in 110, a wrong answer refused with its message and
// the field emptied, the right one accepted; the Supervisor's definition takes question (130)
// and answer (120) and refuses an empty one.
TEST_F(PasswordDialogsTest, ControlQuestionAndItsDefinition) {
  std::string shown, after_refusal = "?";
  std::vector<std::string> tried;
  Script script;
  script.WaitForDialog("¿Olvidó su contraseña?")
      .Do("read", [&] {
        char text[64] = {};
        GetDlgItemTextA(script.Target(), 110, text, sizeof text);
        shown = text;
      })
      .SetText(120, "rojo")
      .Press(kAccept)
      .WaitFor("refused", [&] { return boxes_.shown().size() == 1; })
      .Do("read", [&] { after_refusal = FieldText(script.Target(), 120); })
      .SetText(120, "azul")
      .Press(kAccept);
  script.Start();
  LoginDialogs dialogs;
  EXPECT_TRUE(dialogs.AnswerControlQuestion("Color favorito", [&](const std::string& typed) {
    tried.push_back(typed);
    return typed == "azul";
  }));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shown, "Color favorito");
  EXPECT_EQ(after_refusal, "");
  EXPECT_EQ(tried, (std::vector<std::string>{"rojo", "azul"}));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"La respuesta no es correcta, vuélvalo a intentar."}));

  Script define;
  define.WaitForDialog("Definición pregunta control")
      .SetText(130, "Ciudad")
      .Press(kAccept)
      .WaitFor("refused", [&] { return boxes_.shown().size() == 2; })
      .SetText(120, "Soria")
      .Press(kAccept);
  define.Start();
  const auto defined = dialogs.DefineControlQuestion();
  EXPECT_TRUE(define.Finished());
  ASSERT_TRUE(defined);
  EXPECT_EQ(defined->first, "Ciudad");
  EXPECT_EQ(defined->second, "Soria");
  EXPECT_EQ(BoxTexts().back(), "Debe rellenar la pregunta y la respuesta");
}

}  // namespace
}  // namespace users_ui

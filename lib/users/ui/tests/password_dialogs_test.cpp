// The password rules' dialogs, driven by their control ids: what the dialog gives back, the
// checks it runs on accept with their messages, and that a refused password is typed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/font.h"
#include "users/password_scrambler.h"
#include "users_ui/login_dialogs.h"
#include "users_ui_test_support.h"
#include "window/dialog_items.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using testing::UsersScreenTest;

class PasswordDialogsTest : public UsersScreenTest {
 protected:
  // Moves the focus to the field as a click on it does.
  static void FocusField(const Script& script, int id) {
    ::SetFocus(GetDlgItem(script.Target(), id));
  }
  static int FocusedId() { return GetDlgCtrlID(GetFocus()); }
};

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
      .Do("read",
          [&] {
            title = "Cambiar contraseña";
            old_visible = IsWindowVisible(GetDlgItem(script.Target(), kOldPassword));
          })
      .SetText(kOldPassword, "anterior2")
      .SetText(kNewPassword, "nueva123")
      .SetText(kConfirmation, "nueva123")
      .Press(kAccept)
      .WaitFor("old refused", [&] { return boxes_.shown().size() == 1; })
      .Do("read",
          [&] { old_after_refusal = window::DialogItemText(script.Target(), kOldPassword); })
      .SetText(kOldPassword, "anterior1")
      .SetText(kNewPassword, "corta")
      .Press(kAccept)
      .WaitFor("short refused", [&] { return boxes_.shown().size() == 2; })
      .Do("read",
          [&] { new_after_refusal = window::DialogItemText(script.Target(), kNewPassword); })
      .SetText(kNewPassword, "nueva123")
      .Press(kAccept);
  script.Start();
  LoginDialogs dialogs;
  const auto values = dialogs.DefinePassword(request, users::ChecksFor(request, stored));
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(old_visible);
  EXPECT_EQ(old_after_refusal, "");
  EXPECT_EQ(new_after_refusal, "");
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"La contraseña anterior no es correcta, verifique los datos",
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
  const users::PasswordChecks check = users::ChecksFor(request, *users::NoPassword());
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
      .Do("read",
          [&] {
            char text[64] = {};
            GetDlgItemTextA(script.Target(), 110, text, sizeof text);
            shown = text;
          })
      .SetText(120, "rojo")
      .Press(kAccept)
      .WaitFor("refused", [&] { return boxes_.shown().size() == 1; })
      .Do("read", [&] { after_refusal = window::DialogItemText(script.Target(), 120); })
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

// The standard form checks each field as the focus leaves it for another field: a wrong old
// password, a short new one and a confirmation one letter off are refused with their messages,
// the field emptied and the focus kept in it; an empty confirmation is let go until accept;
// leaving a field for Cancel checks nothing.
TEST_F(PasswordDialogsTest, StandardFormChecksEachFieldOnLeaving) {
  const std::string stored = *users::ScrambledPassword("anterior1");
  const users::PasswordRequest request{.mode = 2, .ask_old = true};
  struct Seen {
    int focus = 0;
    std::string text = "?";
    size_t boxes = 0;
  };
  std::vector<Seen> seen;
  Script script;
  auto note = [&](int id) {
    return [&, id] {
      seen.push_back(
          {FocusedId(), window::DialogItemText(script.Target(), id), boxes_.shown().size()});
    };
  };
  auto settled = [&](int id) { return [id] { return FocusedId() == id; }; };
  std::vector<kit::FontSpec> fonts;
  script.WaitForDialog("Cambiar contraseña")
      .WaitFor("focus in the old password", settled(kOldPassword))
      .Do("fonts",
          [&] {
            for (int id : {kOldPassword, kNewPassword, kConfirmation}) {
              fonts.push_back(kit::DescribeFont(reinterpret_cast<HFONT>(
                  SendDlgItemMessageA(script.Target(), id, WM_GETFONT, 0, 0))));
            }
          })
      .SetText(kOldPassword, "anterior2")
      .Do("leave old", [&] { FocusField(script, kNewPassword); })
      .WaitFor("old refused", [&] { return boxes_.shown().size() == 1; })
      .Do("note old", note(kOldPassword))
      .SetText(kOldPassword, "anterior1")
      .Do("leave old again", [&] { FocusField(script, kNewPassword); })
      .WaitFor("in the new password", settled(kNewPassword))
      .SetText(kNewPassword, "corta12")
      .Do("leave new", [&] { FocusField(script, kConfirmation); })
      .WaitFor("short refused", [&] { return boxes_.shown().size() == 2; })
      .Do("note new", note(kNewPassword))
      .SetText(kNewPassword, "nueva123")
      .Do("leave new again", [&] { FocusField(script, kConfirmation); })
      .WaitFor("in the confirmation", settled(kConfirmation))
      .Do("leave empty confirmation", [&] { FocusField(script, kNewPassword); })
      .WaitFor("let go", settled(kNewPassword))
      .Do("back to the confirmation", [&] { FocusField(script, kConfirmation); })
      .WaitFor("in the confirmation", settled(kConfirmation))
      .SetText(kConfirmation, "nueva124")
      .Do("leave confirmation", [&] { FocusField(script, kNewPassword); })
      .WaitFor("mismatch refused", [&] { return boxes_.shown().size() == 3; })
      .Do("note confirmation", note(kConfirmation))
      .SetText(kConfirmation, "x")
      .Press(kCancel);
  script.Start();
  LoginDialogs dialogs;
  EXPECT_FALSE(dialogs.DefinePassword(request, users::ChecksFor(request, stored)));
  EXPECT_TRUE(script.Finished());
  // The password fields in "Tahoma" one point larger than the default dialog font.
  ASSERT_EQ(fonts.size(), 3u);
  for (const kit::FontSpec& font : fonts) {
    EXPECT_EQ(font.cFaceName, "Tahoma");
    EXPECT_GT(std::abs(font.nHeight), std::abs(base::NFONTHSIZE()));
    EXPECT_LE(std::abs(font.nHeight), std::abs(base::NFONTHSIZE()) + 2);
  }
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].focus, (std::vector<int>{kOldPassword, kNewPassword, kConfirmation})[i]);
    EXPECT_EQ(seen[i].text, "");
    EXPECT_EQ(seen[i].boxes, i + 1);
  }
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"La contraseña anterior no es correcta, verifique los datos",
                                      "La contraseña debe contener al menos 8 caracteres.",
                                      "Los dos valores indicados para la nueva contraseña no "
                                      "coinciden, verifique los datos."}));
}

// The Supervisor's form checks the question and the answer on leaving them too; a stored answer
// may stay empty (it is kept).
TEST_F(PasswordDialogsTest, StandardFormChecksQuestionAndAnswerOnLeaving) {
  const users::PasswordRequest request{.with_question = true,
                                       .mode = 2,
                                       .ask_old = false,
                                       .question = "Ciudad",
                                       .answer_stored = true};
  std::string shown_question;
  int focus_after_refusal = 0;
  Script script;
  script.WaitForDialog("Cambiar contraseña")
      .Do("read", [&] { shown_question = window::DialogItemText(script.Target(), kQuestion); })
      .SetText(kNewPassword, "jefe12345")
      .SetText(kConfirmation, "jefe12345")
      .Do("into the question", [&] { FocusField(script, kQuestion); })
      .WaitFor("in the question", [] { return FocusedId() == kQuestion; })
      .SetText(kQuestion, "  ")
      .Do("leave question", [&] { FocusField(script, kAnswer); })
      .WaitFor("question refused", [&] { return boxes_.shown().size() == 1; })
      .Do("read", [&] { focus_after_refusal = FocusedId(); })
      .SetText(kQuestion, "Pueblo")
      .Do("leave question again", [&] { FocusField(script, kAnswer); })
      .WaitFor("in the answer", [] { return FocusedId() == kAnswer; })
      .Do("leave empty answer", [&] { FocusField(script, kNewPassword); })
      .WaitFor("let go", [] { return FocusedId() == kNewPassword; })
      .Press(kAccept);
  script.Start();
  LoginDialogs dialogs;
  const auto values =
      dialogs.DefinePassword(request, users::ChecksFor(request, *users::NoPassword()));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shown_question, "Ciudad");
  EXPECT_EQ(focus_after_refusal, kQuestion);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Debe rellenar la pregunta y la respuesta"}));
  ASSERT_TRUE(values);
  EXPECT_EQ(values->question, "Pueblo");
  EXPECT_EQ(values->answer, "");
}

// The touch forms (20221 without the question, 20222 with it): no check on leaving a field, the
// keyboard button offers the on-screen keyboard for the focused field, and accept runs every
// check: a confirmation one letter off is refused and emptied. With the question the old
// password is still asked when the rules ask it.
TEST_F(PasswordDialogsTest, TouchFormsCheckOnAcceptAndOfferTheKeyboard) {
  std::vector<HWND> keyboard_for;
  const base::ScopedHook keyboard("SHOWTECLADO", [&](std::span<const xb::Value> args) {
    keyboard_for.push_back(reinterpret_cast<HWND>(static_cast<intptr_t>(args[0].AsNumber())));
    return xb::Value();
  });
  const std::string stored = *users::ScrambledPassword("anterior1");
  struct Case {
    users::PasswordRequest request;
    const char* title;
    int answer_height_min;  // the answer field is there only with the question
  };
  const std::vector<Case> cases{
      {{.mode = 1, .ask_old = false}, "Definir nueva contraseña", 0},
      {{.with_question = true,
        .mode = 2,
        .ask_old = true,
        .question = "Ciudad",
        .answer_stored = true},
       "Cambiar contraseña",
       1},
  };
  LoginDialogs dialogs(nullptr, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    boxes_ = {};
    keyboard_for.clear();
    HWND new_field = nullptr;
    bool old_visible = !c.request.ask_old, has_answer = false;
    std::string confirmation_after = "?";
    int focus_after = 0;
    Script script;
    script.WaitForDialog(c.title)
        .Do("read",
            [&] {
              new_field = GetDlgItem(script.Target(), kNewPassword);
              old_visible = IsWindowVisible(GetDlgItem(script.Target(), kOldPassword));
              has_answer = GetDlgItem(script.Target(), kAnswer) != nullptr;
              ::SetFocus(new_field);
            })
        .SetText(kNewPassword, "corta")
        .Do("leave new", [&] { FocusField(script, kConfirmation); })
        .Do("back", [&] { ::SetFocus(new_field); })
        .Press(kKeyboard)
        .SetText(kOldPassword, "anterior1")
        .SetText(kNewPassword, "nueva123")
        .SetText(kConfirmation, "nueva124")
        .Press(kAccept)
        .WaitFor("mismatch refused", [&] { return boxes_.shown().size() == 1; })
        .Do("read",
            [&] {
              confirmation_after = window::DialogItemText(script.Target(), kConfirmation);
              focus_after = FocusedId();
            })
        .SetText(kConfirmation, "nueva123")
        .Press(kAccept);
    script.Start();
    const auto values = dialogs.DefinePassword(c.request, users::ChecksFor(c.request, stored));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(old_visible, c.request.ask_old);
    EXPECT_EQ(has_answer, c.answer_height_min > 0);
    EXPECT_EQ(keyboard_for, std::vector<HWND>{new_field});
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Los dos valores indicados para la nueva contraseña no coinciden, "
                              "verifique los datos."}));
    EXPECT_EQ(confirmation_after, "");
    EXPECT_EQ(focus_after, kConfirmation);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->password, "nueva123");
    EXPECT_EQ(values->old_password, c.request.ask_old ? "anterior1" : "");
  }
}

// The control question's touch forms (20220 to answer it, 20223 to define it): the keyboard
// button offers the on-screen keyboard for the field the user was in.
TEST_F(PasswordDialogsTest, ControlQuestionTouchFormsOfferTheKeyboard) {
  std::vector<HWND> keyboard_for;
  const base::ScopedHook keyboard("SHOWTECLADO", [&](std::span<const xb::Value> args) {
    keyboard_for.push_back(reinterpret_cast<HWND>(static_cast<intptr_t>(args[0].AsNumber())));
    return xb::Value();
  });
  LoginDialogs dialogs(nullptr, true);
  HWND answer_field = nullptr, question_field = nullptr, defined_answer_field = nullptr;
  Script answer;
  answer.WaitForDialog("¿Olvidó su contraseña?")
      .Do("focus",
          [&] {
            answer_field = GetDlgItem(answer.Target(), 120);
            ::SetFocus(answer_field);
          })
      .Press(kKeyboard)
      .SetText(120, "azul")
      .Press(kAccept);
  answer.Start();
  EXPECT_TRUE(dialogs.AnswerControlQuestion(
      "Color", [](const std::string& typed) { return typed == "azul"; }));
  EXPECT_TRUE(answer.Finished());

  Script define;
  define.WaitForDialog("Definición pregunta control")
      .Do("focus",
          [&] {
            question_field = GetDlgItem(define.Target(), 130);
            ::SetFocus(question_field);
          })
      .Press(kKeyboard)
      .Do("focus",
          [&] {
            defined_answer_field = GetDlgItem(define.Target(), 120);
            ::SetFocus(defined_answer_field);
          })
      .Press(kKeyboard)
      .SetText(130, "Ciudad")
      .SetText(120, "Soria")
      .Press(kAccept);
  define.Start();
  EXPECT_TRUE(dialogs.DefineControlQuestion());
  EXPECT_TRUE(define.Finished());
  ASSERT_EQ(keyboard_for.size(), 3u);
  EXPECT_EQ(keyboard_for[0], answer_field);
  EXPECT_EQ(keyboard_for[1], question_field);
  EXPECT_EQ(keyboard_for[2], defined_answer_field);
}

}  // namespace
}  // namespace users_ui

// The dialogs of the password rules: the password definition (DEFPASS), the control question
// (FORGOTMYPWD's dialog) and the Supervisor's definition of it. Typed passwords and answers are
// read from the fields when a button is pressed, checked, and never written back into a field.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "users/login_rules.h"

namespace window {
class TWindow;
}

namespace users_ui {

// Control ids of the password definition.
inline constexpr int kOldPassword = 90;
inline constexpr int kOldPasswordLabel = 85;
inline constexpr int kNewPassword = 100;
inline constexpr int kConfirmation = 110;
inline constexpr int kQuestion = 120;
inline constexpr int kAnswer = 130;
inline constexpr int kKeyboard = 500;
inline constexpr int kHelp = 540;
inline constexpr int kAccept = 550;
inline constexpr int kCancel = 551;
inline constexpr int kLoginHelpId = 999000007;

// The login's port onto the screens, owned by `owner` (nullptr: the desktop); touch mode takes
// the touch resources and offers the on-screen keyboard (SHOWTECLADO, called by name).
class LoginDialogs final : public users::LoginPort {
 public:
  explicit LoginDialogs(window::TWindow* owner = nullptr, bool touch = false)
      : owner_(owner), touch_(touch) {}

  std::optional<users::PasswordValues> DefinePassword(const users::PasswordRequest& request,
                                                      const users::PasswordChecks& checks) override;
  bool AnswerControlQuestion(const std::string& question,
                             const std::function<bool(const std::string&)>& right) override;
  std::optional<std::pair<std::string, std::string>> DefineControlQuestion() override;

 private:
  window::TWindow* owner_;
  bool touch_;
};

}  // namespace users_ui

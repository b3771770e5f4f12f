// LIDENTIFICA: the login of the run. Sets the login state, creates or repairs the users tables
// and their backup, and (with `lShow`) identifies the user in the dialog " Identificación de
// usuario" against the password rules; every outcome goes to the access-incident log. Without
// the password key configured it says so and nobody gets in (nothing is written).
#pragma once

#include <string>

#include "xbase/registry_fwd.h"

namespace users_ui {

struct LoginArgs {
  bool lShow = true;
  int nTries = 3;
  std::string cFileVer = "version.dbf";
  bool lCreate = false;
  bool lTouch = false;
};

// Control ids of the login dialog.
inline constexpr int kLoginUser = 100;
inline constexpr int kLoginPassword = 120;
inline constexpr int kLoginForgot = 130;
inline constexpr int kLoginProduct = 200;
inline constexpr int kLoginAccept = 500;
inline constexpr int kLoginKeyboard = 501;
inline constexpr int kLoginCancel = 510;

// True when a user got in (with lShow false: after loading the current user's options).
bool LIDENTIFICA(const LoginArgs& args = {});

void RegisterLoginFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui

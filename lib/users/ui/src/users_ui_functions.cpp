// Registration of the users' screens.
#include "users_ui/users_ui_functions.h"

#include "users_ui/colours.h"
#include "users_ui/exit_dialogs.h"
#include "users_ui/listing_launcher.h"
#include "users_ui/login.h"
#include "users_ui/login_helpers.h"
#include "users_ui/user_administration.h"
#include "users_ui/users_window.h"

namespace users_ui {

// Hands one function registry in turn to the registrars of the login, exit, colour, layout,
// administration and users window functions; a further group of functions needs its own call here
// to be registered.
void RegisterUsersUiFunctions(xb::FunctionRegistry& registry) {
  RegisterLoginFunctions(registry);
  RegisterLoginHelperFunctions(registry);
  RegisterExitFunctions(registry);
  RegisterColourFunctions(registry);
  RegisterLayoutFunctions(registry);
  RegisterUserAdministrationFunctions(registry);
  RegisterUsersWindowFunctions(registry);
}

}  // namespace users_ui

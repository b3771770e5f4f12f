// Registration of the users' data functions.
#include "users/users_functions.h"

#include "users/colour_record.h"
#include "users/incident_log.h"
#include "users/incident_report.h"
#include "users/login_state.h"
#include "users/logout.h"
#include "users/user_records.h"
#include "users/password_scrambler.h"
#include "users/user_tables_creation.h"
#include "users/users_backup.h"
#include "users/users_upgrade.h"
#include "users/window_layouts.h"

namespace users {

// Hands one registry to the registration function of each group of users' data functions, so that
// the program needs a single call. The groups keep their own names and argument handling, as with
// COMPRUEBAFICHEROUSUARIOS in the backup code; a new group must be added here to be registered
// along with them.
void RegisterUsersDataFunctions(xb::FunctionRegistry& registry) {
  RegisterLoginStateFunctions(registry);
  RegisterPasswordScramblerFunctions(registry);
  RegisterUserTablesCreationFunctions(registry);
  RegisterUsersBackupFunctions(registry);
  RegisterUsersUpgradeFunctions(registry);
  RegisterIncidentLogFunctions(registry);
  RegisterIncidentReportFunctions(registry);
  RegisterColourRecordFunctions(registry);
  RegisterLogoutFunctions(registry);
  RegisterWindowLayoutFunctions(registry);
  RegisterUserRecordsFunctions(registry);
}

}  // namespace users

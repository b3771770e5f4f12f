// Who may edit what in the user dialog.
#include "users/user_dialog_rules.h"

#include "users/user_records.h"
#include "xbase/text_functions.h"

namespace users {

UserDialogRules RulesForUserDialog(int mode, const UserDialogActor& actor,
                                   std::string_view edited) {
  UserDialogRules rules;
  const std::string acting = xb::AllTrim(actor.code);
  const bool acting_supervisor = acting == kSupervisorCode;
  // Mode 1 does not compare the edited code, so the refusal below cannot arise there.
  const bool edited_supervisor = mode != 1 && xb::AllTrim(edited) == kSupervisorCode;
  if (edited_supervisor && !acting_supervisor) {
    rules.refused = true;
    return rules;
  }
  const bool administrator = acting_supervisor || actor.administrator;
  const bool view = mode == 3;
  rules.ask_old_password = !administrator && mode == 2;
  rules.password_rules = !view && administrator && !edited_supervisor;
  rules.group = !view && !edited_supervisor;
  // Rights of '2' rule out editing in all modes. Mode 3 never allows it.
  rules.may_edit =
      actor.rights_166 != '2' && (mode == 1 || (mode == 2 && administrator && !edited_supervisor));
  // Mode 2 opens this flag even where may_edit is false: the supervisor on the supervisor's own
  // record gets flag_91 but not flags_92_94.
  rules.flag_91 = acting_supervisor && !view && (rules.may_edit || mode == 2);
  rules.flags_92_94 = acting_supervisor && rules.may_edit;
  rules.flag_95 = rules.may_edit;
  return rules;
}

// Both ends are allowed: 30 valid days accept a warning of 0 to 30 days. A negative days_valid
// accepts none.
bool WarningDaysValid(int days_valid, int days_warning) {
  return days_warning >= 0 && days_warning <= days_valid;
}

}  // namespace users

// Who may edit what in the user dialog: from the dialog's mode, the acting user and the user
// edited, which groups of controls open enabled, whether the old password is asked, and the
// refusal of the Supervisor's data to anybody else.
#pragma once

#include <string>
#include <string_view>

namespace users {

struct UserDialogActor {
  std::string code;            // the acting user
  bool administrator = false;  // the Supervisor or a member of group "000"
  char rights_166 = '0';       // the acting user's permission character at position 166
};

struct UserDialogRules {
  bool refused = false;           // the Supervisor's data asked for by another user
  bool ask_old_password = false;  // the password dialog asks for the old one
  bool password_rules = false;    // state, must change, expires (and the days while it expires)
  bool group = false;             // the group field, its magnifier and "+"
  bool may_edit = false;          // the flags' "may edit" rule
  bool flag_91 = false;           // checks 91 to 94 when the dialog opens
  bool flags_92_94 = false;
  bool flag_95 = false;
};

inline constexpr const char* kSupervisorOnlyText =
    "Sólo el usuario Supervisor puede modificar o visualizar sus datos.";

// The rules for mode 1 (add), 2 (modify) or 3 (view) of the user `edited`.
UserDialogRules RulesForUserDialog(int mode, const UserDialogActor& actor, std::string_view edited);

// Whether the warning days may stand with the days of validity (not below 0, not above them).
bool WarningDaysValid(int days_valid, int days_warning);

}  // namespace users

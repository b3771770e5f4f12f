// The user dialog (add, modify, view).
#include "users_ui/user_dialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "administration_parts.h"
#include "base/help_service.h"
#include "base/kept_position.h"
#include "base/process_state.h"
#include "controls/tbitmap.h"
#include "dialog_fields.h"
#include "kit/font.h"
#include "kit/message_boxes.h"
#include "stock/tbutton.h"
#include "users/login_rules.h"
#include "users/password_scrambler.h"
#include "users/user_dialog_rules.h"
#include "users/user_records.h"
#include "users_ui/login_dialogs.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Runs the dialog that adds, modifies or shows a user. LINSMODUSER works out the acting user's
// rights, loads a UserDialogState and binds the handlers; FillUserDialog puts the state into the
// controls once they exist. The handlers keep the controls consistent, Accept checks them again
// and hands UserDialogValues to SAVUSER, and a defined password waits in the state until then. The
// handlers refer to the state and the other locals, which must live until Activate returns.
constexpr int kUserDialogHelp = 999000007;
constexpr int kUserFlagCount = 5;
// Counted from 1, so the character read is acting.access[165].
constexpr size_t kRightsPosition = 166;

void EnableItem(HWND dialog, int id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

// A missing item counts as disabled.
bool ItemEnabled(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item != nullptr && IsWindowEnabled(item);
}

// The group's description, "" when it does not exist (the groups' order kept at 1).
std::optional<std::string> GroupDescription(xb::WorkArea& groups, const std::string& code) {
  // No value stands for an empty code, an unknown one or a deleted record. An existing group with
  // a blank description gives "" instead, and so still counts as found.
  if (code.empty()) return std::nullopt;
  xb::OrderSetFocus(groups, 1);
  if (!groups.Seek(xb::Value(code)) || groups.Deleted()) return std::nullopt;
  return xb::RTrim(base::FieldText(groups, "DESCRIPC"));
}

// What the dialog holds between its steps.
struct UserDialogState {
  const UsersView* view = nullptr;
  // Loaded before the dialog opens. Its password gets a new value when one is defined here, and
  // UserDialogValues starts from this copy.
  users::UserValues values;
  users::UserDialogRules rules;
  bool edited_supervisor = false;
  bool password_stored = false;
  bool answer_stored = false;
  std::string stored_password;  // the stored form, only to check an old password typed
  // Lets InheritExpiry compare the group now typed with the one before it.
  std::string last_group;       // the group seen last by the inheritance
  int mode = 1;
};

void ShowGroupName(HWND dialog, UserDialogState& state, const std::string& group) {
  const std::optional<std::string> name = GroupDescription(*state.view->groups, group);
  SetDlgItemTextA(dialog, kUserGroupName, name.value_or("Sin asignar").c_str());
}

// The day fields: enabled (and in the enabled colours) only while the password expires and the
// password rules may be edited.
void EnableDays(HWND dialog, const UserDialogState& state) {
  const bool on = state.rules.password_rules && window::DialogItemChecked(dialog, kUserExpires);
  EnableItem(dialog, kUserDaysValid, on);
  EnableItem(dialog, kUserDaysWarning, on);
}

// LHEREDA: the group's expiry settings into the controls (only while the must-change box is
// enabled).
void LHEREDA(HWND dialog, UserDialogState& state, bool forced) {
  // Leaves last_group alone too, so the change of group is not marked as seen.
  if (!ItemEnabled(dialog, kUserChangePassword)) return;
  const std::string group = xb::Upper(xb::AllTrim(window::DialogItemText(dialog, kUserGroup)));
  // Must come before last_group is updated, or the old and the new group would be equal.
  const std::optional<users::InheritedExpiry> inherited =
      users::InheritExpiry(*state.view->groups, group, state.last_group, forced);
  state.last_group = group;
  if (!inherited) return;
  // The group may leave this setting open; the box then stays as the user had it.
  if (inherited->password_expires)
    window::SetDialogItemChecked(dialog, kUserExpires, *inherited->password_expires);
  SetDialogItemNumber(dialog, kUserDaysValid, inherited->days_valid);
  SetDialogItemNumber(dialog, kUserDaysWarning, inherited->days_warning);
  // Comes last because it reads the box that may just have changed.
  EnableDays(dialog, state);
}

// Inherits the group's expiry and shows its name before judging it. An empty group is accepted and
// shown as "Sin asignar"; a code that is not found is refused with a box.
bool GroupFieldValid(HWND dialog, UserDialogState& state) {
  LHEREDA(dialog, state, false);
  const std::string group = xb::Upper(xb::AllTrim(window::DialogItemText(dialog, kUserGroup)));
  ShowGroupName(dialog, state, group);
  if (group.empty() || GroupDescription(*state.view->groups, group)) return true;
  kit::ShowBox(kit::BoxKind::Alert, "Grupo NO existe");
  return false;
}

bool WarningDaysFieldValid(HWND dialog) {
  if (users::WarningDaysValid(DialogItemNumber(dialog, kUserDaysValid),
                              DialogItemNumber(dialog, kUserDaysWarning))) {
    return true;
  }
  DIASAVISONOVALIDOS();
  // The refused number is replaced by 0, so the user does not have to clear it by hand.
  SetDialogItemNumber(dialog, kUserDaysWarning, 0);
  return false;
}

bool ValidDaysFieldValid(HWND dialog) { return DialogItemNumber(dialog, kUserDaysValid) >= 0; }

bool NameFieldValid(HWND dialog) {
  if (!xb::AllTrim(window::DialogItemText(dialog, kUserName)).empty()) return true;
  kit::ShowBox(kit::BoxKind::Alert, "Este campo no puede estar vacío", "Valor no Aceptado");
  return false;
}

// Sets the values first and the enabled states after them, because EnableDays and the second flag
// read boxes that must already be ticked.
void FillUserDialog(HWND dialog, UserDialogState& state) {
  const users::UserValues& v = state.values;
  SendDlgItemMessageA(dialog, kUserCode, EM_LIMITTEXT, 2, 0);
  SendDlgItemMessageA(dialog, kUserName, EM_LIMITTEXT, 30, 0);
  SendDlgItemMessageA(dialog, kUserGroup, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessageA(dialog, kUserDaysValid, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessageA(dialog, kUserDaysWarning, EM_LIMITTEXT, 2, 0);
  SetDlgItemTextA(dialog, kUserCode, v.code.c_str());
  SetDlgItemTextA(dialog, kUserName, v.name.c_str());
  // The placeholder only shows that a password exists; the stored form is not put into the
  // control.
  SetDlgItemTextA(dialog, kUserPassword, state.password_stored ? kPasswordPlaceholder : "");
  SetDlgItemTextA(dialog, kUserGroup, v.group.c_str());
  ShowGroupName(dialog, state, v.group);
  // The two boxes are opposites: state 1 ticks enabled, and other values tick disabled.
  window::SetDialogItemChecked(dialog, kUserEnabled, v.state == 1);
  window::SetDialogItemChecked(dialog, kUserDisabled, v.state != 1);
  window::SetDialogItemChecked(dialog, kUserChangePassword, v.change_password);
  window::SetDialogItemChecked(dialog, kUserExpires, v.password_expires);
  SetDialogItemNumber(dialog, kUserDaysValid, v.days_valid);
  SetDialogItemNumber(dialog, kUserDaysWarning, v.days_warning);
  // The flags' controls have consecutive ids, so flags[4] belongs to kUserFirstFlag + 4.
  for (int n = 0; n < kUserFlagCount; ++n)
    window::SetDialogItemChecked(dialog, kUserFirstFlag + n, v.flags[static_cast<size_t>(n)]);

  const users::UserDialogRules& r = state.rules;
  const bool view = state.mode == 3;
  // The code is fixed in all modes; a new user's comes from CNEWCODIGO.
  EnableItem(dialog, kUserCode, false);
  for (int id : {kUserName, kUserPassword, kUserDefinePassword}) EnableItem(dialog, id, !view);
  for (int id : {kUserEnabled, kUserDisabled, kUserChangePassword, kUserExpires}) {
    EnableItem(dialog, id, r.password_rules);
  }
  EnableDays(dialog, state);
  EnableItem(dialog, kUserGroup, r.group);
  EnableItem(dialog, kUserGroupLens, r.group);
  EnableItem(dialog, kUserFirstFlag, r.flag_91);
  // Depends on the first flag's box as well as on the rules, and stays disabled for the
  // Supervisor. The first flag's handler repeats this condition, so the two must agree.
  EnableItem(dialog, kUserFirstFlag + 1,
             r.flags_92_94 && window::DialogItemChecked(dialog, kUserFirstFlag) &&
                 !state.edited_supervisor);
  EnableItem(dialog, kUserFirstFlag + 2, r.flags_92_94);
  EnableItem(dialog, kUserFirstFlag + 3, r.flags_92_94);
  EnableItem(dialog, kUserFirstFlag + 4, r.flag_95);
  EnableItem(dialog, kUserAccept, !view);
}

// The values of the controls (the password and answer as defined in this dialog, if at all).
users::UserValues UserDialogValues(HWND dialog, const UserDialogState& state) {
  // Starts from the state, so what has no readable control, such as code, password, question and
  // answer, is carried along.
  users::UserValues v = state.values;
  v.name = xb::AllTrim(window::DialogItemText(dialog, kUserName));
  v.group = xb::Upper(xb::AllTrim(window::DialogItemText(dialog, kUserGroup)));
  v.state = window::DialogItemChecked(dialog, kUserDisabled) ? 2 : 1;
  v.change_password = window::DialogItemChecked(dialog, kUserChangePassword);
  v.password_expires = window::DialogItemChecked(dialog, kUserExpires);
  // Negative numbers become 0: -5 is saved as 0.
  v.days_valid = std::max(DialogItemNumber(dialog, kUserDaysValid), 0);
  v.days_warning = std::max(DialogItemNumber(dialog, kUserDaysWarning), 0);
  for (int n = 0; n < kUserFlagCount; ++n)
    v.flags[static_cast<size_t>(n)] = window::DialogItemChecked(dialog, kUserFirstFlag + n);
  return v;
}

// Button 200: the password definition (with the control question for the Supervisor); the new
// password and answer are kept for saving, the field shows the placeholder.
void DefineUserPassword(window::TDialog& dialog, UserDialogState& state) {
  users::PasswordRequest request;
  request.with_question = state.values.code == users::kSupervisorCode;
  // Mode 2 replaces a stored password and mode 1 defines the first one; the old one can be asked
  // for only when there is one.
  request.mode = state.password_stored ? 2 : 1;
  request.ask_old = state.rules.ask_old_password && state.password_stored;
  request.question = state.values.question;
  request.answer_stored = state.answer_stored;
  LoginDialogs dialogs(&dialog);
  const std::optional<users::PasswordValues> defined =
      dialogs.DefinePassword(request, users::ChecksFor(request, state.stored_password));
  // Leaving the dialog without a result keeps what was defined earlier.
  if (!defined) return;
  state.values.password = defined->password;
  if (request.with_question) {
    state.values.question = defined->question;
    // A blank answer leaves the former one in place, although the question is taken over.
    if (!xb::AllTrim(defined->answer).empty()) state.values.answer = defined->answer;
  }
  SetDlgItemTextA(dialog.hWnd, kUserPassword, kPasswordPlaceholder);
}

}  // namespace

// Reads the rights of the user at work. The Supervisor gets full access without a look at the
// table; a code not found there gets an empty access text, which callers take as no right.
ActingUser ReadActingUser(xb::WorkArea& users, int permission_set) {
  ActingUser acting;
  acting.code = xb::AllTrim(base::CCODUSER());
  if (acting.code == users::kSupervisorCode) {
    acting.administrator = true;
    acting.access = users::EveryAccess('2');
    return acting;
  }
  // The same area holds the record being edited, so the seek must not leave it standing on the
  // acting user.
  const base::KeptPosition kept(users);
  xb::OrderSetFocus(users, 1);
  if (users.Seek(xb::Value(acting.code))) {
    acting.administrator =
        users::IsAdministratorsGroup(xb::AllTrim(base::FieldText(users, "GRUPO")));
    acting.access = base::FieldText(users, users::AccessField(permission_set));
  }
  return acting;
}

// Returns true only after a save. Mode 1 adds, 2 modifies and 3 views; other than for adding, the
// users area must stand on a record.
bool LINSMODUSER(const UsersView& view, int mode, window::TWindow* owner, int permission_set) {
  if (!view.users || !view.groups) return false;
  xb::WorkArea& users = *view.users;
  if (mode != 1 && users.Eof()) return false;
  const ActingUser acting = ReadActingUser(users, permission_set);
  // An access text shorter than 166 characters counts as '0' at that position, so a short field
  // grants nothing.
  users::UserDialogActor actor{
      acting.code, acting.administrator,
      acting.access.size() >= kRightsPosition ? acting.access[kRightsPosition - 1] : '0'};
  UserDialogState state;
  state.view = &view;
  state.mode = mode;
  const std::string edited =
      mode == 1 ? std::string() : xb::AllTrim(base::FieldText(users, "CCODIGO"));
  state.rules = users::RulesForUserDialog(mode, actor, edited);
  if (state.rules.refused) {
    kit::ShowBox(kit::BoxKind::Stop, users::kSupervisorOnlyText, " Atención");
    return false;
  }
  // Cancel goes back to this record, as the area may have moved in the meantime.
  const uint32_t shown = users.RecNo();
  state.edited_supervisor = edited == users::kSupervisorCode;
  if (mode == 1) {
    state.values.code = users::CNEWCODIGO(users);
    state.values.name.clear();
    // No password yet, so SAVUSER refuses the new user until one is defined.
    state.values.password.reset();
    state.values.group.clear();
  } else {
    state.values = users::ReadUserValues(users);
    state.stored_password = base::FieldText(users, "CCLAVE");
    state.password_stored = !users::WithoutPassword(state.stored_password);
    const std::optional<std::string> no_answer = users::NoAnswer();
    // When NoAnswer gives no value to compare with, the answer counts as stored.
    state.answer_stored = !no_answer || base::FieldText(users, "RESPUESTA") != *no_answer;
  }
  // Starts at the user's own group, so leaving the group field unchanged does not look like a
  // change of group.
  state.last_group = state.values.group;

  static constexpr const char* kTitles[] = {" Añadir usuario", " Modificar usuario",
                                            " Visualizar usuario"};
  // The clamp keeps the index inside the three titles: mode 0 takes the first and mode 7 the last.
  auto dialog = window::TDialog::New({.cCaption = kTitles[std::clamp(mode, 1, 3) - 1],
                                      .cResName = kUserDialog,
                                      .oWnd = owner,
                                      .oFont = DialogDefaultFont(),
                                      .nHelpId = kUserDialogHelp});
  window::TDialog* raw = dialog.get();
  // Declared outside the handlers so that the bound fields last as long as the dialog runs.
  DialogFields fields;
  fields.Bind(kUserName, raw, [raw] { return NameFieldValid(raw->hWnd); });
  window::TWindow& group =
      fields.Bind(kUserGroup, raw, [raw, &state] { return GroupFieldValid(raw->hWnd, state); });
  fields.Bind(kUserDaysValid, raw, [raw] { return ValidDaysFieldValid(raw->hWnd); });
  fields.Bind(kUserDaysWarning, raw, [raw] { return WarningDaysFieldValid(raw->hWnd); });
  auto open_picker = [raw, &view, &state] {
    // The '+' key can still reach this when the rules forbid a change of group, so the picker
    // checks for itself.
    if (!state.rules.group) return;
    GRPUSER(view, raw, GetDlgItem(raw->hWnd, kUserGroup));
    // Checks the field after the picker, which also brings in the picked group's expiry and name.
    GroupFieldValid(raw->hWnd, state);
  };
  group.bKeyChar = [open_picker](int key, LPARAM) -> window::Answer {
    if (key != '+') return window::Answer::Pass();
    open_picker();
    // Answering here consumes the '+', which would otherwise be typed into the group code.
    return window::Answer::Number(0);
  };
  // Holds the lens and button objects until the dialog has ended.
  std::vector<std::shared_ptr<window::TWindow>> controls;
  controls.push_back(controls::TBitmap::ReDefine(
      kUserGroupLens, raw,
      {.cResName = std::string("Lupa"),
       .bLClicked = [open_picker](int, int, WPARAM) { open_picker(); }}));
  auto bind = [&](int id, std::function<void()> action, bool cancel = false) {
    BindDialogButton(controls, id, raw, std::move(action), cancel);
  };
  bool saved = false;
  bind(kUserDefinePassword, [raw, &state] { DefineUserPassword(*raw, state); });
  bind(kUserFirstFlag, [raw, &state] {
    // 92 is cleared and disabled, and enabled again while 91 is ticked (not for the Supervisor).
    window::SetDialogItemChecked(raw->hWnd, kUserFirstFlag + 1, false);
    EnableItem(raw->hWnd, kUserFirstFlag + 1,
               state.rules.flags_92_94 && window::DialogItemChecked(raw->hWnd, kUserFirstFlag) &&
                   !state.edited_supervisor);
  });
  // Ticking takes the group's days even if the group is the one last seen, hence the forced call;
  // clearing the box sets both to 0.
  bind(kUserExpires, [raw, &state] {
    if (window::DialogItemChecked(raw->hWnd, kUserExpires)) {
      LHEREDA(raw->hWnd, state, true);
    } else {
      SetDialogItemNumber(raw->hWnd, kUserDaysValid, 0);
      SetDialogItemNumber(raw->hWnd, kUserDaysWarning, 0);
    }
    EnableDays(raw->hWnd, state);
  });
  bind(kUserAccept, [raw, &view, &state, &saved, mode, permission_set] {
    HWND d = raw->hWnd;
    if (mode == 3) return;
    // The first check that fails decides the field that gets the focus, and the later ones are not
    // run, so one box is shown at a time.
    int refused = 0;
    if (!NameFieldValid(d)) {
      refused = kUserName;
    } else if (state.rules.group && !GroupFieldValid(d, state)) {
      // The warning days matter only while their field is enabled; for a password that does not
      // expire they are not checked.
      refused = kUserGroup;
    } else if (ItemEnabled(d, kUserDaysWarning) && !WarningDaysFieldValid(d)) {
      refused = kUserDaysWarning;
    }
    if (refused != 0) {
      ::SetFocus(GetDlgItem(d, refused));
      return;
    }
    // A refused save leaves the dialog open with what was typed.
    if (!SAVUSER(view, UserDialogValues(d, state), mode, permission_set)) return;
    saved = true;
    raw->End(IDOK);
  });
  bind(
      kUserCancel,
      [raw, &users, shown] {
        users.GoTo(shown);
        raw->End(IDCANCEL);
      },
      true);
  bind(kUserHelp, [] { base::HELPTOPIC(xb::Value(kUserDialogHelp)); });

  // The owner is disabled while the dialog runs and enabled again only if it was enabled before,
  // so a window disabled by someone else stays so.
  const bool owner_enabled = owner && owner->hWnd && IsWindowEnabled(owner->hWnd);
  if (owner_enabled) EnableWindow(owner->hWnd, FALSE);
  // Filling waits for the init step because the controls have no windows before it.
  dialog->Activate({.lCentered = true, .bInit = [&state](window::TDialog& d) -> window::Answer {
                      FillUserDialog(d.hWnd, state);
                      return window::Answer::Pass();
                    }});
  if (owner_enabled && owner->hWnd) EnableWindow(owner->hWnd, TRUE);
  return saved;
}

}  // namespace users_ui

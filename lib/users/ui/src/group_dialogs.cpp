// The groups window, its picker, the group dialog and the two group fields.
#include "users_ui/user_dialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "administration_parts.h"
#include "base/delete_record.h"
#include "base/help_service.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "controls/twbrowse.h"
#include "kit/font.h"
#include "kit/message_boxes.h"
#include "menus/tbtnbmp.h"
#include "stock/tbutton.h"
#include "users/group_records.h"
#include "users/user_dialog_rules.h"
#include "users/user_records.h"
#include "users_ui/layout_wrappers.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Shows the user groups in a list, either to administer them or to pick one, and edits their
// records. GRPUSER builds the window, and its adding, modifying, deleting and picking go through
// LINSMODGRP, which hands over to EditGroup or DeleteGroup. These share the groups work area of
// the UsersView, so an action applies to the record the list stands on. The boolean they return
// decides whether the list is refreshed or the picker closes. MNGGRP separately creates a pair of
// group edits in a given window.
constexpr int kGroupsDialog = 20035, kGroupsList = 300;
constexpr int kGroupsLabels[] = {80, 81};
constexpr int kGroupDialog = 20216;
constexpr int kGroupCode = 100, kGroupName = 110, kGroupExpires = 120, kGroupDaysValid = 130,
              kGroupDaysWarning = 140;
constexpr int kGroupAccept = 550, kGroupCancel = 551, kGroupHelp = 540;
constexpr int kGroupHelpId = 999000007;
// The position of a letter is the index of its button in GRPUSER's design list: A is 0 (button
// 201), M is 1 (202), and so on to S at 5 (206). Reordering one means reordering the other.
constexpr const char* kGroupsHotKeys = "AMEPFS";

// Normalises what was typed: " ab1 " becomes "AB1", and negative day counts become 0.
users::GroupValues GroupDialogValues(HWND dialog) {
  users::GroupValues values;
  values.code = xb::Upper(xb::AllTrim(window::DialogItemText(dialog, kGroupCode)));
  values.description = xb::AllTrim(window::DialogItemText(dialog, kGroupName));
  values.password_expires = window::DialogItemChecked(dialog, kGroupExpires);
  values.days_valid = std::max(DialogItemNumber(dialog, kGroupDaysValid), 0);
  values.days_warning = std::max(DialogItemNumber(dialog, kGroupDaysWarning), 0);
  return values;
}

// The code is left out because its edit is disabled when modifying. Trailing blanks are ignored,
// so padding alone does not count as a change.
bool SameGroupValues(const users::GroupValues& a, const users::GroupValues& b) {
  return xb::RTrim(a.description) == xb::RTrim(b.description) &&
         a.password_expires == b.password_expires && a.days_valid == b.days_valid &&
         a.days_warning == b.days_warning;
}

// The warning days: below the validity and not below 0, else DIASAVISONOVALIDOS and 0.
bool GroupWarningValid(HWND dialog) {
  const int valid = DialogItemNumber(dialog, kGroupDaysValid);
  const int warning = DialogItemNumber(dialog, kGroupDaysWarning);
  // The comparison is strict: 30 days with a warning of 7 passes, 7 with 7 does not. Zero with
  // zero needs its own case, since 0 < 0 is false, and stands for no expiry.
  if (warning >= 0 && (warning < valid || (valid == 0 && warning == 0))) return true;
  DIASAVISONOVALIDOS();
  SetDialogItemNumber(dialog, kGroupDaysWarning, 0);
  return false;
}

// The code of a new group: three characters, not taken ("Grupo ya existe").
bool GroupCodeValid(xb::WorkArea& groups, HWND dialog) {
  const std::optional<users::GroupCodeRefusal> refusal =
      users::RefuseGroupCode(groups, window::DialogItemText(dialog, kGroupCode));
  if (!refusal) return true;
  // Other refusals show no box here; the caller just puts the focus back on the code.
  if (*refusal == users::GroupCodeRefusal::kExists)
    kit::ShowBox(kit::BoxKind::Alert, "Grupo ya existe");
  return false;
}

// Deleting the current group: the refusals, then the lock and the confirmation.
bool DeleteGroup(const UsersView& view) {
  xb::WorkArea& groups = *view.groups;
  const std::string code = xb::AllTrim(base::FieldText(groups, "CODIGO"));
  // Checked before locking, so a refused deletion never touches the record lock.
  if (const auto refusal = users::RefuseGroupDeletion(*view.users, code)) {
    const auto [text, title] = users::RefusalMessage(*refusal);
    kit::ShowBox(kit::BoxKind::Stop, text, title);
    return false;
  }
  // The lock and delete calls below name no table, so groups has to be the selected area first.
  // The object must live until both are done.
  SelectedForAdministration selected(groups);
  if (!base::LNETRECLOCK(1)) return false;
  const bool deleted = base::LDELRECORD(nullptr, true);
  // Released whether the deletion went through or not.
  groups.Unlock();
  return deleted;
}

// Mode 1 adds and mode 2 modifies the current record. The result is true only when a record was
// written, so cancelling or accepting unchanged values returns false.
bool EditGroup(const UsersView& view, int mode) {
  xb::WorkArea& groups = *view.groups;
  // Taken before the dialog opens. It fills the controls and later serves as the reference for
  // detecting changes; a new group starts from the default values.
  const users::GroupValues stored =
      mode == 2 ? users::ReadGroupValues(groups) : users::GroupValues{};
  const bool administrators = mode == 2 && users::IsAdministratorsGroup(stored.code);
  auto dialog = window::TDialog::New(
      {.cCaption = mode == 1 ? "Añadir grupo de usuarios" : "Modificar grupo de usuarios",
       .cResName = kGroupDialog,
       .oFont = DialogDefaultFont(),
       .nHelpId = kGroupHelpId});
  window::TDialog* raw = dialog.get();
  std::vector<std::shared_ptr<window::TWindow>> buttons;
  auto bind = [&](int id, std::function<void()> action, bool cancel = false) {
    BindDialogButton(buttons, id, raw, std::move(action), cancel);
  };
  bool written = false;
  // A click on the check box overwrites both day counts, including typed ones: 30 and 7 when
  // switched on, 0 and 0 when switched off. Both pairs satisfy GroupWarningValid.
  bind(kGroupExpires, [raw] {
    const bool on = window::DialogItemChecked(raw->hWnd, kGroupExpires);
    SetDialogItemNumber(raw->hWnd, kGroupDaysValid, on ? 30 : 0);
    SetDialogItemNumber(raw->hWnd, kGroupDaysWarning, on ? 7 : 0);
  });
  // The handler refers to locals of EditGroup, so Activate must not return before the dialog has
  // closed. Each failed check returns without ending the dialog, leaving the user's other entries
  // in place.
  bind(kGroupAccept, [&, raw] {
    HWND d = raw->hWnd;
    if (mode == 1 && !GroupCodeValid(groups, d)) {
      ::SetFocus(GetDlgItem(d, kGroupCode));
      return;
    }
    if (DialogItemNumber(d, kGroupDaysValid) < 0 || !GroupWarningValid(d)) {
      ::SetFocus(GetDlgItem(d, kGroupDaysWarning));
      return;
    }
    const users::GroupValues values = GroupDialogValues(d);
    if (mode == 1) {
      written = users::AddGroup(groups, values);
    } else if (!SameGroupValues(values, stored)) {
      written = users::ModifyGroup(groups, values);
      if (written) OfferGroupToMembers(view);
    }
    raw->End(IDOK);
  });
  bind(
      kGroupCancel, [raw] { raw->End(IDCANCEL); }, true);
  bind(kGroupHelp, [] { base::HELPTOPIC(xb::Value(kGroupHelpId)); });
  dialog->Activate({.lCentered = true, .bInit = [&](window::TDialog& d) -> window::Answer {
                      HWND h = d.hWnd;
                      // These limits restrict typing only; text set by the program is not cut. The
                      // code and name limits match those in MNGGRP.
                      SendDlgItemMessageA(h, kGroupCode, EM_LIMITTEXT, 3, 0);
                      SendDlgItemMessageA(h, kGroupName, EM_LIMITTEXT, 30, 0);
                      SendDlgItemMessageA(h, kGroupDaysValid, EM_LIMITTEXT, 3, 0);
                      SendDlgItemMessageA(h, kGroupDaysWarning, EM_LIMITTEXT, 2, 0);
                      SetDlgItemTextA(h, kGroupCode, stored.code.c_str());
                      SetDlgItemTextA(h, kGroupName, xb::RTrim(stored.description).c_str());
                      CheckDlgButton(h, kGroupExpires,
                                     stored.password_expires ? BST_CHECKED : BST_UNCHECKED);
                      SetDialogItemNumber(h, kGroupDaysValid, stored.days_valid);
                      SetDialogItemNumber(h, kGroupDaysWarning, stored.days_warning);
                      // The code can be entered only for a new group; afterwards it stays as
                      // stored.
                      EnableWindow(GetDlgItem(h, kGroupCode), mode == 1);
                      // The administrators' group keeps its expiry settings: all three controls
                      // are disabled for it.
                      for (int id : {kGroupExpires, kGroupDaysValid, kGroupDaysWarning}) {
                        EnableWindow(GetDlgItem(h, id), !administrators);
                      }
                      return window::Answer::Pass();
                    }});
  return written;
}

}  // namespace

// Modes: 1 adds, 2 modifies, 3 deletes and 4 copies the current group's code into field. True
// means that a record changed or, for mode 4, that a code was handed over; an unknown mode gives
// false.
bool LINSMODGRP(const UsersView& view, int mode, HWND field) {
  if (!view.groups || !view.users) return false;
  xb::WorkArea& groups = *view.groups;
  // At end of file there is no current record to work on, so an empty table allows adding only.
  if (mode != 1 && groups.Eof()) return false;
  switch (mode) {
    case 1:
    case 2:
      return EditGroup(view, mode);
    case 3:
      return DeleteGroup(view);
    case 4:
      if (field == nullptr) return false;
      SetWindowTextA(field, xb::AllTrim(base::FieldText(groups, "CODIGO")).c_str());
      return true;
    default:
      return false;
  }
}

// Creates the code and description edits side by side: the first covers 8 to 48, the second starts
// at 56 after a gap of 8. Handles come back in that order, but an edit that could not be created
// is skipped, so callers must check the size. The edits are children of window and are destroyed
// with it.
std::vector<HWND> MNGGRP(HWND window, HFONT font, const users::GroupValues& values, int mode) {
  std::vector<HWND> edits;
  const struct {
    const std::string text;
    int left, width, limit;
  } parts[] = {{values.code, 8, 40, 3}, {values.description, 56, 220, 30}};
  for (const auto& part : parts) {
    HWND edit =
        CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", part.text.c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, part.left, 8,
                        part.width, 22, window, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (edit == nullptr) continue;
    if (font != nullptr) SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(part.limit), 0);
    edits.push_back(edit);
  }
  if (mode == 2 && !edits.empty()) SendMessageA(edits.front(), EM_SETREADONLY, TRUE, 0);
  return edits;
}

// A non-null field opens the window as a picker. The result tells only which form was opened,
// false for the picker even after a choice; the chosen code is found in the field's text.
bool GRPUSER(const UsersView& view, window::TWindow* owner, HWND field, int permission_set) {
  const bool select = field != nullptr;
  if (!view.groups || !view.users) return !select;
  xb::WorkArea& groups = *view.groups;
  // Order and record position belong to the shared work area and are not restored on return.
  xb::OrderSetFocus(groups, 1);
  groups.GoTop();
  const std::string alias = groups.alias();
  auto dialog = CONFDLGNEW({.cCaption = " Grupos de usuarios",
                            .cResName = kGroupsDialog,
                            .oWnd = owner,
                            .oFont = DialogDefaultFont(),
                            .nHelpId = kGroupHelpId});
  window::TDialog* raw = dialog.get();
  controls::BrowseArgs list_args;
  list_args.aHeaders = {"Código", "Descripción"};
  list_args.aColSizes = {40, 200};
  list_args.cAlias = alias;
  // Reads the work area's current record at each call, so the list must have moved to the row
  // before asking for its cells.
  list_args.bLine = [&groups] {
    return controls::Cells{xb::Value(base::FieldText(groups, "CODIGO")),
                           xb::Value(base::FieldText(groups, "DESCRIPC"))};
  };
  // Ends the dialog only if a code was copied; with no current record the picker stays open.
  auto take = [&view, raw, field] {
    if (LINSMODGRP(view, 4, field)) raw->End(IDOK);
  };
  list_args.bLDblClick = [select, take](int, int, WPARAM) {
    if (select) take();
  };
  std::shared_ptr<controls::TWBrowse> list = CONFBRWREDEFINE(kGroupsList, raw, list_args);
  list->nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  list->nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);
  // The focus goes back to the list even when nothing changed, because the hot keys are handled by
  // the list's bKeyChar.
  auto refreshed = [list](bool changed) {
    if (changed) list->Refresh();
    list->SetFocus();
  };
  struct GroupButton {
    int id;
    const char* bitmap;
    const char* tooltip;
    std::function<void()> action;
  };
  const std::vector<GroupButton> design{
      select ? GroupButton{201, "PBMPSEL1", "(S)eleccionar grupo de usuarios", take}
             : GroupButton{201, "PBMPADD1", "(A)ñadir grupo de usuarios",
                           [&, refreshed] { refreshed(LINSMODGRP(view, 1)); }},
      {202, "PBMPMOD1", "(M)odificar grupo de usuarios",
       [&, refreshed] { refreshed(LINSMODGRP(view, 2)); }},
      {203, "PBMPDEL1", "(E)liminar grupo de usuarios",
       [&, refreshed] { refreshed(LINSMODGRP(view, 3)); }},
      {204, "PBMPMAP1", "(P) Mapa de acceso",
       [&, refreshed] { refreshed(MAPUSER(view, 2, permission_set)); }},
      {205, "PBMPFON1", "(F)uente, seleccionar fuente de trabajo", [list] { SELFON(*list); }},
      {206, "PBMPEND1", "(S)alir y cerrar ventana de usuarios", [raw] { raw->End(IDCANCEL); }}};
  // Keeps the button objects alive while the dialog runs; the key handler below refers to this
  // vector.
  std::vector<std::shared_ptr<menus::TBtnBmp>> buttons;
  for (const GroupButton& button : design) {
    buttons.push_back(menus::TBtnBmp::ReDefine(
        button.id, {.cResName1 = button.bitmap,
                    .bAction = [action = button.action](menus::TBtnBmp&) { action(); },
                    .oWnd = raw,
                    .cToolTip = button.tooltip}));
  }
  // In the picker only Return is handled and the letters pass through, so the hidden buttons
  // cannot be reached by hot key.
  list->bKeyChar = [select, take, &buttons](int key, LPARAM) -> window::Answer {
    if (select) {
      if (key != VK_RETURN) return window::Answer::Pass();
      take();
      return window::Answer::Number(0);
    }
    const char letter = xb::AsciiUpper(static_cast<char>(key));
    // The zero test matters because strchr also finds the terminating zero, which would give index
    // 6, one past the last button. As an example, "m" becomes "M", index 1, and clicks button 202.
    const char* at = letter ? std::strchr(kGroupsHotKeys, letter) : nullptr;
    if (at == nullptr) return window::Answer::Pass();
    buttons[static_cast<size_t>(at - kGroupsHotKeys)]->Click();
    return window::Answer::Number(0);
  };
  // The closing check hands the window and list to CONFBROWSE and returns true, so it never holds
  // the dialog open.
  dialog->Activate({.lCentered = true,
                    .bValid =
                        [&, list](window::TWindow& wnd) {
                          CONFBROWSE(wnd, {list.get()});
                          return true;
                        },
                    .bInit = [select](window::TDialog& d) -> window::Answer {
                      if (!select) return window::Answer::Pass();
                      // The picker uses the same resource, so the buttons without a role there and
                      // the labels are hidden once the dialog exists.
                      for (int id : {202, 203, 204, 205, 206})
                        ShowWindow(GetDlgItem(d.hWnd, id), SW_HIDE);
                      for (int id : kGroupsLabels) ShowWindow(GetDlgItem(d.hWnd, id), SW_HIDE);
                      return window::Answer::Pass();
                    }});
  return !select;
}

}  // namespace users_ui

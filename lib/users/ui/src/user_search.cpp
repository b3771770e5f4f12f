// The typed search over the users and the per-user options.
#include "users_ui/user_dialogs.h"

#include <windows.h>

#include <cctype>
#include <memory>
#include <vector>

#include "administration_parts.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "base/user_options.h"
#include "controls/twbrowse.h"
#include "dialog_fields.h"
#include "kit/font.h"
#include "kit/message_boxes.h"
#include "stock/tbutton.h"
#include "users/login_state.h"
#include "users/user_dialog_rules.h"
#include "users/user_records.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Finds a user while the operator types, and edits the options record of the user the table stands
// on. The search dialog takes over each printable key, tries the lengthened text through
// LKEYPUSHUSER and keeps the character only when that succeeds, after which the list behind is
// refreshed. CONFIGUSER is independent of the dialog: it reads its user from the current record,
// so the users table must already stand on the intended one. Both work directly on the areas of
// the UsersView they receive.
constexpr int kSearchDialog = 20076;
// The two radio ids must stay adjacent and in this order, because CheckRadioButton clears the
// whole range from 102 to 103.
constexpr int kSearchLabel = 99, kSearchField = 100, kSearchByCode = 102, kSearchByName = 103;
constexpr int kSearchExit = 105;
constexpr int kSearchHelpId = 999000007;

}  // namespace

bool LKEYPUSHUSER(xb::WorkArea& users, int order, const std::string& typed) {
  return users::SeekUserTyped(users, order, typed);
}

// Order 2 gives the name search; every other number falls back to the code. The width serves
// twice, as the edit control's limit and as the check in the key handler.
std::pair<std::string, int> CHGGET(int order) {
  return order == 2 ? std::pair<std::string, int>{"Nombre", 25}
                    : std::pair<std::string, int>{"Código", 2};
}

void UDBLUSER(const UsersView& view, window::TWindow* list) {
  if (!view.users) return;
  xb::WorkArea& users = *view.users;
  // The users list can also stand in order 3, by group, which has no search here, so anything but
  // 2 starts as a search by code.
  int order = xb::OrderNumber(users) == 2 ? 2 : 1;
  auto dialog = window::TDialog::New(
      {.cResName = kSearchDialog, .oFont = DialogDefaultFont(), .nHelpId = kSearchHelpId});
  window::TDialog* raw = dialog.get();
  auto follow = [list] {
    // With a null list or another kind of window the cast gives null and the search simply runs
    // without a refresh.
    if (auto* browse = dynamic_cast<controls::TWBrowse*>(list)) {
      browse->UpStable();
      browse->Refresh();
    }
  };
  // CHGGET: the label and width of the order chosen; the field starts empty.
  auto change_order = [raw, &order](int chosen) {
    order = chosen;
    const auto [label, width] = CHGGET(order);
    SetDlgItemTextA(raw->hWnd, kSearchLabel, label.c_str());
    SendDlgItemMessageA(raw->hWnd, kSearchField, EM_LIMITTEXT, static_cast<WPARAM>(width), 0);
    // Text typed for one order means nothing in the other and may be too long for it: up to 25
    // characters of a name against 2 of a code.
    SetDlgItemTextA(raw->hWnd, kSearchField, "");
    CheckRadioButton(raw->hWnd, kSearchByCode, kSearchByName,
                     order == 2 ? kSearchByName : kSearchByCode);
  };
  DialogFields fields;
  window::TWindow& field = fields.Bind(kSearchField, raw);
  field.bKeyChar = [raw, &users, &order, follow](int key, LPARAM) -> window::Answer {
    if (key < ' ' || key > 255) return window::Answer::Pass();  // editing keys
    char typed_char = static_cast<char>(key);
    if (std::isalpha(static_cast<unsigned char>(typed_char))) {
      typed_char = static_cast<char>(std::toupper(static_cast<unsigned char>(typed_char)));
    }
    const std::string text = window::DialogItemText(raw->hWnd, kSearchField);
    const size_t width = static_cast<size_t>(CHGGET(order).second);
    // The edit limit does not bind text set by the program, so the width is checked here too. By
    // code, with "12" in the field, a third character is dropped without a beep.
    if (text.size() >= width) return window::Answer::Number(0);
    // The character goes to the end of the text wherever the caret stands.
    const std::string typed = text + typed_char;
    if (!LKEYPUSHUSER(users, order, typed)) {
      MessageBeep(MB_OK);
      return window::Answer::Number(0);  // refused
    }
    SetDlgItemTextA(raw->hWnd, kSearchField, typed.c_str());
    // Setting the text sends the caret back to the start, so it is put after the last character
    // again.
    SendDlgItemMessageA(raw->hWnd, kSearchField, EM_SETSEL, typed.size(), typed.size());
    follow();
    return window::Answer::Number(0);
  };
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  for (const auto& [id, chosen] : {std::pair{kSearchByCode, 1}, std::pair{kSearchByName, 2}}) {
    const int chosen_order = chosen;
    buttons.push_back(stock::TButton::ReDefine(
        id, raw, {.bAction = [change_order, chosen_order, raw](stock::TButton&) {
          change_order(chosen_order);
          ::SetFocus(GetDlgItem(raw->hWnd, kSearchField));
        }}));
  }
  buttons.push_back(stock::TButton::ReDefine(
      kSearchExit, raw,
      {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true}));
  dialog->Activate(
      {.lCentered = true, .bInit = [change_order, &order](window::TDialog&) -> window::Answer {
         change_order(order);
         return window::Answer::Pass();
       }});
}

// Returns true only when the options were written. A missing table, the end of the users table, a
// refused supervisor, no live options record or a failed lock all give false. With a mode other
// than 1 the supervisor's record is refused even to the supervisor; only the message differs.
bool CONFIGUSER(const UsersView& view, int mode) {
  if (!view.users || !view.config || !view.config->Used() || view.users->Eof()) return false;
  const std::string code = xb::AllTrim(base::FieldText(*view.users, "CCODIGO"));
  const std::string acting = xb::AllTrim(base::CCODUSER());
  if (mode != 1 && code == users::kSupervisorCode) {
    if (acting != users::kSupervisorCode) {
      kit::ShowBox(kit::BoxKind::Stop, users::kSupervisorOnlyText, " Atención");
    } else {
      kit::ShowBox(kit::BoxKind::Stop, "El Supervisor no es configurable", "Acceso denegado");
    }
    return false;
  }
  xb::WorkArea& config = *view.config;
  xb::OrderSetFocus(config, 1);
  if (!config.Seek(xb::Value(code)) || config.Deleted()) return false;
  bool written = false;
  {
    // The lock and the edit take no area as argument, so the options table has to be the selected
    // one while they run; the block ends that selection before the step below.
    SelectedForAdministration selected(config);
    if (!base::LNETRECLOCK(1)) return false;
    written = base::QZ_USERCONFIG();
    config.Unlock();
  }
  // Only a change to the acting user's own record concerns the running session; another user's
  // options are just stored.
  if (written && code == acting) users::QZ_AUSUARIO(true, 0, {}, config.alias());
  return written;
}

}  // namespace users_ui

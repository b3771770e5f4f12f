// The login dialog.
#include "users_ui/login.h"

#include <windows.h>

#include <memory>
#include <span>
#include <vector>

#include "base/named_fields.h"
#include "base/printer_warning.h"
#include "base/process_state.h"
#include "base/product_info.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "controls/alert.h"
#include "controls/tcombobox.h"
#include "stock/tbutton.h"
#include "users/incident_log.h"
#include "users/login_rules.h"
#include "users/login_state.h"
#include "users/password_scrambler.h"
#include "users/start_folder_view.h"
#include "users/user_tables_creation.h"
#include "users/users_backup.h"
#include "dialog_fields.h"
#include "outside_calls.h"
#include "users_ui/login_dialogs.h"
#include "users_ui/tproduct_line.h"
#include "users_ui/turl_link.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Takes a login from its preparation to its recorded outcome. LIDENTIFICA sets up the login state
// and the user tables, opens a view of them and hands the users area to RunDialog, which answers
// whether somebody got in and leaves the count of attempts in the caller's variable. The dialog
// lists a snapshot of the users taken once and goes back to the table by code for each attempt.
// The table's current record is shared state: the dialog's actions position it, and LIDENTIFICA
// reads it afterwards to log the incident.
constexpr COLORREF kLoginText = 8031102;
constexpr COLORREF kLoginPane = 14215660;
constexpr COLORREF kProductColour = 6915072;  // no product family is known here

// The version table's fields as {name, value} pairs (empty when it is missing or will not open).
void ReadVersion(const std::string& file) {
  users::CFILEVER(file);
  if (file.empty() || !xb::FileExists(file)) return;
  // The version table becomes the current work area when it opens, so the caller's area is
  // remembered here and selected again at the end, whether or not the open succeeded.
  const int previous = xb::Areas().CurrentArea();
  if (base::LNETUSE(file, {.exclusive = true, .alias = "_QzVersion"})) {
    xb::WorkArea& version = xb::Areas().Current();
    version.GoTop();
    xb::Array pairs;
    // Field positions count from 1, so FCount itself is included: a table of three fields gives
    // positions 1, 2 and 3 and three pairs.
    for (int pos = 1; pos <= version.FCount(); ++pos) {
      pairs.push_back(xb::Value(std::make_shared<xb::Array>(
          xb::Array{xb::Value(version.FieldName(pos)), version.FieldGet(pos)})));
    }
    users::SetQZVersion(pairs);
    version.Close();
  }
  xb::Areas().Select(previous);
}

// The login's view of Usuarios (and Config when there is one) of the start folder.
std::vector<users::StartFolderView::Table> LoginTables() {
  // The order here fixes the indexes LIDENTIFICA uses: Usuarios is area 0 and Config, when
  // present, is 1.
  std::vector<users::StartFolderView::Table> tables{{"Usuarios"}};
  if (users::LCONFIG()) tables.push_back({"Config"});
  return tables;
}

// Parallel lists: entry i of both belongs to the same user, and i is also the user's position in
// the combo box. Anything added to one must be added to the other.
struct Listed {
  std::vector<std::string> codes, names;
};

// Every live user, in code order.
Listed ListUsers(xb::WorkArea& users) {
  Listed listed;
  const int code = users.FieldPos("CCODIGO");
  const int name = users.FieldPos("CNOMBRE");
  for (users.GoTop(); !users.Eof(); users.Skip(1)) {
    // The loop's own Skip still runs after continue, so a deleted record cannot stall the walk.
    if (users.Deleted()) continue;
    // The code keeps its padding because it is later sought in the table as it stands; the name is
    // trimmed for display and comparison.
    listed.codes.push_back(std::string(users.FieldGet(code).TextOr()));
    listed.names.push_back(xb::RTrim(users.FieldGet(name).TextOr()));
  }
  return listed;
}

// The entry of the last user who got in on this computer: by name, else by code; else the first.
size_t DefaultEntry(const Listed& listed) {
  // The whole list is searched by name before any code is tried. With names ANA, LUIS, codes 01,
  // 02 and a remembered pair of 01 and LUIS, the answer is entry 1, not 0.
  const auto [code, name] = users::ALASTLOGINUSER();
  for (size_t i = 0; i < listed.names.size(); ++i) {
    if (listed.names[i] == name) return i;
  }
  for (size_t i = 0; i < listed.codes.size(); ++i) {
    if (xb::RTrim(listed.codes[i]) == code) return i;
  }
  // An empty list also ends here, so the caller must check for one before indexing with the
  // result.
  return 0;
}

// The product name and line of the product texts (no line for the products named so).
std::pair<std::string, std::string> NameAndLine() {
  const base::ProductTexts texts = base::_AINFO();
  const std::string upper = xb::Upper(texts.name);
  // The search runs on the upper-case name and matches anywhere in it, so case and surrounding
  // words make no difference.
  const bool plain =
      upper.find("VELKA") != std::string::npos || upper.find("FELDRA") != std::string::npos;
  return {xb::AllTrim(texts.name), plain ? std::string() : xb::AllTrim(texts.line)};
}

// The callbacks below capture locals of this function by reference, so those must stay alive until
// Activate returns. The outcome travels through in, not through the dialog's result.
bool RunDialog(xb::WorkArea& users, const LoginArgs& args, int& attempts) {
  const Listed listed = ListUsers(users);
  bool in = false;
  LoginDialogs port(nullptr, args.lTouch);

  auto dialog = window::TDialog::New({.cResName = args.lTouch ? 20042 : 20041,
                                      .nClrText = kLoginText,
                                      .nClrPane = kLoginPane,
                                      .nHelpId = kLoginHelpId});
  window::TDialog* raw = dialog.get();
  xb::Value chosen(listed.names.empty() ? std::string() : listed.names[DefaultEntry(listed)]);
  std::shared_ptr<TURLLink> link;
  auto selected = [&]() -> std::optional<size_t> {
    // The position comes from the control rather than from the chosen name, so two users with the
    // same name stay distinct. This needs the combo box to keep its items in list order. With
    // nothing selected Windows answers CB_ERR, which is -1, hence the test before the cast.
    const LRESULT at = SendDlgItemMessageA(raw->hWnd, kLoginUser, CB_GETCURSEL, 0, 0);
    if (at < 0 || static_cast<size_t>(at) >= listed.codes.size()) return std::nullopt;
    return static_cast<size_t>(at);
  };
  auto show_link = [&] {
    const std::optional<size_t> at = selected();
    const bool supervisor = at && xb::RTrim(listed.codes[*at]) == users::kSupervisor;
    ShowWindow(GetDlgItem(raw->hWnd, kLoginForgot), supervisor ? SW_SHOW : SW_HIDE);
  };
  // Positions the users table on the chosen user: its tries, or nullopt when none is chosen.
  auto on_user = [&]() -> std::optional<int> {
    const std::optional<size_t> at = selected();
    // A successful Seek leaves the record current for the password check, the forgotten-password
    // path and the incident log. A code that is no longer found counts as no choice.
    if (!at || !users.Seek(xb::Value(listed.codes[*at]))) return std::nullopt;
    return static_cast<int>(base::RequiredFieldValue(users, "TRY").NumberOr(0));
  };
  auto combo = controls::TComboBox::ReDefine(
      kLoginUser,
      [&chosen](std::optional<xb::Value> v) {
        if (v) chosen = *v;
        return chosen;
      },
      raw, {.aItems = listed.names, .bChange = [&](controls::TComboBox&, const xb::Value&) {
              show_link();
            }});
  auto accept = stock::TButton::ReDefine(
      kLoginAccept, raw, {.bAction = [&](stock::TButton&) {
        // This tests only whether a user was found; a user whose TRY is 0 still passes, because
        // the optional holds a value.
        if (!on_user()) return;
        const bool supervisor =
            base::RequiredFieldValue(users, "CCODIGO").TextOr() == users::kSupervisor;
        if (users::LCHECKIN(port, users, attempts,
                            window::DialogItemText(raw->hWnd, kLoginPassword), true, supervisor)) {
          in = true;
          raw->End(IDOK);
          return;
        }
        // A refused password leaves the dialog open, with the field emptied and focused for
        // another attempt.
        SetDlgItemTextA(raw->hWnd, kLoginPassword, "");
        ::SetFocus(GetDlgItem(raw->hWnd, kLoginPassword));
      }});
  auto cancel = stock::TButton::ReDefine(
      kLoginCancel, raw,
      {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true});
  // The on-screen keyboard goes to the field the user was in (the combo box or the password).
  DialogFields fields;
  fields.BindPassword(kLoginPassword, raw);
  // The callback belongs to the combo box, so it holds a plain pointer; a shared one would make
  // the combo box own itself and never be freed.
  combo->bGotFocus = [&fields, combo_raw = combo.get()](HWND) {
    fields.NoteFocus(combo_raw->hWnd);
    return window::Answer::Pass();
  };
  std::shared_ptr<stock::TButton> keyboard;
  if (args.lTouch) {
    keyboard = stock::TButton::ReDefine(
        kLoginKeyboard, raw,
        {.bAction = [raw, &fields](stock::TButton&) { fields.ShowKeyboard(raw->hWnd); }});
  }
  link = TURLLink::ReDefine(
      kLoginForgot, raw, "",
      [&](TURLLink&) {
        // TRY is read before the password is redefined, so the comparison below uses the value
        // from before that step.
        const std::optional<int> tries = on_user();
        if (!tries) return;
        if (!users::FORGOTMYPWD(port, users)) return;
        // Redefining the password starts the count again for the check that follows.
        attempts = 0;
        if (users::LCHECKIN(port, users, attempts, "", false, true, 2, true)) {
          in = true;
          // With TRY at 3, a failed check closes the dialog once attempts is 3 and leaves it open
          // at 2. With TRY at 0 the first failure closes it.
          raw->End(IDOK);
        } else if (attempts >= *tries) {
          raw->End(IDCANCEL);
        }
      },
      16711680, 16711680);
  const auto [product, line] = NameAndLine();
  auto product_line =
      TProductLine::Redefine(raw, kLoginProduct, product, line, -28, -20, kProductColour);
  dialog->Activate({.lCentered = true, .bInit = [&](window::TDialog& d) -> window::Answer {
                      SendDlgItemMessageA(d.hWnd, kLoginPassword, EM_LIMITTEXT,
                                          users::kPasswordWidth, 0);
                      // The change callback answers later selections; the preselected user needs
                      // this first call to settle whether the link shows.
                      show_link();
                      CallIfThere("APPHWND", {HandleValue(d.hWnd)});
                      CallIfThere("QZCC_SENDHWND");
                      ::SetFocus(GetDlgItem(d.hWnd, kLoginPassword));
                      // False tells Windows that the focus was set by hand, so it does not move it
                      // to the default control.
                      return window::Answer::Logical(false);
                    }});
  return in;
}

}  // namespace

bool LIDENTIFICA(const LoginArgs& args) {
  // Nothing has been reset or opened yet, so a refusal here leaves the login state as it was.
  if (!users::RequirePasswordKey("Identificación de usuario")) return false;
  users::ResetLoginState();
  base::CCODUSER("00");
  users::LISTACTIL(args.lTouch);
  controls::SetAlertTouchMode(args.lTouch);
  ReadVersion(args.cFileVer);
  users::QZW_CREAUSUARIOS(args.lCreate);
  users::COMPRUEBAFICHEROUSUARIOS();

  bool in = false;
  {
    users::StartFolderView view(LoginTables());
    // Leaving here skips the incident log, since there is no user record to name in it.
    if (!view.open()) return false;
    // The alias is only valid while the view is open, so it is emptied again before the block
    // ends.
    users::ConfigAlias(view.alias(1));
    xb::WorkArea& users = view.area(0);
    // Order 1 governs both the listing in ListUsers and the Seek by code in RunDialog, so it must
    // be set before the dialog runs.
    xb::OrderSetFocus(users, 1);
    if (!args.lShow) {
      users::QZ_AUSUARIO(true);
      in = true;
    } else {
      int attempts = 0;
      in = RunDialog(users, args, attempts);
      // Code and name come from the record the dialog left current, and must be read while the
      // view is still open.
      const std::string code = xb::RTrim(base::RequiredFieldValue(users, "CCODIGO").TextOr());
      const std::string name = xb::RTrim(base::RequiredFieldValue(users, "CNOMBRE").TextOr());
      // Success is tested first, so getting in on a late attempt is logged as access. Otherwise
      // the count separates used-up attempts from a cancelled dialog.
      if (in) {
        users::REGINCACCESO(code, name, users::kIncAccess);
      } else if (attempts >= users::kFullTries) {
        users::REGINCACCESO(code, name, users::kIncAttempts);
      } else {
        users::REGINCACCESO(code, name, users::kIncCancel);
      }
    }
    users::ConfigAlias("");
  }
  if (in) {
    users::SETLHACERLOGOUT(true);
    CallIfThere("SETUSER", {xb::Value(base::CCODUSER())});
    base::INITPRNMSG();
  }
  return in;
}

void RegisterLoginFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LIDENTIFICA", [](std::span<const xb::Value> args) {
    // A missing argument and one that is not logical both fall back to the default, and the size
    // test comes first so that args is never read past its end.
    auto flag = [&](size_t i, bool otherwise) {
      return i < args.size() && args[i].IsLogical() ? args[i].AsLogical() : otherwise;
    };
    LoginArgs login;
    login.lShow = flag(0, true);
    if (args.size() > 1 && args[1].IsNumber()) login.nTries = static_cast<int>(args[1].AsNumber());
    if (args.size() > 2 && args[2].IsText()) login.cFileVer = args[2].AsText();
    // Position 3 is not read: the flags after the file name sit at 4 and 5. A call with three
    // arguments therefore leaves both false.
    login.lCreate = flag(4, false);
    login.lTouch = flag(5, false);
    return xb::Value(LIDENTIFICA(login));
  });
}

}  // namespace users_ui

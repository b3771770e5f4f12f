// The incident report's dialog.
#include "users_ui/incident_report_dialog.h"

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "base/help_service.h"
#include "base/named_fields.h"
#include "kit/message_boxes.h"
#include "stock/tbutton.h"
#include "users/incident_report.h"
#include "users_ui/login_dialogs.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {
namespace {

// Asks for a user range, a date range, an order and a kind, then runs the incident report with
// them. The init handler fills the fields from the first and last records of the two tables; the
// run button reads them back, checks them and only then starts the report. The handlers hold
// references to the caller's areas, which must stay open until Activate returns, and the look-ups
// leave users and log on order 1 at another record.
constexpr int kFromUser = 101, kToUser = 102, kFromDate = 103, kToDate = 104;
constexpr int kFromName = 88, kToName = 89;
// The date fields show the century, so that no year is read in another one.
constexpr const char* kDateForm = "dd/mm/yyyy";

std::string DateText(xb::Date date) { return xb::DToC(date, kDateForm); }
// Reads with the form DateText writes, so a prefilled field left alone comes back as the same
// date.
xb::Date TextDate(const std::string& text) { return xb::CToD(text, kDateForm, 1900); }

// The user's name, or nullopt when the code is not in the users table.
std::optional<std::string> UserName(xb::WorkArea& users, const std::string& code) {
  // Seek searches the order in focus, so order 1 is set first. The code is padded to two
  // characters to match the key: "7" is sought as "7 ".
  xb::OrderSetFocus(users, 1);
  if (!users.Seek(xb::Value(xb::PadR(code, 2)))) return std::nullopt;
  return xb::RTrim(base::RequiredFieldValue(users, "CNOMBRE").TextOr());
}

std::string CodeAt(xb::WorkArea& users, bool last) {
  xb::OrderSetFocus(users, 1);
  if (last) {
    users.GoBottom();
  } else {
    users.GoTop();
  }
  // On an empty table the move ends at Eof, and the answer is an empty code instead of a field
  // read.
  return users.Eof() ? std::string()
                     : xb::RTrim(base::RequiredFieldValue(users, "CCODIGO").TextOr());
}

xb::Date DateAt(xb::WorkArea& log, bool last) {
  xb::OrderSetFocus(log, 1);
  if (last) {
    log.GoBottom();
  } else {
    log.GoTop();
  }
  // An empty log, or a FECHA that is not a date, gives today, so the field never starts blank.
  const xb::Value date = log.Eof() ? xb::Value() : base::RequiredFieldValue(log, "FECHA");
  return date.IsDate() ? date.AsDate() : xb::Today();
}

// Gives the 1-based place of the first checked button: with ids 93 to 96 and 95 checked, n goes 1,
// 2, 3 and the answer is 3. None checked counts as the first option.
int CheckedOf(HWND dialog, std::initializer_list<int> ids) {
  int n = 1;
  for (int id : ids) {
    if (window::DialogItemChecked(dialog, id)) return n;
    ++n;
  }
  return 1;
}

}  // namespace

bool REPORTINCACCESO(xb::WorkArea& users, xb::WorkArea& log, xb::WorkArea& report) {
  auto dialog = window::TDialog::New({.cResName = 20090, .nHelpId = kLoginHelpId});
  window::TDialog* raw = dialog.get();
  bool ran = false;
  // Holds the button objects until the function returns, as their actions are needed while the
  // dialog runs.
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  buttons.push_back(stock::TButton::ReDefine(
      550, raw, {.bAction = [&](stock::TButton&) {
        HWND d = raw->hWnd;
        users::IncidentReportArgs args;
        args.order = CheckedOf(d, {91, 92});
        args.kind = CheckedOf(d, {93, 94, 95, 96});
        args.from_user = xb::AllTrim(window::DialogItemText(d, kFromUser));
        args.to_user = xb::AllTrim(window::DialogItemText(d, kToUser));
        for (const auto& [id, label, code] : {std::tuple{kFromUser, kFromName, args.from_user},
                                              std::tuple{kToUser, kToName, args.to_user}}) {
          const std::optional<std::string> name = UserName(users, code);
          // The label is written before the test, so an unknown code wipes the name of the
          // previous one.
          SetDlgItemTextA(d, label, name.value_or("").c_str());
          if (!name) {
            kit::ShowBox(kit::BoxKind::Alert, "Usuario no existe");
            ::SetFocus(GetDlgItem(d, id));
            return;
          }
        }
        args.from_date = TextDate(window::DialogItemText(d, kFromDate));
        args.to_date = TextDate(window::DialogItemText(d, kToDate));
        // Equal dates pass and give a report of one day; an end before the start keeps the dialog
        // open.
        if (args.from_date.IsEmpty() || args.to_date < args.from_date) {
          ::SetFocus(GetDlgItem(d, kToDate));
          return;
        }
        // The dialog takes no input while the report runs, so the button cannot start a second
        // one.
        EnableWindow(d, FALSE);
        users::DOREPORTINCACCESO(log, report, args);
        EnableWindow(d, TRUE);
        ran = true;
        raw->End(IDOK);
      }}));
  buttons.push_back(stock::TButton::ReDefine(
      551, raw, {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true}));
  buttons.push_back(stock::TButton::ReDefine(
      540, raw, {.bAction = [](stock::TButton&) { base::HELPTOPIC(xb::Value(kLoginHelpId)); }}));
  dialog->Activate({.lCentered = true, .bInit = [&](window::TDialog& d) -> window::Answer {
                      CheckDlgButton(d.hWnd, 91, BST_CHECKED);
                      CheckDlgButton(d.hWnd, 93, BST_CHECKED);
                      // The defaults span the users table in order 1, from its first code to its
                      // last.
                      for (const auto& [id, label, last] : {std::tuple{kFromUser, kFromName, false},
                                                            std::tuple{kToUser, kToName, true}}) {
                        const std::string code = CodeAt(users, last);
                        SetDlgItemTextA(d.hWnd, id, code.c_str());
                        SetDlgItemTextA(d.hWnd, label, UserName(users, code).value_or("").c_str());
                      }
                      SetDlgItemTextA(d.hWnd, kFromDate, DateText(DateAt(log, false)).c_str());
                      SetDlgItemTextA(d.hWnd, kToDate, DateText(DateAt(log, true)).c_str());
                      return window::Answer::Pass();
                    }});
  return ran;
}

}  // namespace users_ui

// QZ_USERCONFIG.
#include "base/user_options.h"

#include <windows.h>

#include <memory>
#include <string>

#include "base/record_arrays.h"
#include "dialogs/resource_dialog.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

constexpr size_t kFirstOption = 1;   // element 2
constexpr size_t kSecondOption = 3;  // element 4
constexpr size_t kPriority = 8;      // element 9

bool Ticked(const xb::Array& values, size_t i) { return i < values.size() && values[i].IsTrue(); }

// The priority typed: one digit from 1 to 9, else nothing.
std::optional<int> TypedPriority(HWND hDlg) {
  char text[8] = {};
  GetDlgItemTextA(hDlg, kUserOptionsPriority, text, sizeof text);
  const std::string typed = xb::AllTrim(text);
  // Blanks around the digit are trimmed first, so " 5 " gives 5, while an empty field, "0" and
  // "12" give nothing.
  if (typed.size() != 1 || typed[0] < '1' || typed[0] > '9') return std::nullopt;
  return typed[0] - '0';
}

}  // namespace

// Works on an array of the record's values: the dialog's handlers change the array, and
// ACAMPOSGRABA gets it once the user has accepted. The answer is false when no table is in use,
// the array is too short or the dialog ends without being accepted.
bool QZ_USERCONFIG() {
  xb::WorkArea& area = xb::Areas().Current();
  if (!area.Used()) return false;
  const xb::ArrayPtr record = ACAMPOSLEE();
  xb::Array& values = *record;
  // At least nine elements are needed; this one check covers the indexing of all three options
  // below.
  if (values.size() <= kPriority) return false;
  // A stored 0 opens as 9, because TypedPriority refuses 0 and the dialog could not be accepted
  // with it.
  if (values[kPriority].IsNumber() && values[kPriority].AsNumber() == 0) {
    values[kPriority] = xb::Value(9.0);
  }
  // Position 0 means the table has no such field; the && then keeps FieldGet from being called
  // with it.
  const int code_field = area.FieldPos("CCODIGO");
  const bool supervisor =
      code_field != 0 && xb::AllTrim(area.FieldGet(code_field).TextOr()) == "00";
  // Set in the array before the dialog opens, so on_init shows both boxes ticked.
  if (supervisor) {
    values[kFirstOption] = xb::Value(true);
    values[kSecondOption] = xb::Value(true);
  }

  auto dialog = std::make_shared<ResourceDialog>();
  bool accepted = false;
  // The handlers hold references to locals of this function, which works because RunResourceDialog
  // returns after the modal dialog has ended.
  dialog->on_init = [&values, supervisor](HWND hDlg) {
    SetWindowTextA(hDlg, kUserOptionsTitle);
    SetTicked(hDlg, kUserOptionsFirstCheck, Ticked(values, kFirstOption));
    SetTicked(hDlg, kUserOptionsSecondCheck, Ticked(values, kSecondOption));
    SendDlgItemMessageA(hDlg, kUserOptionsPriority, EM_LIMITTEXT, 1, 0);
    const int priority = static_cast<int>(values[kPriority].NumberOr(0));
    // EM_LIMITTEXT limits typing, not text set by code, so the remainder keeps the field to one
    // digit: 12 shows as 2.
    SetDlgItemTextA(hDlg, kUserOptionsPriority, std::to_string(priority % 10).c_str());
    EnableWindow(GetDlgItem(hDlg, kUserOptionsPriority), !supervisor);
  };
  dialog->on_command = [&values, &accepted](HWND hDlg, int id) {
    if (id == IDCANCEL) {
      EndDialog(hDlg, 0);
      return true;
    }
    if (id != kUserOptionsAccept) return false;
    const std::optional<int> priority = TypedPriority(hDlg);
    if (!priority) {
      // Not a valid priority: the field keeps the focus until it is.
      MessageBeep(MB_ICONEXCLAMATION);
      SetFocus(GetDlgItem(hDlg, kUserOptionsPriority));
      return true;
    }
    // The array is changed after the priority has passed its check, so a refused entry leaves it
    // as it was.
    values[kFirstOption] = xb::Value(IsTicked(hDlg, kUserOptionsFirstCheck));
    values[kSecondOption] = xb::Value(IsTicked(hDlg, kUserOptionsSecondCheck));
    values[kPriority] = xb::Value(static_cast<double>(*priority));
    accepted = true;
    EndDialog(hDlg, 1);
    return true;
  };
  RunResourceDialog(kUserOptionsDialog, dialog);
  if (!accepted) return false;
  return ACAMPOSGRABA(values);
}

void RegisterUserOptionFunctions(xb::FunctionRegistry& registry) {
  registry.Register("QZ_USERCONFIG",
                    [](std::span<const xb::Value>) { return xb::Value(QZ_USERCONFIG()); });
}

}  // namespace base

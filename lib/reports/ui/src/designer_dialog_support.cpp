// Helpers of the designer's dialogs.
#include "designer_dialog_support.h"

#include <commctrl.h>

#include <any>
#include <cstdlib>
#include <memory>

#include "kit/procedure_guard.h"

namespace reports_ui {
namespace {

// Gives the designer's dialogs a key that presses a button, bound push buttons and a yes-or-no
// run. DesignKeyPresses subclasses an edit control and leaves the old procedure, the key and the
// button in window properties, which DesignKeyProc reads and finally removes. DesignButtons owns
// the button objects, so it must outlive the call to RunDesignDialog.
constexpr char kDesignKeyOldProc[] = "DesignKeyOldProc";
constexpr char kDesignKeyChar[] = "DesignKeyChar";
constexpr char kDesignKeyButton[] = "DesignKeyButton";

LRESULT CALLBACK DesignKeyProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto old = reinterpret_cast<WNDPROC>(GetPropA(edit, kDesignKeyOldProc));
  if (message == WM_CHAR && wparam == reinterpret_cast<WPARAM>(GetPropA(edit, kDesignKeyChar))) {
    const int button =
        static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(edit, kDesignKeyButton)));
    HWND parent = GetParent(edit);
    // Posted rather than sent, so the button acts after the edit has finished with this key;
    // returning 0 keeps the character out of the field.
    PostMessageA(parent, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(parent, button)));
    return 0;
  }
  // The old procedure goes back before the properties vanish; the local copy still forwards this
  // last message.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropA(edit, kDesignKeyOldProc);
    RemovePropA(edit, kDesignKeyChar);
    RemovePropA(edit, kDesignKeyButton);
  }
  return CallWindowProcA(old, edit, message, wparam, lparam);
}

}  // namespace

// A second call on the same field is ignored: DesignKeyProc would otherwise be stored as its own
// old procedure and call itself endlessly.
void DesignKeyPresses(HWND dialog, int edit, char key, int button) {
  HWND field = GetDlgItem(dialog, edit);
  if (field == nullptr || GetPropA(field, kDesignKeyOldProc) != nullptr) return;
  // Without the unsigned step a character such as 0xF1 would be sign-extended and not match the
  // WM_CHAR value.
  SetPropA(field, kDesignKeyChar,
           reinterpret_cast<HANDLE>(static_cast<WPARAM>(static_cast<unsigned char>(key))));
  SetPropA(field, kDesignKeyButton, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(button)));
  SetPropA(field, kDesignKeyOldProc,
           reinterpret_cast<HANDLE>(
               SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DesignKeyProc))));
}

int DesignNumber(HWND dialog, int id) {
  return std::atoi(window::DialogItemText(dialog, id).c_str());
}

void DesignButtons::Bind(int id, std::function<void()> action) {
  buttons_.push_back(stock::TButton::ReDefine(
      id, dialog_, {.bAction = [action = std::move(action)](stock::TButton&) { action(); }}));
}

void DesignButtons::BindEnd(std::function<void()> accept) {
  Bind(IDOK, std::move(accept));
  window::TDialog* dialog = dialog_;
  buttons_.push_back(stock::TButton::ReDefine(
      IDCANCEL, dialog,
      {.bAction = [dialog](stock::TButton&) { dialog->End(IDCANCEL); }, .lCancel = true}));
}

bool RunDesignDialog(window::TDialog& dialog, std::function<void(HWND)> init) {
  dialog.Activate({.lCentered = true, .bInit = [init = std::move(init)](window::TDialog& d) {
                     if (init) init(d.hWnd);
                   }});
  // A result that is not an int counts as not accepted.
  const int* result = std::any_cast<int>(&dialog.nResult);
  return result != nullptr && *result == IDOK;
}

}  // namespace reports_ui

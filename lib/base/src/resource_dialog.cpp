// The base's resource dialogs.
#include "resource_dialog.h"

#include "base/process_state.h"

namespace base {
namespace {

// Serves both as a direct call for the dialog itself and as the EnumChildWindows callback, where
// TRUE carries the enumeration on to the next control. The FALSE in the message asks for no
// immediate redraw.
BOOL CALLBACK GiveFont(HWND hWnd, LPARAM font) {
  SendMessageA(hWnd, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

}  // namespace

kit::Answer ResourceDialog::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_INITDIALOG) {
    const HWND hDlg = reinterpret_cast<HWND>(nLParam);
    hDlg_ = hDlg;
    // Held in a member because WM_SETFONT passes only a handle: the controls go on drawing with it
    // after this handler returns.
    font_ = kit::TFont::New(
        {.cFaceName = CFONTNAME(), .nWidth = NFONTVSIZE(), .nHeight = NFONTHSIZE()});
    if (font_) {
      const auto font = reinterpret_cast<LPARAM>(font_->hFont());
      GiveFont(hDlg, font);
      EnumChildWindows(hDlg, &GiveFont, font);
    }
    if (on_init) on_init(hDlg);
    return kit::Answer::Logical(true);
  }
  if (nMsg == WM_COMMAND && on_command) {
    // A false answer falls through to Pass, as does a command without a handler.
    if (on_command(hDlg_, LOWORD(nWParam))) return kit::Answer::Logical(true);
  }
  return kit::Answer::Pass();
}

INT_PTR RunResourceDialog(const kit::ResourceName& name, std::shared_ptr<ResourceDialog> dialog) {
  return kit::DIALOGBOX(kit::GETRESOURCES(), name, GetActiveWindow(), std::move(dialog));
}

bool IsTicked(HWND hDlg, int id) { return IsDlgButtonChecked(hDlg, id) == BST_CHECKED; }

void SetTicked(HWND hDlg, int id, bool ticked) {
  CheckDlgButton(hDlg, id, ticked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace base

/*
 * Reads and writes dialog controls by id, with every text read going through WindowText, which
 * gives an empty string for a null window.
 */
#include "window/dialog_items.h"

namespace window {

std::string WindowText(HWND hWnd) {
  if (hWnd == nullptr) return {};
  const int length = GetWindowTextLengthA(hWnd);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  // The size passed counts the terminating zero; the resize then drops it and whatever was not
  // copied.
  const int copied = GetWindowTextA(hWnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::string DialogItemText(HWND hDlg, int nId) { return WindowText(GetDlgItem(hDlg, nId)); }

void SetDialogItemText(HWND hDlg, int nId, std::string_view cText) {
  SetDlgItemTextA(hDlg, nId, std::string(cText).c_str());
}

bool DialogItemChecked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

void SetDialogItemChecked(HWND hDlg, int nId, bool lOn) {
  CheckDlgButton(hDlg, nId, lOn ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace window

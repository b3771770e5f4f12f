/*
 * Asks which pages of a preview to print, through a modal dialog. One state record on the caller's
 * stack carries the page numbers in and the choice out; it can live there because the call returns
 * only after the dialog has closed. The choice is written before the dialog ends with 1, and the
 * caller reads it only on that answer.
 */
#include "printing/preview_print_dialog.h"

#include "kit/sound.h"

namespace printing {
namespace {

enum PreviewPrintIds {
  kPrintButton = 101,
  kCancelButton = 102,
  kAllPages = 103,
  kCurrentPage = 104,
  kPageRange = 105,
  kFromEdit = 106,
  kToEdit = 107,
};

struct PreviewPrintState {
  int current, pages;
  PreviewPrintChoice choice;
};

// An empty, non-numeric or overflowing field gives 0, which is below the first page, so the range
// check refuses it.
int PreviewEditNumber(HWND hDlg, int nId) {
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(hDlg, nId, &ok, FALSE);
  return ok ? static_cast<int>(value) : 0;
}

void PreviewEnableRange(HWND hDlg) {
  const BOOL range = IsDlgButtonChecked(hDlg, kPageRange) == BST_CHECKED;
  EnableWindow(GetDlgItem(hDlg, kFromEdit), range);
  EnableWindow(GetDlgItem(hDlg, kToEdit), range);
}

INT_PTR CALLBACK PreviewPrintProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores the pointer, because Windows sends some messages earlier; that
  // case therefore sets the local pointer itself.
  auto* state = reinterpret_cast<PreviewPrintState*>(GetWindowLongPtrA(hDlg, DWLP_USER));
  switch (nMsg) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
      state = reinterpret_cast<PreviewPrintState*>(lParam);
      // Clears every id from the first to the last given before checking one, so the three radio
      // ids must stay consecutive.
      CheckRadioButton(hDlg, kAllPages, kPageRange, kAllPages);
      SendDlgItemMessageA(hDlg, kFromEdit, EM_LIMITTEXT, 5, 0);
      SendDlgItemMessageA(hDlg, kToEdit, EM_LIMITTEXT, 5, 0);
      SetDlgItemInt(hDlg, kFromEdit, 1, FALSE);
      SetDlgItemInt(hDlg, kToEdit, static_cast<UINT>(state->pages), FALSE);
      // Checking a button from code sends no click, so the edits are brought into line with it
      // here.
      PreviewEnableRange(hDlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kAllPages:
        case kCurrentPage:
        case kPageRange:
          PreviewEnableRange(hDlg);
          return TRUE;
        case IDOK:
        case kPrintButton: {
          if (IsDlgButtonChecked(hDlg, kCurrentPage) == BST_CHECKED) {
            state->choice = {state->current, state->current};
          } else if (IsDlgButtonChecked(hDlg, kPageRange) == BST_CHECKED) {
            const int from = PreviewEditNumber(hDlg, kFromEdit);
            const int to = PreviewEditNumber(hDlg, kToEdit);
            if (!PreviewRangeAccepted(from, to, state->pages)) {
              kit::MESSAGEBEEP(0);
              // With 10 pages, 0 to 5 and 8 to 3 send the focus to the first field, while 2 to 12
              // sends it to the second. The dialog stays open and the choice is not touched.
              const bool from_wrong = from < 1 || from > to;
              SetFocus(GetDlgItem(hDlg, from_wrong ? kFromEdit : kToEdit));
              return TRUE;
            }
            state->choice = {from, to};
          } else {
            state->choice = {1, state->pages};
          }
          EndDialog(hDlg, 1);
          return TRUE;
        }
        case IDCANCEL:
        case kCancelButton:
          EndDialog(hDlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

bool PreviewRangeAccepted(int nFrom, int nTo, int nPages) {
  return nFrom >= 1 && nFrom <= nTo && nTo <= nPages;
}

std::optional<PreviewPrintChoice> AskPreviewPrintRange(window::TWindow* oOwner, int nCurrent,
                                                       int nPages) {
  PreviewPrintState state{nCurrent, nPages, {}};
  const INT_PTR answer = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(20101),
                                         oOwner ? oOwner->hWnd : nullptr, PreviewPrintProc,
                                         reinterpret_cast<LPARAM>(&state));
  // A cancelled dialog answers 0 and one that could not be created answers -1 or 0, so anything
  // but 1 means no choice.
  if (answer != 1) return std::nullopt;
  return state.choice;
}

}  // namespace printing

// The base's resource dialogs.
#include "resource_dialog.h"

#include "base/process_state.h"
#include "kit/gdi_object.h"
#include "kit/messages.h"

namespace base {
namespace {

// TRUE keeps EnumChildWindows going to the next control. The FALSE in the message asks for no
// immediate redraw.
BOOL CALLBACK GiveFont(HWND hWnd, LPARAM font) {
  SendMessageA(hWnd, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

}  // namespace

// The default font goes to every control first and own_font replaces it afterwards; in the reverse
// order the default would overwrite it.
void ResourceDialog::Initiate(HWND hDlg) {
  hDlg_ = hDlg;
  // Kept in a member because WM_SETFONT does not hand over ownership: the controls go on drawing
  // with this handle while the dialog is open.
  font_ =
      kit::TFont::New({.cFaceName = CFONTNAME(), .nWidth = NFONTVSIZE(), .nHeight = NFONTHSIZE()});
  if (font_) {
    const auto font = reinterpret_cast<LPARAM>(font_->hFont());
    GiveFont(hDlg, font);
    EnumChildWindows(hDlg, &GiveFont, font);
  }
  if (own_font) {
    for (const int id : own_font_controls) {
      SendDlgItemMessageA(hDlg, id, WM_SETFONT, reinterpret_cast<WPARAM>(own_font->hFont()), FALSE);
    }
  }
  if (picture_control != 0 && !picture.empty()) {
    // Loaded without LR_SHARED, so the bitmap must be deleted by its owner, bitmap_. If loading
    // fails, the control is left as it was.
    bitmap_.reset(static_cast<HBITMAP>(
        LoadImageA(kit::GETRESOURCES(), picture.c_str(), IMAGE_BITMAP, 0, 0, 0)));
    if (bitmap_) {
      SendDlgItemMessageA(hDlg, picture_control, STM_SETIMAGE, IMAGE_BITMAP,
                          reinterpret_cast<LPARAM>(bitmap_.get()));
    }
  }
}

kit::Answer ResourceDialog::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_INITDIALOG) {
    // The dialog's handle arrives in nLParam here, not the creation parameter that Win32 passes in
    // that place. Initiate runs before on_init, so a handler can still change fonts or the
    // picture.
    const HWND hDlg = reinterpret_cast<HWND>(nLParam);
    Initiate(hDlg);
    if (on_init) on_init(hDlg);
    return kit::Answer::Logical(true);
  }
  if (nMsg == kit::KM_CTLCOLOR) {
    // For this message nLParam is the control and nWParam its device context. Controls without an
    // entry in text_colours keep their default colours.
    const auto colour = text_colours.find(GetDlgCtrlID(reinterpret_cast<HWND>(nLParam)));
    if (colour == text_colours.end()) return kit::Answer::Pass();
    const HDC hDC = reinterpret_cast<HDC>(nWParam);
    SetTextColor(hDC, colour->second);
    // Lets the returned brush show behind the letters. It is a system brush, so nobody has to
    // delete it.
    SetBkMode(hDC, TRANSPARENT);
    return kit::Answer::Number(reinterpret_cast<intptr_t>(GetSysColorBrush(COLOR_BTNFACE)));
  }
  if (nMsg == WM_COMMAND && on_command) {
    // The low word is the control id. The notification code in the high word is not passed on, so
    // a handler is also called for an edit field's EN_CHANGE, with that field's id.
    if (on_command(hDlg_, LOWORD(nWParam))) return kit::Answer::Logical(true);
  }
  return kit::Answer::Pass();
}

INT_PTR RunResourceDialog(const kit::ResourceName& name, std::shared_ptr<ResourceDialog> dialog) {
  return kit::DIALOGBOX(kit::GETRESOURCES(), name, GetActiveWindow(), std::move(dialog));
}

void SetLabels(HWND hDlg, const LabelTexts& labels) {
  for (const auto& [id, text] : labels) SetDlgItemTextA(hDlg, id, text.c_str());
}

// Replaces any on_command the caller has set; on_init and the other members are kept. Just end
// code 1 counts as yes, so 0 and the -1 of a missing resource both give false.
bool AskResourceDialog(const kit::ResourceName& name, std::shared_ptr<ResourceDialog> dialog,
                       int yes, int no) {
  dialog->on_command = [yes, no](HWND hDlg, int id) {
    if (id == yes) {
      EndDialog(hDlg, 1);
    } else if (id == no || id == IDCANCEL) {
      EndDialog(hDlg, 0);
    } else {
      return false;
    }
    return true;
  };
  return RunResourceDialog(name, std::move(dialog)) == 1;
}

// The third state of a three-state box, BST_INDETERMINATE, counts as not ticked.
bool IsTicked(HWND hDlg, int id) { return IsDlgButtonChecked(hDlg, id) == BST_CHECKED; }

void SetTicked(HWND hDlg, int id, bool ticked) {
  CheckDlgButton(hDlg, id, ticked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace base

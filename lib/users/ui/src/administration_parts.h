// What the users window's steps share: the area made current for the base's steps that work on
// the current one (and the previous one current again afterwards), the dialogs' numbers read and
// set by id, their buttons bound and their font.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/named_fields.h"
#include "base/process_state.h"
#include "kit/font.h"
#include "stock/tbutton.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users_ui {

class SelectedForAdministration {
 public:
  explicit SelectedForAdministration(xb::WorkArea& area) : previous_(xb::Areas().CurrentArea()) {
    xb::Areas().Select(area.number());
  }
  ~SelectedForAdministration() { xb::Areas().Select(previous_); }
  SelectedForAdministration(const SelectedForAdministration&) = delete;
  SelectedForAdministration& operator=(const SelectedForAdministration&) = delete;

 private:
  int previous_;
};

inline int DialogItemNumber(HWND dialog, int id) {
  return std::atoi(xb::AllTrim(window::DialogItemText(dialog, id)).c_str());
}
inline void SetDialogItemNumber(HWND dialog, int id, int value) {
  SetDlgItemTextA(dialog, id, std::to_string(value).c_str());
}

// The default dialog font (CFONTNAME, NFONTVSIZE, NFONTHSIZE).
inline std::shared_ptr<kit::TFont> DialogDefaultFont() {
  return kit::TFont::New({.cFaceName = base::CFONTNAME(),
                          .nWidth = base::NFONTVSIZE(),
                          .nHeight = base::NFONTHSIZE()});
}

// Binds the button nId of the dialog's resource to an action; `buttons` keeps it.
inline void BindDialogButton(std::vector<std::shared_ptr<window::TWindow>>& buttons, int id,
                             window::TDialog* dialog, std::function<void()> action,
                             bool cancel = false) {
  buttons.push_back(stock::TButton::ReDefine(
      id, dialog,
      {.bAction = [action = std::move(action)](stock::TButton&) { action(); }, .lCancel = cancel}));
}

}  // namespace users_ui

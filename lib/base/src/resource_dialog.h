// A modal dialog from the program's resources run by small handlers: the base's own dialogs.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "kit/dialogs.h"
#include "kit/event_target.h"
#include "kit/font.h"

namespace base {

class ResourceDialog final : public kit::EventTarget {
 public:
  // At WM_INITDIALOG, after the default font was given to the dialog and its controls.
  std::function<void(HWND)> on_init;
  // A command (button or menu id); answer true when handled.
  std::function<bool(HWND, int)> on_command;

  kit::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;

 private:
  HWND hDlg_ = nullptr;
  std::shared_ptr<kit::TFont> font_;
};

// Runs the dialog modally over the active window; its end code, or -1 when the resource is
// missing.
INT_PTR RunResourceDialog(const kit::ResourceName& name, std::shared_ptr<ResourceDialog> dialog);

// Whether a check box is ticked, and ticking it.
bool IsTicked(HWND hDlg, int id);
void SetTicked(HWND hDlg, int id, bool ticked);

}  // namespace base

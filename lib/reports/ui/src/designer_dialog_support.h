// Small helpers the designer's dialogs share: a number read from a control, keys watched, and
// binding push buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dictionary_form.h"
#include "stock/tbutton.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"

namespace reports_ui {

// The number typed in the control (0 when it is not one). The text, check state, enabling and
// list helpers of dictionary_form.h and window/dialog_items.h serve the designer's dialogs too.
int DesignNumber(HWND dialog, int id);
// The key typed in the edit control `edit` is not typed: it presses the button `button` of the
// same dialog instead (the "+" that opens a look-up).
void DesignKeyPresses(HWND dialog, int edit, char key, int button);

// The push buttons of a dialog bound to actions, kept alive with the dialog's run.
class DesignButtons {
 public:
  explicit DesignButtons(window::TDialog* dialog) : dialog_(dialog) {}
  void Bind(int id, std::function<void()> action);
  // Accept runs `accept`, which ends the dialog itself; cancel ends it.
  void BindEnd(std::function<void()> accept);

 private:
  window::TDialog* dialog_;
  std::vector<std::shared_ptr<stock::TButton>> buttons_;
};

// Runs the dialog of that resource (caption when given) with `init` at its opening; true when it
// ended with IDOK.
bool RunDesignDialog(window::TDialog& dialog, std::function<void(HWND)> init);

}  // namespace reports_ui

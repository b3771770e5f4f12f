// Small helpers the designer's dialogs share: reading and writing the controls of a dialog or of
// one of its folder pages, filling list boxes and combo boxes, and binding push buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stock/tbutton.h"
#include "window/tdialog.h"

namespace reports_ui {

std::string DesignText(HWND dialog, int id);
void SetDesignText(HWND dialog, int id, const std::string& text);
int DesignNumber(HWND dialog, int id);
bool DesignChecked(HWND dialog, int id);
void SetDesignCheck(HWND dialog, int id, bool on);
void EnableDesignControl(HWND dialog, int id, bool on);
// List boxes (LB_*) and drop-down combo boxes (CB_*): filled with the texts, the selection from 0
// (-1 none).
void FillDesignList(HWND dialog, int id, const std::vector<std::string>& texts, bool combo);
int DesignSelection(HWND dialog, int id, bool combo);
void SetDesignSelection(HWND dialog, int id, int index, bool combo);
// The key typed in the edit control `edit` is not typed: it presses the button `button` of the
// same dialog instead (the "+" that opens a look-up).
void DesignKeyPresses(HWND dialog, int edit, char key, int button);
// `changed` runs whenever the text of the edit control `edit` of the dialog changes (typed,
// pasted or set), until the dialog goes.
void DesignEditChanges(HWND dialog, int edit, std::function<void()> changed);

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

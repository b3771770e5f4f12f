// The working-date dialog " Cambio fecha de trabajo" that DGETDATE asks with: the date in an edit
// field, a calendar button opening the date picker on it, "&Aceptar" and "&Cancelar".
#pragma once

#include <memory>
#include <optional>

#include "base/working_date.h"
#include "controls/tsay.h"
#include "stock/tbutton.h"
#include "window/tdialog.h"
#include "window/tget.h"
#include "xbase/date.h"
#include "xbase/value.h"

namespace menus {

class TBtnBmp;

class WorkingDateDialog final : public base::WorkingDateQuestion {
 public:
  // Shows the dialog over the window (a window object; the default window when it is none); the
  // edited date when "&Aceptar" was pressed, nothing when the dialog was closed otherwise.
  std::optional<xb::Date> Ask(xb::Date current, const xb::Value& window) override;

  // The dialog open now (for tests); nullptr when none.
  static WorkingDateDialog* Active();

  // Its controls while it is open.
  std::shared_ptr<window::TDialog> oDlg;
  std::shared_ptr<controls::TSay> oSay;
  std::shared_ptr<window::TGet> oGet;
  std::shared_ptr<TBtnBmp> oCalendar;
  std::shared_ptr<stock::TButton> oOk, oCancel;
};

// Makes the dialog DGETDATE's question and the main window's message-bar indicators the ones it
// switches (once per program, at start-up).
void InstallWorkingDateDialog();

}  // namespace menus

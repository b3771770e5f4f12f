// DGETDATE: lets the user change the working date. The question goes through a seam
// (kit::Seam<WorkingDateQuestion>) so that tests answer it; the dialog " Cambio fecha de trabajo"
// comes with the window layer, and until then the production question keeps the date as it is.
#pragma once

#include <optional>

#include "kit/seam.h"
#include "xbase/date.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

class WorkingDateQuestion {
 public:
  virtual ~WorkingDateQuestion() = default;
  // Shows the current working date for editing; the accepted date, or nothing when cancelled.
  virtual std::optional<xb::Date> Ask(xb::Date current, const xb::Value& window) = 0;
  static WorkingDateQuestion& Production();
};

// The main window's message-bar indicators (clock, date, keyboard), switched off while the date
// format changes and on again afterwards, the bar refreshed. Without windows there are none: the
// window layers install the main window's (kit::Seam<DateIndicators>).
class DateIndicators {
 public:
  virtual ~DateIndicators() = default;
  virtual void Off() {}
  virtual void On() {}
  static DateIndicators& Production();
};

// DGETDATE: false at once when the user's access character for the menu option "dGetDate" is
// "0"; else asks with the date format "dd-mm-yyyy" and answers the working date, changed when a
// non-empty date was accepted; the format is "dd-mm-yy" afterwards. Each change of format switches
// the indicators off and on. The window defaults to the main window (OWND).
xb::Value DGETDATE(const xb::Value& window = {});

void RegisterWorkingDateFunctions(xb::FunctionRegistry& registry);

}  // namespace base

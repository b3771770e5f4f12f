// The panel's close order: a countdown box, then the main window ends without its exit
// questions. The order reaches the program as a WM_COPYDATA the panel sends; it is carried out
// from a posted message (the panel's send returns at once), and while the program's main work
// runs (the update dialog's start routine) it is held until that work has ended.
#pragma once

#include <windows.h>

#include <string>

namespace services {

// QZCC_CLOSEAPP: the modal box titled "Atención" with its text and the button "Cerrar en ...";
// a 999 ms timer counts 10 down to 0 (the eleventh tick closes it), the button closes it at once.
// Then the main window's bValid becomes true and the main window ends.
void QZCC_CLOSEAPP();

// The box while it is open (tests drive its ticks): nullptr otherwise.
class CloseCountdown {
 public:
  virtual ~CloseCountdown() = default;
  // One tick of the timer.
  virtual void Tick() = 0;
  // The count (unset before the first tick: -1).
  virtual int nCount() const = 0;
  virtual HWND hDlg() const = 0;
  virtual HWND hButton() const = 0;
};
CloseCountdown* RunningCountdown();

// A close order has arrived from the panel: carried out from a posted message.
void ReceiveCloseOrder();
// True while a close order waits for the main work to end.
bool CloseOrderHeld();

// Marks the program's main work for its lifetime: a close order that comes meanwhile waits, and
// is carried out once the outermost scope has gone.
class MainWorkScope {
 public:
  MainWorkScope();
  ~MainWorkScope();
  MainWorkScope(const MainWorkScope&) = delete;
  MainWorkScope& operator=(const MainWorkScope&) = delete;
};
bool MainWorkRunning();

// The main window (OWND) as a handle; nullptr when there is none.
HWND MainWindowHandle();

}  // namespace services

// The main window's desktop: starting the hosted desktop program (DASHBOARD), bringing it back
// (GODASHBOARD, F3), the user's context on its command line, and the small functions the product
// calls around it.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "desktop/dashboard_command.h"
#include "kit/seam.h"
#include "xbase/registry_fwd.h"

namespace window {
class TWindow;
}
namespace controls {
class TBitmap;
}

namespace desktop {

class TDashbord;

// What the host asks of the main window's desktop (the MDI frame and its window tabs); nothing
// until the desktop installs its own.
class DashboardFrame {
 public:
  virtual ~DashboardFrame() = default;
  // The frame lays out its area again (the desktop right of the splitter, above the tabs).
  virtual void ReSize() {}
  // Selects the desktop's tab and refreshes the strip.
  virtual void SelectDesktopTab() {}
  // Hides the window of every tab.
  virtual void HideTabWindows() {}
  // F11: full screen on or off.
  virtual void ToggleFullScreen() {}
  static DashboardFrame& Production();
};

// The user's rights on the desktop, each a function of the access maps called by name (false
// while none is registered).
inline constexpr const char* kRightCustomerArea = "LPUEDEEXCLUSIVOCLIENTES";
inline constexpr const char* kRightCustomise = "LPUEDEPERSONALIZARESCRITORIOQELB";
inline constexpr const char* kRightAnswers = "LPUEDEQELBRESPONDE";
inline constexpr const char* kRightSeeDesktop = "LPUEDEVERESCRITORIOQELB";
inline constexpr const char* kRightSuggestions = "LPUEDEQELBSUGERENCIAS";
bool DashboardRight(const char* cName);

// The context of the current user, company and shortcut for the command line.
DashboardContext CurrentDashboardContext();

// The frame's layout and tab through the installed DashboardFrame.
void ResizeDashboardFrame();
void SelectDashboardTab();

// The main window's desktop object; nullptr when there is none.
std::shared_ptr<TDashbord> ODASHBOARD();

// DASHBOARD: starts the desktop into the main window's MDI client: the command line, the loading
// flag, F3 bound, the control made and focused.
void DASHBOARD();
// GODASHBOARD (F3): nothing while a dialog is active (answers false); hides the tabs' windows
// and shows the desktop, or starts it again when its window has gone.
bool GODASHBOARD();
// F3 to GODASHBOARD and F11 to full screen; and both unbound.
void SETLOOK2010KEYS();
void CLEARLOOK2010KEYS();
// Sends the caption (default the selected shortcut's) to the desktop.
void RELOADDSH(std::optional<std::string> cCaption = std::nullopt);
// A change of company for the desktop.
void CAMBIAREMPRESADASHBOARD(const std::string& cPath);
// Whether the desktop is being loaded for this user ("MARCADHB.DBF" in the start folder), else
// the loading flag.
bool LLOADINGDSH();
// The desktop name; empty gives the product code. A given name replaces it.
std::string DASHBOARDNAME(std::optional<std::string> cName = std::nullopt);
// The product record's number as text; "-1" without a record.
std::string CGETCODEPANEL();
// WAITRUNEX: starts the command line (a new console, normal priority, the show mode) through
// the kit's launcher and answers whether it started; it does not wait.
bool WAITRUNEX(const std::string& cCommand, int nShow = SW_SHOWNA);

// INCRUSTA_WEB: an "AtlAxWin" window showing the address, child of hParent; its handle (nullptr
// when the control-hosting library is not there).
HWND INCRUSTA_WEB(HWND hParent, const std::string& cUrl, int nX = 0, int nY = 0, int nWidth = 0,
                  int nHeight = 0, std::optional<DWORD> nStyle = std::nullopt);
// WEBPAGE: a picture control at those pixel coordinates on the window whose own window is replaced
// by an embedded browser showing the address (INCRUSTA_WEB); without the browser host the control
// keeps no window.
std::shared_ptr<controls::TBitmap> WEBPAGE(int nTop, int nLeft, int nBottom, int nRight,
                                           window::TWindow& oWnd, const std::string& cUrl);
// Removes bits from a window's extended style, and from its style.
void QUITARESTILO2(HWND hWnd, LONG_PTR nBits);
void QUITARESTILOEX(HWND hWnd, LONG_PTR nBits);

// Registers the host's functions for calls by name.
void RegisterDashboardFunctions(xb::FunctionRegistry& registry);

}  // namespace desktop

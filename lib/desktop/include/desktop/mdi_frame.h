// TMdiFrame: the product's main window, an MDI frame. In the 2007 look it lays out the left panel,
// the splitter, the window-tab strip, the hosted desktop and its children (tiles or full-area
// windows right of the splitter), offers full screen on F11 and colours its menu bar by the look.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "window/twindow.h"

namespace desktop {

class TDashbord;
class TMdiClient;
class TMdiChild;

struct MdiFrameArgs {
  // Rows and columns unless lPixel; any of them unset: the Windows default position.
  std::optional<int> nTop, nLeft, nBottom, nRight;
  std::string cTitle;
  DWORD nStyle = 0;                           // 0: WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN
  std::shared_ptr<window::WindowMenu> oMenu;  // nullptr: an empty menu
  std::shared_ptr<kit::TBrush> oBrush;
  std::string cIcon;  // an icon file when it exists, else a resource
  COLORREF nClrFore = 0, nClrBack = 0xFFFFFF;
  bool lVScroll = false, lHScroll = false;
  int nMenuInfo = 0;  // 0: items of the menu - 1, at least 1 (2 without a menu)
  bool lPixel = false;
};

class TMdiFrame : public window::TWindow {
 public:
  std::string ClassName() const override { return "TMDIFRAME"; }

  static std::shared_ptr<TMdiFrame> New(const MdiFrameArgs& args = {});
  ~TMdiFrame() override;

  std::shared_ptr<TMdiChild> ChildNew(const window::WindowArgs& args = {});
  void Cascade();
  bool CloseAll();
  void IconizeAll();
  void Tile(bool lHorizontal = false);
  void ArrangeIcons();
  void NextWindow();
  void PrevWindow();
  window::Answer ReSize(int nSizeType, int nWidth, int nHeight) override;
  // The layout with the children hidden while they move when lHide.
  void Layout(bool lHide = false);
  window::Answer Command(WPARAM nWParam, LPARAM nLParam) override;
  void Open();
  void Select(int n);
  void SetMenu(std::shared_ptr<window::WindowMenu> oNewMenu, int nInfo = 0);
  window::Answer GotFocus(HWND hPrevious) override;
  void Activate(const window::ActivateArgs& args = {}) override;
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  bool End() override;
  // F11: enters or leaves full screen (nothing while a dialog is the active window).
  void FullScreen();
  void Register(UINT nClassStyle = CS_VREDRAW | CS_HREDRAW) override;

  TMdiChild* oWndActive = nullptr;
  std::shared_ptr<TMdiClient> oWndClient;
  std::shared_ptr<window::WindowMenu> oMenuStart;
  int nMenuInfo = 1;
  std::function<void(TMdiFrame&)> bOnOpen;
  bool lMosaicoHorizontal = true, lMosaico = false, lTablero = false;
  // The hosted desktop program (DASHBOARD starts it, ODASHBOARD answers it); it lives as long as
  // the frame.
  std::shared_ptr<TDashbord> oDashBoard;
  // The menu set aside while the frame is in full screen.
  std::shared_ptr<window::WindowMenu> oXMenu;

 private:
  bool lMenuSet_ = false;
  RECT rcSaved_{};  // the window rectangle before full screen
};

// GETWNDFRAME: the frame last created (nullptr when none or ended).
TMdiFrame* GETWNDFRAME();
// CANFULLSCREEN: binds F11 to the frame's full screen (true) or to nothing (false); the switch.
bool CANFULLSCREEN(std::optional<bool> lOn = {});
// SETDASHBOARDOFF: the frame no longer wants the hosted desktop.
void SETDASHBOARDOFF();
// LHAYVENTANASINACTIVAS: some child of the frame is disabled (lActive false).
bool LHAYVENTANASINACTIVAS();
// The user's LOOK2010 in the users table (false when absent or unreadable).
bool ReadUserDarkLook();

}  // namespace desktop

// TMdiChild: an option window of the product inside the main frame's client. In the 2007 look it
// fills (or tiles) the area right of the splitter, has a tab in the window-tab strip and may get
// a "Favoritos" button on its bar.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "window/twindow.h"
#include "kit/gdi_object.h"

namespace desktop {

class TMdiFrame;
class TMdiClient;

class TMdiChild : public window::TWindow {
 public:
  std::string ClassName() const override { return "TMDICHILD"; }

  // args.oWnd is the frame (nullptr: GETWNDFRAME()); an empty title is "MDI Child " + the
  // number of the new child. nullptr when there is no frame.
  static std::shared_ptr<TMdiChild> New(window::WindowArgs args = {}, int nMenuInfo = 0);
  ~TMdiChild() override;

  int Maximize() { return 0; }  // never maximised by the MDI mechanism
  void MdiActivate(bool lOn);
  void Restore();
  void Activate(const window::ActivateArgs& args = {}) override;
  bool End() override;
  // The close box and SC_CLOSE end the child the same way (bValid asked, tab removed).
  window::Answer Close() override;
  void Center();
  void Next();
  void Prev();
  void SetControl(const std::shared_ptr<window::TWindow>& o);
  void SetMenu(std::shared_ptr<window::WindowMenu> oNewMenu, int nInfo);
  void SetFocus() override;
  window::Answer GotFocus(HWND hPrevious) override;
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer KeyChar(int nKey, LPARAM nFlags) override;
  void PrintChild();
  bool IsZoomed() const { return hWnd && ::IsZoomed(hWnd); }
  bool IsIconic() const { return hWnd && ::IsIconic(hWnd); }

  TMdiClient* oWndClient = nullptr;
  std::weak_ptr<window::TWindow> oControl;
  bool lKeepMenu = false;
  int nMenuInfo = 0;
  kit::OwnedBitmap hBmpWnd;  // the window picker's capture, deleted with the child
  TMdiFrame* oFrame = nullptr;
};

// The tab text of a window title: trimmed, a leading digit 1-9 dropped, trimmed again.
std::string TabPromptOf(const std::string& cTitle);

// Ctrl+F4 and Ctrl+F6 as the system commands close and next window for the child; true when
// the key was one of them.
bool MdiChildKey(HWND hChild, int nKey);

}  // namespace desktop

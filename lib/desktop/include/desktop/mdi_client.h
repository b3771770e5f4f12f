// TMdiClient: the Windows "MDICLIENT" window inside the main frame. It keeps the open children in
// opening order (aWnd), forwards the arrangement commands to Windows, closes children on request,
// and receives the desktop program's registered messages.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "window/twindow.h"

namespace desktop {

class TMdiFrame;
class TMdiChild;

class TMdiClient : public window::TWindow {
 public:
  std::string ClassName() const override { return "MDICLIENT"; }

  // Creates the client as child 1 of the frame; the window list goes under the frame menu's
  // submenu nMenuInfo - 1, its ids starting at nFirstId.
  static std::shared_ptr<TMdiClient> New(TMdiFrame& oFrame, int nMenuInfo, int nFirstId = 1,
                                         bool lVScroll = false, bool lHScroll = false);

  void Tile(bool lHorizontal = false);
  void Cascade();
  void ArrangeIcons();
  void NextWindow();
  void PrevWindow();
  // The child Windows holds active; nullptr when none is in aWnd.
  TMdiChild* GetActive();
  void Add(const std::shared_ptr<TMdiChild>& oChild);
  std::shared_ptr<TMdiChild> ChildNew(const window::WindowArgs& args = {});
  void ChildActivate(TMdiChild& oChild);
  void ChildMaximize(TMdiChild& oChild);
  void ChildRestore(TMdiChild& oChild);
  // Destroys a child of aWnd and forgets it (also as the frame's active child).
  void ChildClose(TMdiChild& oChild);
  void ChildNext(TMdiChild& oChild, bool lPrev = false);
  // The frame sizes the client: the client never resizes itself.
  window::Answer ReSize(int, int, int) override { return window::Answer::Pass(); }
  // Ends the children from the last while each agrees; true when none is left.
  bool lCloseAll();
  void IconizeAll();
  // Activates child n (1-based), or none when out of range.
  void Select(int n);
  void SetMenu(window::WindowMenu& oMenu, int nPos);
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  // The loops stop applying this client's accelerators.
  void Destroy() override;

  UINT EventNotificationMessage = 0;
  UINT F11PressedNotificationMessage = 0;
  std::vector<std::shared_ptr<TMdiChild>> aWnd;
  TMdiFrame* oFrame = nullptr;
};

}  // namespace desktop

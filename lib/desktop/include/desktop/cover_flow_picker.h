// The window picker: every open MDI window of the main window as a cover in a cover flow shown
// in an MDI window of its own; choosing a cover brings that window forward through the tab
// strip, Esc goes back to the tab selected before. What it needs of the desktop (the MDI
// children, the tab strip, the favourites bar's first fixed item, tiling, the picker's own MDI
// window) comes through PickerDesk, which the main window's desktop fills. GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/twindow.h"

namespace desktop {

class TCoverFlow;

class PickerDesk {
 public:
  virtual ~PickerDesk() = default;
  // The MDI children to show, in tab order.
  virtual std::vector<window::TWindow*> Windows() = 0;
  // The tab strip: the selected option (1 and up), the count, selecting by option or by caption,
  // showing and hiding.
  virtual int SelectedTab() = 0;
  virtual int TabCount() = 0;
  virtual void SelectTab(int nOption) = 0;
  virtual void SelectTabByCaption(const std::string& cCaption) = 0;
  virtual void ShowTabs(bool lShow) = 0;
  // The favourites bar's first fixed item, enabled or disabled and refreshed.
  virtual void EnablePickerItem(bool lEnable) = 0;
  // Tiling of the frame: whether it is on, and switching it off.
  virtual bool lTiling() = 0;
  virtual void StopTiling() = 0;
  // Creates the picker's MDI child ("Seleccione una ventana", no border, caption, minimise and
  // maximise boxes, no scroll bars, black on black), activated maximised; onClose runs when it
  // closes. nullptr when it cannot be made.
  virtual window::TWindow* OpenPickerWindow(const std::string& cTitle,
                                            std::function<void()> onClose) = 0;
};

// The size of the covers for a screen: 1.8 x (width x 200 / 1024, height x 200 / 768).
SIZE PickerCoverSize(int nScreenWidth, int nScreenHeight);

// Shows the picker over the desk's windows (see the header comment); the desk must outlive the
// picker's window (its closures call it). Does nothing beyond
// disabling and refreshing the favourites item when there is no window. Returns the cover flow
// (nullptr without windows).
std::shared_ptr<TCoverFlow> WNDPHOTO(PickerDesk& desk);

// Ends the picker's window when it is open (the looks end it when they switch).
void ENDWINDOWPICKER();

}  // namespace desktop

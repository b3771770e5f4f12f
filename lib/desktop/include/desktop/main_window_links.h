// Installs the main-window desktop's answers to the links of the layers below: the window menu's
// arrangements, the window layer's MDI client and full screen, the bars' full screen, the
// splitter's view of the MDI area and the browse's window tabs.
#pragma once

#include <memory>

namespace menus {
class BarDesktop;
class SplitterDesktop;
}  // namespace menus

namespace window {
class DesktopLink;
}

namespace desktop {

class MdiDesktopHost;
class WindowMenuLink;
class DashboardFrame;
class PickerDesk;

// The window menu's link over the frame (arrangements, "Cerrar todas" through the strip when
// there is one, hiding it only when every window closed).
std::shared_ptr<WindowMenuLink> MakeFrameWindowLink();
// The splitter's view of the frame: its client width and layout, the active child's title, the
// side-by-side tiles, the MDI area and the strip's height.
menus::SplitterDesktop& FrameSplitterLink();
// The bars' view of the frame: a frame's bar makes the favourites bar and its buttons join it,
// and full screen.
menus::BarDesktop& FrameBarLink();
// What the desktop host asks of the frame: its layout, the desktop's tab, hiding the tabs'
// windows, full screen.
DashboardFrame& FrameDashboardLink();
// The window picker's view of the frame: its children in tab order, the strip, the favourites
// item, tiling, and the picker's own child window.
PickerDesk& FramePickerDesk();

// The hosted desktop program as the frame sees it (placed, hidden, shown with F3, its actions
// run, favourites and the selected shortcut passed on), and the window layer's view of the frame
// (its MDI client, full screen, the dark scheme).
MdiDesktopHost& HostedDashboardLink();
window::DesktopLink& FrameWindowDesktopLink();

// Installs every link and the tab strip's factory (once; later calls do nothing).
void InstallMainWindowLinks();

}  // namespace desktop

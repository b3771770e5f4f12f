// The window tab strip (TTabEx) as the MDI frame's DesktopTabs, and the frame as the strip sees it.
#pragma once

#include <memory>

#include "kit/rect.h"

namespace window {
class TWindow;
}

namespace desktop {

class DesktopTabs;
class TabsFrameLink;

// CREADOWNTABS' factory: a TTabEx in the MDI client at the rectangle (pixels) whose action
// activates the window of the selected tab (SELECTWND).
std::shared_ptr<DesktopTabs> MakeTabStrip(window::TWindow& oClient, const kit::TRect& rect);
// The frame, its splitter and the desktop host for the strip.
TabsFrameLink& FrameTabsFrameLink();

}  // namespace desktop

// The link from the built-in window menu to the MDI frame and the window tabs: does nothing until
// the frame installs its own.
#pragma once

#include <memory>

namespace desktop {

enum class WindowCommand {
  kMosaicVertical,    // 2007 look: MOSAICO07(.T., .F.)
  kMosaicHorizontal,  // MOSAICO07(.T., .T.)
  kMaximize,          // MOSAICO07(.F., .F.)
  kCloseAllTabs,      // the tab strip's CerrarTodasWnd, else CERRARTODASWND()
  kTile,              // classic look: the frame's Tile
  kTileHorizontal,    // Tile(.T.)
  kCascade,
  kNextWindow,
  kArrangeIcons,
  kIconizeAll,
  kEndListingWindows,  // ends the open listing windows (class "TWINOWN")
  kCloseAll,           // the frame's CloseAll
};

class WindowMenuLink {
 public:
  virtual ~WindowMenuLink() = default;
  virtual void Run(WindowCommand command) = 0;
};

// The installed link (a link that does nothing by default).
WindowMenuLink& WindowLink();
// Installs a link (nullptr: the default again); answers the previous one.
std::shared_ptr<WindowMenuLink> InstallWindowLink(std::shared_ptr<WindowMenuLink> link);

}  // namespace desktop

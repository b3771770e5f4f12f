// What the MDI frame and its children ask of the hosted desktop program and the pieces that come
// with it (the favourites bar, the cover flow, the listing windows). The production host has no
// desktop and does nothing; the desktop host installs its own with kit::Seam<...>::Install.
#pragma once

#include <string>

#include "kit/seam.h"

namespace window {
class TWindow;
}

namespace desktop {

class MdiDesktopHost {
 public:
  virtual ~MdiDesktopHost() = default;
  // Whether a desktop program is hosted in the frame (ODASHBOARD).
  virtual bool Hosted(window::TWindow& /*frame*/) { return false; }
  // Places the hosted desktop in the MDI client, in pixels.
  virtual void Place(window::TWindow& /*frame*/, int /*nTop*/, int /*nLeft*/, int /*nWidth*/,
                     int /*nHeight*/) {}
  virtual void Hide() {}
  // GODASHBOARD: brings the desktop forward.
  virtual void Show() {}
  // SetDashboardNotificationMessage: the shortcut selected in the left panel's bar.
  virtual void SelectedShortcut(const std::string& /*cCaption*/) {}
  // UNLOCKDASHBOARD before the frame ends.
  virtual void Unlock() {}
  // The desktop program's action text (its "EventNotificationMessage").
  virtual void Action(const std::string& /*cText*/) {}
  // AddFavouriteNotificationMessage: an entry for the desktop's favourites panel.
  virtual void AddFavourite(const std::string& /*cText*/) {}
  // The favourites bar's first item enabled or not; nothing without a favourites bar.
  virtual void FavouritesFirstItem(window::TWindow& /*frame*/, bool /*lEnabled*/) {}
  // LLOOK10: the 2010 look (on until the desktop host says otherwise).
  virtual bool Look2010() { return true; }
  // LHAYCOVERFLOW: the window picker's cover flow shows.
  virtual bool CoverFlowShowing() { return false; }
  // Esc in a listing window (class "TWINOWN"): presses its closing button; false when it could
  // not (the child then ends itself).
  virtual bool ListingEscape(window::TWindow& /*listing*/) { return false; }
  static MdiDesktopHost& Production();
};

inline MdiDesktopHost& DesktopHost() { return kit::Seam<MdiDesktopHost>::Get(); }

}  // namespace desktop

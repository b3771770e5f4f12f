// What a button bar asks of the subsystems above it (the desktop's favourites bar, MDI full
// screen, the bar's collapsible side panel). Reached through a kit seam; the production
// implementation does nothing (or answers the documented default; side panels it makes) until the
// owner installs its own with kit::Seam<BarDesktop>::Install.
#pragma once

#include <memory>

#include "kit/seam.h"

namespace window {
class TWindow;
}

namespace menus {

class BarEntry;
class TBar;
class TBtnBmp;
struct BtnBarArgs;

class BarDesktop {
 public:
  virtual ~BarDesktop() = default;
  // A bar was made for an MDI frame outside direct mode: make (or rebuild) its favourites bar.
  virtual void FrameBarCreated(TBar& /*oBar*/, window::TWindow& /*oFrame*/) {}
  // A button joined a bar of an MDI frame that has a favourites bar: add its item there.
  virtual void ButtonJoined(TBtnBmp& /*oBtn*/, window::TWindow& /*oFrame*/) {}
  // Whether the main window may switch to full screen (false), and the switch itself.
  virtual bool CanFullScreen() { return false; }
  virtual void FullScreen(window::TWindow& /*oChild*/) {}
  // A button of the bar's side panel (its panel made on first use by the window's right side);
  // nullptr when the bar has no window.
  virtual std::shared_ptr<BarEntry> SidePanelButton(TBar& oBar, const BtnBarArgs& args);
  static BarDesktop& Production();
};

}  // namespace menus

// The window layer's tooltips as rich ones: installed at program start, every window's standard
// tooltip becomes a TC5Tooltip (white fading to the colour scheme's second tooltip pane) sized
// for its header, body and footer.
#pragma once

#include <memory>

#include "controls/tc5tooltip.h"
#include "window/links.h"

namespace controls {

class RichTooltipLink final : public window::TooltipLink {
 public:
  // One tooltip at a time: a new one ends the previous.
  HWND Create(window::TWindow& owner, const window::TooltipContent& content) override;
  void End() override;
  std::optional<COLORREF> AccentPane() override;
  // The tooltip shown now (tests); nullptr when none.
  TC5Tooltip* Current() const { return tip_.get(); }

 private:
  std::shared_ptr<TC5Tooltip> tip_;
};

// Installs the rich tooltips for the whole program.
void InstallRichTooltips();
// True when they are installed.
bool RichTooltipsInstalled();

}  // namespace controls

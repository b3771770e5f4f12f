// What the button bar's rooms share: the folded height of the 2007 top bar, the colour scheme
// its painters use, and a child's place in the bar (a control's own, else the stored one).
#pragma once

#include <memory>

#include "controls/tcolors.h"
#include "window/tcontrol.h"

namespace menus {

inline constexpr int kFoldedHeight = 30;

inline std::shared_ptr<controls::TColors> BarScheme() {
  auto scheme = controls::OCOLOR();
  return scheme ? scheme : controls::TColors::New();
}

inline int ControlLeft(window::TWindow& oCtrl) {
  if (auto* ctrl = dynamic_cast<window::TControl*>(&oCtrl)) return ctrl->GetLeft();
  return oCtrl.nLeft;
}
inline int ControlTop(window::TWindow& oCtrl) {
  if (auto* ctrl = dynamic_cast<window::TControl*>(&oCtrl)) return ctrl->GetTop();
  return oCtrl.nTop;
}

}  // namespace menus

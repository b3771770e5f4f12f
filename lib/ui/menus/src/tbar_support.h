// What the button bar's rooms share: the folded height of the 2007 top bar, the colour scheme
// its painters use, and how a child control stands in the bar (its place, a combo box, a group
// start).
#pragma once

#include <memory>

#include "controls/tcolors.h"
#include "menus/tbtnbmp.h"
#include "window/tcontrol.h"

namespace menus {

inline constexpr int kFoldedHeight = 30;

inline std::shared_ptr<controls::TColors> BarScheme() {
  auto scheme = controls::OCOLOR();
  return scheme ? scheme : controls::TColors::New();
}

inline bool IsCombo(const window::TWindow& oCtrl) { return window::IsKindOf(&oCtrl, "TCOMBOBOX"); }

inline int ControlLeft(window::TWindow& oCtrl) {
  if (auto* ctrl = dynamic_cast<window::TControl*>(&oCtrl)) return ctrl->GetLeft();
  return oCtrl.nLeft;
}
inline int ControlTop(window::TWindow& oCtrl) {
  if (auto* ctrl = dynamic_cast<window::TControl*>(&oCtrl)) return ctrl->GetTop();
  return oCtrl.nTop;
}
inline bool StartsGroupOf(const window::TWindow& oCtrl) {
  const auto* btn = dynamic_cast<const TBtnBmp*>(&oCtrl);
  return btn && btn->lGroup;
}

}  // namespace menus

// TSplitterEx: the main window's splitter between the left panel and the MDI area, on the kit's
// TSplitter. A 40-pixel grip band at the owner's vertical centre collapses the panel (to 15 when
// the active child is the journal-entry window, else to 1) and restores it to nOldLeft on a double
// click; a right click may offer fixed ratios of the main window's width; in the 2007 look the
// side-by-side MDI children after it are tiled again when it moves. The desktop is reached through
// SplitterDesktop, which does nothing until the desktop installs its own.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/seam.h"
#include "stock/tsplitter.h"

namespace menus {

// What the splitter asks of the main window. The production link answers "no main window".
class SplitterDesktop {
 public:
  virtual ~SplitterDesktop() = default;
  // The main window's client width; 0 while there is none.
  virtual int MainClientWidth() { return 0; }
  // The main window lays itself out again.
  virtual void MainLayout() {}
  // The title of the main window's active MDI child; "" when none.
  virtual std::string ActiveChildTitle() { return ""; }
  // The MDI children when the main window tiles them side by side (mosaic, not horizontal), in
  // their order; empty otherwise.
  virtual std::vector<window::TWindow*> SideBySideChildren() { return {}; }
  // The MDI client's client area, in pixels (0 x 0 without one).
  virtual SIZE MdiClientSize() { return {0, 0}; }
  // The height of the window-tab strip at the bottom of the MDI area; 0 without one.
  virtual int WindowTabsHeight() { return 0; }
  static SplitterDesktop& Production();
};

class TSplitterEx : public stock::TSplitter {
 public:
  std::string ClassName() const override { return "TSPLITTEREX"; }
  bool IsKindOf(std::string_view cClass) const override;

  // The kit's splitter with the grip's double click; nOldWidth is the bar's width.
  static std::shared_ptr<TSplitterEx> New(const stock::SplitterArgs& args);

  window::Answer Paint() override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  // The kit's sizing; in the 2007 look side-by-side MDI children after the bar are tiled again.
  void AdjustCtrols(int nDelta) override;
  int Zoom() { return 0; }  // the splitter does not zoom
  // The ratio menu (a popup of the menu builder) at the bar's client point.
  void MenuContextual(int nRow, int nCol);
  // The right click opens the ratio menu.
  void SetContextual();
  // The mouse-move hook: the hand cursor over the grip button; true when it took the move.
  bool MMoved(int nRow, int nCol);
  // Collapses the panel, or restores it to nOldLeft when it is collapsed (at 15 or less).
  void SetMarginEx();

  // The grip button in the bar's client coordinates: the 40-pixel band around the owner's
  // vertical centre, the whole bar wide (also kept in aBtn, {top, left, bottom, right}).
  RECT GripRect();

  int nOldLeft = 215;  // where a restore puts the bar
  std::vector<int> aBtn{0, 0, 0, 0};
  bool lPaintGrip = false;
  int nOldWidth = 0;

  // The ratio menu's entries and where each puts the bar, as a share of the main window's width.
  static constexpr const char* kRatioPrompts[] = {"20/80", "30/70", "40/60", "50/50",
                                                  "60/40", "70/30", "80/20"};
  // The colour of the side lines, the chevrons and the grip.
  static constexpr COLORREF kLineColour = 13153201;  // RGB 177,179,200

 private:
  void PaintGrip(HDC hDC, const RECT& band);
  // Whether the grip is painted and the bar's client point is on it.
  bool OnPaintedGrip(int nRow, int nCol);
};

}  // namespace menus

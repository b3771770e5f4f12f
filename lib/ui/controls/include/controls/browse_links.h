// The browse's links to subsystems that come later: the button bar of its owner (subsystem of the
// bars), the desktop's window tabs and fast-paint switch, and the print layer's list report. Each
// is a narrow interface reached through a kit seam; the production implementation does nothing
// (or answers the documented default) until the owning subsystem installs its own with
// kit::Seam<...>::Install.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/seam.h"

namespace window {
class TWindow;
}

namespace controls {

// The owner window's button bar: disabled with the browse, enabled again with it.
class ButtonBarLink {
 public:
  virtual ~ButtonBarLink() = default;
  // Disables the owner's bar (when it has one), repaints its controls, disables and repaints
  // its combo box (when it has one).
  virtual void DisableBar(window::TWindow& /*owner*/) {}
  // Enables the bar, repaints its controls, enables its combo box, repaints the bar.
  virtual void EnableBar(window::TWindow& /*owner*/) {}
  static ButtonBarLink& Production();
};

// The desktop: its window tabs (when they exist), the fast-paint switch, the side panel.
class DesktopTabsLink {
 public:
  virtual ~DesktopTabsLink() = default;
  // Disables or enables the window tab whose title is the text (no tabs: nothing).
  virtual void SetTabEnabled(const std::string& /*cTitle*/, bool /*lEnabled*/) {}
  // The fast-paint switch (on by default): dotted grid lines instead of solid ones.
  virtual bool FastPaint() { return true; }
  // True when the window is the desktop's side panel (Escape in a browse ends it).
  virtual bool IsSidePanel(window::TWindow& /*owner*/) { return false; }
  virtual void EndSidePanel(window::TWindow& /*owner*/) {}
  static DesktopTabsLink& Production();
};

// One column of the browse's printed list.
struct ReportColumn {
  std::string cHeader;
  int nWidth = 0;  // characters
  std::function<std::string()> bText;
};

// What the browse hands the print layer: a list report for the screen (preview), its texts and
// columns, and the closures that move through the rows.
struct BrowseReport {
  std::string cName = "Impresión";
  std::string cDocument = "Impresión";
  std::string cTitle;
  std::string cHeaderLine;  // "Fecha: " + date + ", Hora: " + time
  std::string cFooterText;  // "Qelb QZ - Página", followed by the page number (10 wide)
  bool lPreview = true;
  std::vector<ReportColumn> aColumns;
  std::function<void()> bGoTop;
  std::function<int64_t()> bSkip;       // moves one row; the rows moved
  std::function<bool(int64_t)> bWhile;  // (lines printed) -> go on; false at 0 without rows
};

class ReportLink {
 public:
  virtual ~ReportLink() = default;
  // Prints the report to the preview; false when there is no print layer.
  virtual bool Run(const BrowseReport& /*report*/) { return false; }
  static ReportLink& Production();
};

template <typename Link>
Link& BrowseLinked() {
  return kit::Seam<Link>::Get();
}

}  // namespace controls

// What the MDI frame and the main-window layout ask of the window-tab strip at the bottom of the
// MDI area: one tab per open child, in opening order, 1-based. The strip itself is another
// control; it is made by the factory the program installs (InstallTabsFactory). Until one is
// installed CREADOWNTABS makes no strip and the layout gives the strip no height.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/rect.h"

namespace window {
class TWindow;
}

namespace desktop {

class DesktopTabs {
 public:
  virtual ~DesktopTabs() = default;
  // The strip's own window (moved, shown and hidden by the frame's layout).
  virtual window::TWindow& Control() = 0;
  // Appends a tab with the prompt for the child and repaints.
  virtual void AddItem(const std::string& cPrompt, window::TWindow& oChild) = 0;
  // Selects tab n (0: the hosted desktop's tab) and brings its window forward.
  virtual void SetOption(int n) = 0;
  // Selects the tab of that child, when it has one.
  virtual void SetActive(window::TWindow& oChild) = 0;
  virtual int ItemCount() = 0;
  // The selected tab (0: the desktop's).
  virtual int Option() = 0;
  // The prompt of tab n ("" out of range).
  virtual std::string ItemPrompt(int n) = 0;
  // The tab of that child (0: none).
  virtual int ItemOf(window::TWindow& oChild) = 0;
  // Removes tab n; with lEnd its window is ended first and a window that refuses keeps its tab
  // (false).
  virtual bool DelItem(int n, bool lEnd) = 0;
  // "Cerrar todas": closes every window with its tab; false when a window refused to close
  // (its tab and the following ones stay).
  virtual bool CerrarTodasWnd() = 0;
  // Disables or enables the tab whose prompt is the text (trimmed, case kept).
  virtual void SetItemEnabled(const std::string& cPrompt, bool lEnabled) = 0;
};

// Makes the strip inside the MDI client at the given rectangle, in pixels.
using TabsFactory =
    std::function<std::shared_ptr<DesktopTabs>(window::TWindow& oClient, const kit::TRect& rect)>;
// Installs the factory (an empty one: no strip); answers the previous one.
TabsFactory InstallTabsFactory(TabsFactory factory);
const TabsFactory& InstalledTabsFactory();

}  // namespace desktop

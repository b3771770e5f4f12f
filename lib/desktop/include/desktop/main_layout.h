// The 2007 main-window layout's singletons (splitter, left panel, window-tab strip, fast-paint
// flag) and the functions over the tab strip's prompts. Every singleton is empty until the layout
// is built.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/rect.h"
#include "menus/menu_paint.h"

namespace menus {
class TSplitterEx;
class TVMenu;
}  // namespace menus
namespace window {
class TWindow;
}

namespace desktop {

class DesktopTabs;

inline constexpr int kLeftPanelWidth = 215;
// Height of the window-tab strip made by CREADOWNTABS.
inline constexpr int kTabsHeight = 26;

// OSPLIT: the splitter between the left panel and the MDI area.
menus::TSplitterEx* OSPLIT();
void SETSPLIT(std::shared_ptr<menus::TSplitterEx> oSplit);
// OPANELLEFT: the left panel; SETPANELLEFT replaces it.
window::TWindow* OPANELLEFT();
void SETPANELLEFT(std::shared_ptr<window::TWindow> oPanel);
// OLEFTTITLE / OTITLELEFT: the left panel's title bar; nullptr without panel.
menus::TVMenu* OLEFTTITLE();
void SETLEFTTITLE(std::shared_ptr<menus::TVMenu> oTitle);
// OTABSWNDS: the window-tab strip.
DesktopTabs* OTABSWNDS();
void SETTABSWNDS(std::shared_ptr<DesktopTabs> oTabs);
// LSPEED: the fast-paint flag (true at start); a value sets it. One switch with the menus',
// bars' and tabs' painters.
using menus::LSPEED;

// The splitter's right edge in its owner (left + width - 1); 0 without a splitter.
int SplitterRightEdge();
// The splitter's left edge in its owner; 0 without a splitter.
int SplitterLeftEdge();

// CREADOWNTABS: the strip in the MDI client, aRect being the frame's client rectangle: top
// bottom - 47, left panel width + 7 (0 without panel), height 26, action SELECTWND; added to the
// splitter's right-side controls. Nothing (nullptr) while no strip factory is installed.
DesktopTabs* CREADOWNTABS(const kit::TRect& aRect, window::TWindow& oClient);

// SELECTWND: activates the first child whose trimmed title equals the selected tab's text.
void SELECTWND(const std::string& cTabText);
// CIERRAWND: ends the first child whose trimmed title equals the tab's trimmed text and removes
// that tab; false when there is none or it refused to close (its tab then stays).
bool CIERRAWND(const std::string& cTabText);
// ELIMINAPROMPT: removes (without ending its window) the first tab whose trimmed prompt equals
// the trimmed text; false when none.
bool ELIMINAPROMPT(const std::string& cPrompt);

// Back to the start of the process: every singleton empty (tests, program end).
void ResetMainLayout();

}  // namespace desktop

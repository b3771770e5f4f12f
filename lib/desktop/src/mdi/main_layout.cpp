/*
 * Keeps one shared set of main-window parts (splitter, left panel, title menu, tab strip) in a
 * function-local static, and finds MDI children and tabs by their text. The SET functions hand
 * ownership to that state, and their counterparts lend raw pointers that are null while nothing is
 * stored. CREADOWNTABS makes the tab strip through a factory that has to be installed first.
 * Splitter edges are measured from the live window at each call, so callers get its present place.
 */
#include "desktop/main_layout.h"

#include <utility>

#include "desktop/desktop_tabs.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "menus/tsplitterex.h"
#include "menus/tvmenu.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

struct MainLayoutState {
  std::shared_ptr<menus::TSplitterEx> split;
  std::shared_ptr<window::TWindow> panel;
  std::shared_ptr<menus::TVMenu> title;
  std::shared_ptr<DesktopTabs> tabs;
  TabsFactory factory;
};

MainLayoutState& LayoutState() {
  static MainLayoutState state;
  return state;
}

// The splitter's {left, right} edges in its owner's client coordinates.
std::pair<int, int> LayoutSplitterEdges() {
  menus::TSplitterEx* split = OSPLIT();
  if (!split || !split->hWnd) return {0, 0};
  RECT r{};
  GetWindowRect(split->hWnd, &r);
  MapWindowPoints(nullptr, GetParent(split->hWnd), reinterpret_cast<POINT*>(&r), 2);
  // RECT.right lies one past the window, so a splitter covering x 200 to 205 has r.right 206 and
  // gives {200, 205}.
  return {r.left, r.right - 1};
}

}  // namespace

// Hands back the factory it replaces, so a caller can put the earlier one back afterwards.
TabsFactory InstallTabsFactory(TabsFactory factory) {
  return std::exchange(LayoutState().factory, std::move(factory));
}
const TabsFactory& InstalledTabsFactory() { return LayoutState().factory; }

menus::TSplitterEx* OSPLIT() { return LayoutState().split.get(); }
void SETSPLIT(std::shared_ptr<menus::TSplitterEx> oSplit) {
  LayoutState().split = std::move(oSplit);
}
window::TWindow* OPANELLEFT() { return LayoutState().panel.get(); }
void SETPANELLEFT(std::shared_ptr<window::TWindow> oPanel) {
  LayoutState().panel = std::move(oPanel);
}
menus::TVMenu* OLEFTTITLE() { return LayoutState().title.get(); }
void SETLEFTTITLE(std::shared_ptr<menus::TVMenu> oTitle) {
  LayoutState().title = std::move(oTitle);
}
DesktopTabs* OTABSWNDS() { return LayoutState().tabs.get(); }
void SETTABSWNDS(std::shared_ptr<DesktopTabs> oTabs) { LayoutState().tabs = std::move(oTabs); }

int SplitterRightEdge() { return LayoutSplitterEdges().second; }
int SplitterLeftEdge() { return LayoutSplitterEdges().first; }

DesktopTabs* CREADOWNTABS(const kit::TRect& aRect, window::TWindow& oClient) {
  MainLayoutState& state = LayoutState();
  if (!state.factory) return nullptr;
  const int left = OPANELLEFT() ? kLeftPanelWidth + 7 : 0;
  const auto [splitLeft, splitRight] = LayoutSplitterEdges();
  const int width = aRect.nRight - (OSPLIT() ? splitLeft + splitRight + 1 : 0);
  // With aRect.nBottom at 600 the strip starts at 600 - 24 - 23 = 553.
  const int top = aRect.nBottom - 24 - 23;
  state.tabs = state.factory(oClient, kit::TRect{top, left, top + kTabsHeight, left + width});
  if (state.tabs && state.split) state.split->aHindCtrls.push_back(&state.tabs->Control());
  return state.tabs.get();
}

void SELECTWND(const std::string& cTabText) {
  TMdiFrame* frame = GETWNDFRAME();
  if (!frame || !frame->oWndClient) return;
  const auto& children = frame->oWndClient->aWnd;
  for (size_t i = 0; i < children.size(); ++i) {
    // Only the title is trimmed, so cTabText must come without outer blanks. The first match wins,
    // and Select counts from 1.
    if (xb::AllTrim(children[i]->GetText()) == cTabText) {
      frame->oWndClient->Select(static_cast<int>(i) + 1);
      return;
    }
  }
}

bool ELIMINAPROMPT(const std::string& cPrompt) {
  DesktopTabs* tabs = OTABSWNDS();
  if (!tabs) return false;
  const std::string sought = xb::AllTrim(cPrompt);
  // Prompts count from 1. The loop leaves on the first match, so later tabs moving down after
  // DelItem cannot upset it.
  for (int n = 1; n <= tabs->ItemCount(); ++n) {
    if (xb::AllTrim(tabs->ItemPrompt(n)) == sought) return tabs->DelItem(n, false);
  }
  return false;
}

bool CIERRAWND(const std::string& cTabText) {
  TMdiFrame* frame = GETWNDFRAME();
  if (!frame || !frame->oWndClient) return false;
  const std::string sought = xb::AllTrim(cTabText);
  const auto children = frame->oWndClient->aWnd;  // closing takes the child out of the list
  for (const auto& child : children) {
    if (xb::AllTrim(child->GetText()) != sought) continue;
    // A refusal ends the search, even if another child bears the same title.
    if (!child->End()) return false;
    ELIMINAPROMPT(sought);
    return true;
  }
  return false;
}

// Lets go of the stored windows but leaves the factory installed, so CREADOWNTABS can build a new
// strip afterwards.
void ResetMainLayout() {
  MainLayoutState& state = LayoutState();
  state.split.reset();
  state.panel.reset();
  state.title.reset();
  state.tabs.reset();
  LSPEED(true);
}

}  // namespace desktop

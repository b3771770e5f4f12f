/*
 * Joins the menus, tabs, dashboard and window picker to the main MDI frame through interfaces, so
 * that those modules need not know the frame. The link classes hold no data: they receive the
 * frame as a parameter or look up the current frame, client, tab strip or dashboard host during
 * the call, and where the lookup finds nothing they do nothing or give an empty answer.
 * InstallMainWindowLinks plugs them in once per process, most through kit::Seam. The picker's desk
 * is not installed there; callers get it from FramePickerDesk.
 */
#include "desktop/main_window_links.h"

#include <memory>

#include "controls/browse_links.h"
#include "controls/tcolors.h"
#include "desktop/cover_flow.h"
#include "desktop/cover_flow_picker.h"
#include "desktop/dashboard_host.h"
#include "desktop/desktop_tabs.h"
#include "desktop/favourites_bar.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "desktop/shortcut_tables.h"
#include "desktop/tab_strip_link.h"
#include "desktop/tdashbord.h"
#include "desktop/ttabex.h"
#include "desktop/window_arrangements.h"
#include "desktop/window_menu_link.h"
#include "menus/bar_desktop.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "menus/tsplitterex.h"
#include "window/links.h"

namespace desktop {
namespace {

// Null when there is no frame or the frame has no client window, so callers must test it. The
// pointer is borrowed from the frame.
TMdiClient* FrameClient() {
  TMdiFrame* frame = GETWNDFRAME();
  return frame ? frame->oWndClient.get() : nullptr;
}

// Carries out the window menu's commands on the current frame. The frame is tested before the
// switch, so the commands that call free functions are skipped too when there is none.
class FrameWindowLink final : public WindowMenuLink {
 public:
  void Run(WindowCommand command) override {
    TMdiFrame* frame = GETWNDFRAME();
    if (!frame) return;
    switch (command) {
      case WindowCommand::kMosaicVertical:
        // The first flag is true for both mosaic commands and false for maximising; the second
        // selects the horizontal form.
        MOSAICO07(true, false);
        break;
      case WindowCommand::kMosaicHorizontal:
        MOSAICO07(true, true);
        break;
      case WindowCommand::kMaximize:
        MOSAICO07(false, false);
        break;
      case WindowCommand::kCloseAllTabs:
        if (DesktopTabs* tabs = OTABSWNDS()) {
          // The strip is hidden only when CerrarTodasWnd returns true; after a false answer it
          // stays in view. Without a strip the free function closes the windows instead.
          if (tabs->CerrarTodasWnd()) tabs->Control().Hide();
        } else {
          CERRARTODASWND();
        }
        break;
      case WindowCommand::kTile:
        frame->Tile();
        break;
      case WindowCommand::kTileHorizontal:
        frame->Tile(true);
        break;
      case WindowCommand::kCascade:
        frame->Cascade();
        break;
      case WindowCommand::kNextWindow:
        frame->NextWindow();
        break;
      case WindowCommand::kArrangeIcons:
        frame->ArrangeIcons();
        break;
      case WindowCommand::kIconizeAll:
        frame->IconizeAll();
        break;
      case WindowCommand::kEndListingWindows:
        EndListings(*frame);
        break;
      case WindowCommand::kCloseAll:
        frame->CloseAll();
        break;
    }
  }

 private:
  static void EndListings(TMdiFrame& frame) {
    if (!frame.oWndClient) return;
    const auto children = frame.oWndClient->aWnd;  // ending changes the list
    for (const auto& child : children) {
      // The client is held weakly, so a child whose client is gone is passed over. Only children
      // with a client of class TWINOWN are ended; the rest stay open.
      const auto client = child->oClient.lock();
      if (client && client->ClassName() == "TWINOWN") child->End();
    }
  }
};

class FrameDesktopLink final : public window::DesktopLink {
 public:
  void LeaveFullScreen(window::TWindow& frame) override {
    // FullScreen switches the mode both ways, as ToggleFullScreen below relies on, so the
    // lFullScreen test is what keeps this call from entering full screen. A window that is not a
    // TMdiFrame is ignored.
    if (auto* mdi = dynamic_cast<TMdiFrame*>(&frame); mdi && mdi->lFullScreen) mdi->FullScreen();
  }
  // Both schemes go through the same call; only the base colour passed in can make them differ.
  void ActivateDarkScheme(COLORREF nBase) override { controls::ACTIVATECOLOR(nBase); }
  void ActivateProductScheme(COLORREF nBase) override { controls::ACTIVATECOLOR(nBase); }
  void EndWindowPicker() override { ENDWINDOWPICKER(); }
  void SetSidePanelsVisible(bool lVisible) override {
    // Panel and splitter are shown or hidden together, since one without the other would leave a
    // gap or a loose bar. The cast gives both list entries one pointer type. A missing piece, or
    // one without a window, is skipped.
    for (window::TWindow* w : {OPANELLEFT(), static_cast<window::TWindow*>(OSPLIT())}) {
      if (w && w->hWnd) ShowWindow(w->hWnd, lVisible ? SW_SHOW : SW_HIDE);
    }
  }
  // Null for a window that is not a TMdiFrame, and for a frame that has no client.
  window::TWindow* MdiClient(window::TWindow& frame) override {
    auto* mdi = dynamic_cast<TMdiFrame*>(&frame);
    return mdi ? mdi->oWndClient.get() : nullptr;
  }
};

class FrameBarDesktop final : public menus::BarDesktop {
 public:
  void FrameBarCreated(menus::TBar& oBar, window::TWindow& oFrame) override {
    FavouritesForFrameBar(oBar, oFrame);
  }
  void ButtonJoined(menus::TBtnBmp& oBtn, window::TWindow& oFrame) override {
    FavouritesButtonJoined(oBtn, oFrame);
  }
  bool CanFullScreen() override { return CANFULLSCREEN(); }
  // The window passed in is not used; the current main frame is the one switched.
  void FullScreen(window::TWindow&) override {
    if (TMdiFrame* frame = GETWNDFRAME()) frame->FullScreen();
  }
};

class FrameSplitterDesktop final : public menus::SplitterDesktop {
 public:
  int MainClientWidth() override {
    TMdiFrame* frame = GETWNDFRAME();
    return frame && frame->hWnd ? frame->GetCliRect().nWidth() : 0;
  }
  void MainLayout() override {
    if (TMdiFrame* frame = GETWNDFRAME()) frame->Layout();
  }
  std::string ActiveChildTitle() override {
    TMdiFrame* frame = GETWNDFRAME();
    return frame && frame->oWndActive ? frame->oWndActive->GetText() : std::string();
  }
  // Lists the children only while the frame is in mosaic and not in its horizontal form; otherwise
  // the list is empty. The pointers are borrowed from aWnd, so they should not be kept beyond the
  // life of the children.
  std::vector<window::TWindow*> SideBySideChildren() override {
    TMdiFrame* frame = GETWNDFRAME();
    std::vector<window::TWindow*> list;
    if (!frame || !frame->oWndClient || !frame->lMosaico || frame->lMosaicoHorizontal) {
      return list;
    }
    for (const auto& child : frame->oWndClient->aWnd) list.push_back(child.get());
    return list;
  }
  SIZE MdiClientSize() override {
    TMdiClient* client = FrameClient();
    if (!client || !client->hWnd) return {0, 0};
    const kit::TRect area = client->GetCliRect();
    return {area.nWidth(), area.nHeight()};
  }
  int WindowTabsHeight() override {
    DesktopTabs* tabs = OTABSWNDS();
    return tabs ? tabs->Control().nHeight() : 0;
  }
};

class FrameTabsLink final : public controls::DesktopTabsLink {
 public:
  void SetTabEnabled(const std::string& cTitle, bool lEnabled) override {
    if (DesktopTabs* tabs = OTABSWNDS()) tabs->SetItemEnabled(cTitle, lEnabled);
  }
  bool FastPaint() override { return LSPEED(); }
};

// The hosted desktop program as the frame sees it.
class HostedDashboard final : public MdiDesktopHost {
 public:
  // Looks at the frame passed in, while the methods below act on the host that ODASHBOARD returns
  // and check it for themselves.
  bool Hosted(window::TWindow& frame) override {
    const auto* mdi = dynamic_cast<TMdiFrame*>(&frame);
    return mdi && mdi->oDashBoard;
  }
  void Place(window::TWindow&, int nTop, int nLeft, int nWidth, int nHeight) override {
    if (const auto host = ODASHBOARD(); host && host->hWnd) {
      // MoveWindow wants x before y, so left and top change places here.
      MoveWindow(host->hWnd, nLeft, nTop, nWidth, nHeight, TRUE);
    }
  }
  void Hide() override {
    if (const auto host = ODASHBOARD(); host && host->hWnd) ShowWindow(host->hWnd, SW_HIDE);
  }
  void Show() override { GODASHBOARD(); }
  void Action(const std::string& cText) override {
    if (const auto host = ODASHBOARD()) host->Action(cText);
  }
  void AddFavourite(const std::string& cText) override {
    if (const auto host = ODASHBOARD()) host->AddFavouriteNotificationMessage(cText);
  }
  bool CoverFlowShowing() override { return LHAYCOVERFLOW(); }
  void SelectedShortcut(const std::string& cCaption) override {
    if (const auto host = ODASHBOARD()) host->SetDashboardNotificationMessage(cCaption);
  }
};

// What the desktop host asks of the frame and its tabs.
class FrameForDashboard final : public DashboardFrame {
 public:
  void ReSize() override {
    if (TMdiFrame* frame = GETWNDFRAME()) frame->Layout();
  }
  void SelectDesktopTab() override {
    // Option 0 is the desktop's tab; the window tabs are counted from 1, as in the picker's loops
    // below.
    if (DesktopTabs* tabs = OTABSWNDS()) tabs->SetOption(0);
  }
  void HideTabWindows() override {
    if (TMdiClient* client = FrameClient()) {
      for (const auto& child : client->aWnd) child->Hide();
    }
  }
  void ToggleFullScreen() override {
    if (TMdiFrame* frame = GETWNDFRAME()) frame->FullScreen();
  }
};

// Gives the window picker its view of the open windows and their tabs. With no tab strip the
// counts are 0 and selecting does nothing, but Windows can still list the children.
class FramePicker final : public PickerDesk {
 public:
  std::vector<window::TWindow*> Windows() override {
    std::vector<window::TWindow*> list;
    DesktopTabs* tabs = OTABSWNDS();
    TMdiClient* client = FrameClient();
    if (!client) return list;
    if (!tabs) {
      for (const auto& child : client->aWnd) list.push_back(child.get());
      return list;
    }
    // Returns the windows in tab order, not in the order of aWnd: with tabs A, B, C and children
    // B, A, C the list is A, B, C. A tab is matched to its window by text, with the title passed
    // through TabPromptOf first, and the first match is taken. A tab that matches no child adds
    // nothing, so the list can be shorter than TabCount.
    for (int n = 1; n <= tabs->ItemCount(); ++n) {
      for (const auto& child : client->aWnd) {
        if (TabPromptOf(child->GetText()) == tabs->ItemPrompt(n)) {
          list.push_back(child.get());
          break;
        }
      }
    }
    return list;
  }
  int SelectedTab() override { return OTABSWNDS() ? OTABSWNDS()->Option() : 0; }
  int TabCount() override { return OTABSWNDS() ? OTABSWNDS()->ItemCount() : 0; }
  void SelectTab(int nOption) override {
    if (DesktopTabs* tabs = OTABSWNDS()) tabs->SetOption(nOption);
  }
  void SelectTabByCaption(const std::string& cCaption) override {
    DesktopTabs* tabs = OTABSWNDS();
    if (!tabs) return;
    for (int n = 1; n <= tabs->ItemCount(); ++n) {
      // The caption goes through TabPromptOf so that it has the same form as the stored prompts.
      // When no tab matches, the selection stays as it was.
      if (tabs->ItemPrompt(n) == TabPromptOf(cCaption)) {
        tabs->SetOption(n);
        return;
      }
    }
  }
  void ShowTabs(bool lShow) override {
    if (DesktopTabs* tabs = OTABSWNDS()) {
      if (lShow) {
        tabs->Control().Show();
      } else {
        tabs->Control().Hide();
      }
    }
  }
  void EnablePickerItem(bool lEnable) override {
    if (TMdiFrame* frame = GETWNDFRAME()) DesktopHost().FavouritesFirstItem(*frame, lEnable);
  }
  bool lTiling() override {
    TMdiFrame* frame = GETWNDFRAME();
    return frame && frame->lMosaico;
  }
  void StopTiling() override {
    if (TMdiFrame* frame = GETWNDFRAME()) {
      // Cleared before Layout, so that the new layout runs with the mosaic already off.
      frame->lMosaico = false;
      frame->Layout();
    }
  }
  // Opens a maximised, borderless black child window for the picker. The result is null when the
  // child cannot be made, and otherwise a borrowed pointer that the caller must not delete.
  window::TWindow* OpenPickerWindow(const std::string& cTitle,
                                    std::function<void()> onClose) override {
    window::WindowArgs args;
    args.cTitle = cTitle;
    args.cBorder = "NONE";
    args.nClrFore = 0;
    args.nClrBack = 0;
    auto child = TMdiChild::New(args);
    if (!child) return nullptr;
    // Set before Activate, so the handler is in place as soon as the window is live. It runs
    // onClose, if one was given, and then answers true so that the window may close. The callback
    // is moved in because onClose is not needed here again.
    child->bValid = [onClose = std::move(onClose)](window::TWindow&) {
      if (onClose) onClose();
      return true;
    };
    child->Activate({.cShow = "MAXIMIZED"});
    return child.get();
  }
};

}  // namespace

// The desk is made on the first call and lives until the process ends, so the reference may be
// kept. The other accessors below that return references work the same way.
PickerDesk& FramePickerDesk() {
  static FramePicker desk;
  return desk;
}

DashboardFrame& FrameDashboardLink() {
  static FrameForDashboard link;
  return link;
}

// Unlike those accessors, this makes a new object for each call and shares its ownership with the
// caller.
std::shared_ptr<WindowMenuLink> MakeFrameWindowLink() {
  return std::make_shared<FrameWindowLink>();
}

menus::SplitterDesktop& FrameSplitterLink() {
  static FrameSplitterDesktop link;
  return link;
}

menus::BarDesktop& FrameBarLink() {
  static FrameBarDesktop link;
  return link;
}

MdiDesktopHost& HostedDashboardLink() {
  static HostedDashboard hosted;
  return hosted;
}

window::DesktopLink& FrameWindowDesktopLink() {
  static FrameDesktopLink link;
  return link;
}

void InstallMainWindowLinks() {
  // A second call changes nothing, so a link that was replaced after the first call is not
  // overwritten.
  static bool installed = false;
  if (installed) return;
  installed = true;
  InstallWindowLink(MakeFrameWindowLink());
  // Static because the seam is given its address, which must stay valid after this function
  // returns.
  static FrameTabsLink tabsLink;
  kit::Seam<window::DesktopLink>::Install(&FrameWindowDesktopLink());
  kit::Seam<menus::BarDesktop>::Install(&FrameBarLink());
  kit::Seam<menus::SplitterDesktop>::Install(&FrameSplitterLink());
  kit::Seam<controls::DesktopTabsLink>::Install(&tabsLink);
  kit::Seam<menus::ShortcutStore>::Install(&TableShortcutStore());
  kit::Seam<DashboardFrame>::Install(&FrameDashboardLink());
  kit::Seam<MdiDesktopHost>::Install(&HostedDashboardLink());
  kit::Seam<TabsFrameLink>::Install(&FrameTabsFrameLink());
  InstallTabsFactory(MakeTabStrip);
}

}  // namespace desktop

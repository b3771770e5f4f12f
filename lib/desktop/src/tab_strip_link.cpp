// The window tab strip in the main window: a TTabEx made by CREADOWNTABS in the MDI client, seen
// by the frame as its DesktopTabs, and the frame and desktop host as the strip sees them.
#include "desktop/tab_strip_link.h"

#include <utility>

#include "desktop/cover_flow.h"
#include "desktop/dashboard_host.h"
#include "desktop/desktop_tabs.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "desktop/tdashbord.h"
#include "desktop/ttabex.h"
#include "menus/tsplitterex.h"

namespace desktop {
namespace {

// Adapts a TTabEx to the interface the frame uses: calls are forwarded, with window references
// passed on as pointers. It keeps no tab state of its own, so counts and the selected option are
// read from the strip each time.
class TabExStrip final : public DesktopTabs {
 public:
  explicit TabExStrip(std::shared_ptr<TTabEx> strip) : strip_(std::move(strip)) {}
  window::TWindow& Control() override { return *strip_; }
  void AddItem(const std::string& cPrompt, window::TWindow& oChild) override {
    strip_->AddItem(cPrompt, &oChild);
  }
  void SetOption(int n) override { strip_->SetOption(n); }
  void SetActive(window::TWindow& oChild) override { strip_->SetActive(&oChild); }
  int ItemCount() override { return static_cast<int>(strip_->aItems.size()); }
  int Option() override { return strip_->nOption; }
  std::string ItemPrompt(int n) override { return strip_->GetText(n); }
  int ItemOf(window::TWindow& oChild) override { return strip_->FindWindowTab(&oChild); }
  bool DelItem(int n, bool lEnd) override { return strip_->DelItem(n, lEnd); }
  bool CerrarTodasWnd() override { return strip_->CerrarTodasWnd(); }
  // Items are addressed by prompt here, not by number as in DelItem and ItemPrompt.
  void SetItemEnabled(const std::string& cPrompt, bool lEnabled) override {
    if (lEnabled) {
      strip_->EnableItem(cPrompt);
    } else {
      strip_->DisableItem(cPrompt);
    }
  }

 private:
  // Shared ownership keeps the strip object alive as long as the frame holds this adapter.
  std::shared_ptr<TTabEx> strip_;
};

// Looks up the frame, splitter and dashboard on each call instead of storing them, so it can be
// used before they exist or after they are replaced.
class FrameForTabs final : public TabsFrameLink {
 public:
  bool HasDashboard() override { return ODASHBOARD() != nullptr; }
  void GoDashboard() override { GODASHBOARD(); }
  void HideDashboard() override { DesktopHost().Hide(); }
  // An empty optional tells "no splitter" apart from a splitter standing at position 0.
  std::optional<int> SplitterLeft() override {
    if (menus::TSplitterEx* split = OSPLIT()) return split->Position();
    return std::nullopt;
  }
  void MoveSplitter(int nLeft) override {
    if (menus::TSplitterEx* split = OSPLIT()) split->MoveTo(nLeft);
  }
  void ResizeFrame() override {
    if (TMdiFrame* frame = GETWNDFRAME()) frame->Layout();
  }
  bool Tiles() override {
    TMdiFrame* frame = GETWNDFRAME();
    // Without a frame the answer is false, as if nothing were tiled.
    return frame && frame->lMosaico;
  }
  window::TWindow* MdiClient() override {
    TMdiFrame* frame = GETWNDFRAME();
    // A plain pointer for immediate use; the frame's oWndClient remains the owner.
    return frame ? frame->oWndClient.get() : nullptr;
  }
  bool CoverFlowShown() override { return LHAYCOVERFLOW(); }
};

}  // namespace

std::shared_ptr<DesktopTabs> MakeTabStrip(window::TWindow& oClient, const kit::TRect& rect) {
  // The rectangle's edges become an origin and a size: nLeft 10 and nRight 210 give nWidth 200.
  // The action passes a tab's text to SELECTWND, so windows are selected by caption.
  auto strip = TTabEx::New({.nTop = rect.nTop,
                            .nLeft = rect.nLeft,
                            .bAction = [](TTabEx& tabs) { SELECTWND(tabs.GetText()); },
                            .oWnd = &oClient,
                            .nOption = 1,
                            .nWidth = rect.nRight - rect.nLeft,
                            .nHeight = rect.nBottom - rect.nTop});
  return std::make_shared<TabExStrip>(std::move(strip));
}

TabsFrameLink& FrameTabsFrameLink() {
  // One instance is enough because the link has no fields; it is built on the first call and the
  // reference stays valid until the program ends.
  static FrameForTabs link;
  return link;
}

}  // namespace desktop

/*
 * Creates MDI child windows and keeps each one in step with the frame, the client's child list,
 * the tab strip and the splitter. New asks the client to make the window and then registers it.
 * Activate gives it a tab in the 07 look, and End undoes these ties in turn. The client's list
 * holds shared ownership, while the frame's oWndActive and the splitter's aHindCtrls hold plain
 * pointers that have to be cleared before the child dies. Activation goes through the client, so
 * Windows' own MDI state stays the reference.
 */
#include "desktop/mdi_child.h"

#include <algorithm>

#include "base/program_hooks.h"
#include "controls/ttabs.h"
#include "desktop/desktop_tabs.h"
#include "desktop/favourite_button.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "kit/gdi_object.h"
#include "kit/window_glue.h"
#include "menus/tsplitterex.h"
#include "window/window_scroll_bar.h"
#include "window/window_table.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

constexpr int kChildBottomGap = 47;

// A child is never a pop-up, and shows when made.
DWORD ChildStyleFrom(const window::WindowArgs& a) {
  return (window::StyleFromFlags(a) & ~static_cast<DWORD>(WS_POPUP)) | WS_VISIBLE;
}

void RegisterChildClass() {
  kit::WindowClassSpec spec;
  spec.cClassName = "TMDICHILD";
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  spec.pWndProc = DefMDIChildProcA;
  kit::EnsureWindowClass(spec);
}

void ForgetInSplitter(window::TWindow* child) {
  if (menus::TSplitterEx* split = OSPLIT()) {
    auto& list = split->aHindCtrls;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
  }
}

}  // namespace

// Turns a window title into its tab text by dropping one leading digit from 1 to 9: "1 Orders"
// becomes "Orders", "12 Orders" becomes "2 Orders", and "0 Orders" stays whole. Activate and End
// both use it, so a tab can be found again by its text.
std::string TabPromptOf(const std::string& cTitle) {
  std::string text = xb::AllTrim(cTitle);
  if (!text.empty() && text[0] >= '1' && text[0] <= '9') text = xb::AllTrim(text.substr(1));
  return text;
}

bool MdiChildKey(HWND hChild, int nKey) {
  // GetKeyState returns a negative value while the key is down, so zero or more means Ctrl is up
  // and the key is left to the caller.
  if (!hChild || GetKeyState(VK_CONTROL) >= 0) return false;
  if (nKey == VK_F4) {
    // Sent, not posted: the child may be closed by the time this returns, so callers should not
    // touch it afterwards.
    SendMessageA(hChild, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  if (nKey == VK_F6) {
    SendMessageA(hChild, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
    return true;
  }
  return false;
}

std::shared_ptr<TMdiChild> TMdiChild::New(window::WindowArgs a, int nMenuInfo) {
  auto* frame = dynamic_cast<TMdiFrame*>(a.oWnd);
  // A parent that is not an MDI frame, or none at all, falls back to the newest frame.
  if (!frame) frame = GETWNDFRAME();
  if (!frame || !frame->oWndClient || !frame->oWndClient->hWnd) return nullptr;
  TMdiClient& client = *frame->oWndClient;
  auto child = std::make_shared<TMdiChild>();
  child->oFrame = frame;
  child->oWndClient = &client;
  child->oWnd = &client;
  child->nMenuInfo = nMenuInfo;
  child->cCaption =
      a.cTitle.empty() ? "MDI Child " + std::to_string(client.aWnd.size() + 1) : a.cTitle;
  child->nStyle = a.nStyle ? a.nStyle : ChildStyleFrom(a);
  kit::TRect r = a.lPixel ? kit::TRect{a.nTop, a.nLeft, a.nBottom, a.nRight}
                          : window::TextToPixels(a.nTop, a.nLeft, a.nBottom, a.nRight);
  const bool look07 = base::LLOOK07();
  if (look07) {
    const kit::TRect area = frame->GetCliRect();
    // The caller's rectangle gives way to the full area right of the splitter, one pixel over the
    // edges. With area.nBottom 600 the bottom is 600 - 47 + 1 = 554, and with top -1 the height
    // below comes to 556.
    r = {-1, SplitterRightEdge() - 1, area.nBottom - kChildBottomGap + 1, area.nRight + 1};
  }
  child->nTop = r.nTop;
  child->nLeft = r.nLeft;
  child->nBottom = r.nBottom;
  child->nRight = r.nRight;
  child->SetColor(a.nClrFore.value_or(client.nClrText), a.nClrBack.value_or(0xFFFFFF), a.oBrush);
  child->oCursor = a.oCursor;
  child->oIcon = a.oIcon;
  RegisterChildClass();
  MDICREATESTRUCTA create{};
  create.szClass = "TMDICHILD";
  create.szTitle = child->cCaption.c_str();
  create.hOwner = GetModuleHandleA(nullptr);
  create.x = r.nLeft;
  create.y = r.nTop;
  // The rectangle's edges are inclusive, hence the added 1 in both sizes.
  create.cx = r.nRight - r.nLeft + 1;
  create.cy = r.nBottom - r.nTop + 1;
  create.style = child->nStyle;
  child->hWnd =
      reinterpret_cast<HWND>(client.SendMsg(WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  if (!child->hWnd) {
    window::WNDCREATEERROR("TMDICHILD", child->cCaption);
    return nullptr;
  }
  child->Link();
  if (a.oMenu) child->SetMenu(a.oMenu, nMenuInfo);
  if (a.lVScroll) child->oVScroll = std::make_shared<window::TWndScrollBar>(child->hWnd, SB_VERT);
  if (a.lHScroll) child->oHScroll = std::make_shared<window::TWndScrollBar>(child->hWnd, SB_HORZ);
  child->GetFont();
  // From here the client shares ownership, so the child lives on even if the caller drops the
  // returned pointer. A failed creation returns earlier and leaves the list untouched.
  client.Add(child);
  window::SETWNDDEFAULT(child.get());
  frame->oWndActive = child.get();
  child->SendMsg(WM_NCACTIVATE, 1);
  if (look07) {
    if (menus::TSplitterEx* split = OSPLIT()) split->aHindCtrls.push_back(child.get());
  }
  DesktopHost().FavouritesFirstItem(*frame, client.aWnd.size() > 1);
  return child;
}

// The splitter's list holds raw pointers, so a child that dies without passing through End must be
// taken out here too.
TMdiChild::~TMdiChild() { ForgetInSplitter(this); }

// Swaps the frame's menu as the child gains or loses activation: its own menu on gain, the frame's
// start menu on loss. A child without a menu changes nothing.
void TMdiChild::MdiActivate(bool lOn) {
  if (!oMenu || !oFrame) return;
  if (lOn) {
    oFrame->SetMenu(oMenu, nMenuInfo);
  } else if (oFrame->oMenuStart) {
    oFrame->SetMenu(oFrame->oMenuStart, oFrame->nMenuInfo);
  }
}

void TMdiChild::Restore() {
  if (oWndClient) oWndClient->ChildRestore(*this);
}
void TMdiChild::Next() {
  if (oWndClient) oWndClient->ChildNext(*this, false);
}
void TMdiChild::Prev() {
  if (oWndClient) oWndClient->ChildNext(*this, true);
}

void TMdiChild::Center() {
  if (!oWndClient || !hWnd) return;
  const kit::TRect area = oWndClient->GetCliRect();
  const kit::TRect own = GetRect();
  MoveWindow(hWnd, (area.nWidth() - own.nWidth()) / 2, (area.nHeight() - own.nHeight()) / 2,
             own.nWidth(), own.nHeight(), TRUE);
}

// Both slots are weak references, so the caller must keep the control alive. The resize at once
// fits it to the present client area.
void TMdiChild::SetControl(const std::shared_ptr<window::TWindow>& o) {
  oClient = o;
  oControl = o;
  const kit::TRect area = GetCliRect();
  ReSize(SIZE_RESTORED, area.nWidth(), area.nHeight());
}

void TMdiChild::SetMenu(std::shared_ptr<window::WindowMenu> oNewMenu, int nInfo) {
  oMenu = std::move(oNewMenu);
  nMenuInfo = nInfo;
  if (oFrame) oFrame->SetMenu(oMenu, nInfo);
}

window::Answer TMdiChild::GotFocus(HWND hPrevious) {
  const window::Answer answer = TWindow::GotFocus(hPrevious);
  if (oFrame) {
    // Set before Layout, which repaints only the child that oWndActive points to when the children
    // are not tiled.
    oFrame->oWndActive = this;
    oFrame->Layout();
  }
  return answer;
}

void TMdiChild::SetFocus() {
  // A desktop page hosted in this frame is hidden first, so that it does not cover the child being
  // activated.
  if (oFrame && DesktopHost().Hosted(*oFrame)) DesktopHost().Hide();
  DesktopTabs* tabs = OTABSWNDS();
  if (tabs) tabs->SetActive(*this);
  if (oFrame) {
    oFrame->oWndActive = this;
    if (base::LLOOK07() && tabs) oFrame->Layout();
  }
  if (oWndClient) oWndClient->ChildActivate(*this);
}

void TMdiChild::Activate(const window::ActivateArgs& a) {
  window::ActivateArgs args = a;
  const bool look07 = base::LLOOK07();
  if (look07) args.cShow = "NORMAL";
  if (oWndClient) oWndClient->ChildActivate(*this);
  if (look07) {
    if (DesktopTabs* tabs = OTABSWNDS()) {
      tabs->AddItem(TabPromptOf(GetText()), *this);
      // The new tab is taken to be the last one, so the item count is also its number.
      tabs->SetOption(tabs->ItemCount());
      tabs->Control().Show();
    }
  }
  TWindow::Activate(args);
  lVisible = true;
  if (const auto control = oControl.lock()) control->SetFocus();
  if (look07) {
    // A bottom tab strip whose tabs are a combo box on the bar leaves the bottom slot.
    const auto bottom = std::dynamic_pointer_cast<controls::TTabs>(oBottom.lock());
    if (bottom && bottom->oCombo) {
      oBottom.reset();
      if (oFrame) oFrame->Layout();
    }
  }
  if (const auto client = oClient.lock()) client->SetFocus();
  AddFavouriteButton(*this);
  if (oBar) oBar->Adjust();
}

bool TMdiChild::End() {
  if (!lValid()) return false;
  // ChildClose drops the client's reference, which may be the last one; this copy keeps the object
  // alive for the remaining steps.
  const std::shared_ptr<TWindow> keep = shared_from_this();
  // Read before ChildClose destroys the window, because the fallback search for the tab needs it.
  const std::string title = GetText();
  if (oMenu) {
    // With lKeepMenu set the menu is not ended, and the child merely drops its own reference.
    if (!lKeepMenu) oMenu->End();
    oMenu.reset();
  }
  ForgetInSplitter(this);
  if (oWndClient) oWndClient->ChildClose(*this);
  if (DesktopTabs* tabs = OTABSWNDS(); tabs && base::LLOOK07()) {
    // Its own tab: another window may bear the same title.
    if (const int n = tabs->ItemOf(*this)) {
      tabs->DelItem(n, false);
    } else {
      ELIMINAPROMPT(TabPromptOf(title));
    }
    // One child fewer changes the share of the rest: at a free height of 600, three stacked tiles
    // of 200 become two of 300.
    if (oFrame && oFrame->lMosaico) oFrame->Layout(true);
  }
  hBmpWnd.reset();
  return true;
}

// Answers 0 even when End was refused, so a refusal is not followed by the default handling of
// WM_CLOSE, which would destroy the window.
window::Answer TMdiChild::Close() {
  End();
  return window::Answer::Number(0);
}

window::Answer TMdiChild::HandleEvent(UINT nMsg, WPARAM w, LPARAM l) {
  if (nMsg == WM_MDIACTIVATE) {
    // Windows sends this message to both the child losing activation and the one gaining it;
    // lParam names the one gaining it.
    MdiActivate(reinterpret_cast<HWND>(l) == hWnd);
    return window::Answer::Pass();
  }
  return TWindow::HandleEvent(nMsg, w, l);
}

window::Answer TMdiChild::KeyDown(int nKey, LPARAM nFlags) {
  if (MdiChildKey(hWnd, nKey)) return window::Answer::Number(0);
  return TWindow::KeyDown(nKey, nFlags);
}

window::Answer TMdiChild::KeyChar(int nKey, LPARAM nFlags) {
  if (nKey != VK_ESCAPE) return TWindow::KeyChar(nKey, nFlags);
  if (oFrame) {
    if (oFrame->lFullScreen) {
      oFrame->FullScreen();
    } else {
      oFrame->Layout();
    }
  }
  const auto client = oClient.lock();
  // Escape closes the child unless its client is a "TWINOWN" window whose listing takes the key
  // for itself. This also holds when the same key press has just left full screen.
  if (!(client && client->ClassName() == "TWINOWN" && DesktopHost().ListingEscape(*client))) {
    End();
  }
  return window::Answer::Number(0);
}

// The bPrint block comes first, then the control if it is still alive, and the window itself last.
void TMdiChild::PrintChild() {
  if (bPrint) {
    bPrint(*this);
  } else if (const auto control = oControl.lock()) {
    control->Print();
  } else {
    Print();
  }
}

}  // namespace desktop

/*
 * Implements a side panel that is either open, with child controls scrolled in steps from 0 to 10,
 * or folded into a strip with a pin and a vertical caption. lClosed chooses between the two for
 * painting and mouse handling, and Paint places the pin rectangle that the mouse handlers test. A
 * click on the strip lends the title and client windows to a popup through ShowInPopup; Dockear
 * takes them back, hidden, when the popup loses focus or gets a key. Both windows are held weakly,
 * so they must be alive for the popup to open.
 */
#include "desktop/tpanelc.h"

#include <algorithm>

#include "controls/tc5tooltip.h"
#include "controls/tbitmap.h"
#include "controls/tcombobox.h"
#include "desktop/main_layout.h"
#include "desktop/window_geometry.h"
#include "kit/dc_scopes.h"
#include "menus/popup_window.h"
#include "menus/tbar.h"
#include "window/colour_maths.h"
#include "kit/gdi_object.h"
#include "kit/visual_styles.h"
#include "window/drawing.h"
#include "window/themes.h"
#include "window/window_table.h"

namespace desktop {
namespace {

constexpr int kStripTitleMin = 32;
constexpr COLORREF kStripLine = 13153201;

kit::TRect PanelChildRect(const window::TWindow& child) {
  RECT r{};
  GetWindowRect(child.hWnd, &r);
  // Maps both corners of the screen rectangle in one call, giving coordinates in the parent's
  // client area, which is what SetWindowPos expects for a child.
  MapWindowPoints(nullptr, GetParent(child.hWnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.top, r.left, r.bottom, r.right};
}

// The pin glyph's top-left colour: drawn transparent.
COLORREF PinCornerColour(HBITMAP pin) { return GetPixel(kit::MemoryDC(nullptr, pin).hdc(), 0, 0); }

}  // namespace

bool TPanelC::IsKindOf(std::string_view cClass) const {
  return cClass == "TPANELC" || TPanel::IsKindOf(cClass);
}

UINT TPanelC::WM_RESETPOS() {
  // Windows returns the same id for the same text throughout a session, so registering once per
  // process is enough.
  static const UINT id = RegisterWindowMessageA("WM_RESETPOS");
  return id;
}

std::shared_ptr<TPanelC> TPanelC::New(const PanelCArgs& a) {
  auto panel = std::make_shared<TPanelC>();
  panel->lVScroll = a.lVScroll;
  panel->cCaption = "Empresa";
  panel->cTitle = "Empresa";
  panel->Init({.nTop = a.nTop,
               .nLeft = a.nLeft,
               .nBottom = a.nBottom,
               .nRight = a.nRight,
               .oWnd = a.oWnd,
               .nClrPane = a.nClrPane,
               .nStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL});
  // An equal minimum and maximum hides the bar although the window has WS_VSCROLL; Paint widens
  // the range when the children overflow.
  if (panel->hWnd) SetScrollRange(panel->hWnd, SB_VERT, 0, 0, TRUE);
  panel->oWndChild = controls::TBitmap::New(
      {.nWidth = 0, .nHeight = 0, .lNoBorder = true, .oWnd = panel.get(), .lPixel = true});
  if (panel->oWndChild && panel->oWndChild->hWnd) ShowWindow(panel->oWndChild->hWnd, SW_HIDE);
  WM_RESETPOS();
  return panel;
}

window::Answer TPanelC::Paint() {
  RunInitOnce();
  RECT area{};
  GetClientRect(hWnd, &area);
  if (lClosed) {
    // In top, left, bottom, right order: a 17 by 17 square, 4 pixels from the top and right edges.
    // In a strip 40 wide it spans columns 19 to 36.
    aBtn = {area.top + 4, area.right - 21, area.top + 21, area.right - 4};
    const COLORREF fill = lOverClosed ? window::COLORMEDIO(nClrPOver, nClrPOver2)
                                      : window::COLORMEDIO(nClrVPane, nClrVPane2);
    kit::FillSolid(hDC, area, fill);
    {
      // The pen is declared before its selection and so destroyed after it; GDI does not properly
      // free a pen still selected into a DC. The font below follows the same order.
      const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, kStripLine));
      const kit::SelectedObject selected(hDC, pen);
      MoveToEx(hDC, area.left, area.top, nullptr);
      LineTo(hDC, area.right, area.top);
    }
    if (area.right - area.left >= kStripTitleMin) {
      // The angle is in tenths of a degree, so 900 turns the text a quarter turn to read upwards.
      const kit::OwnedFont font(
          CreateFontA(-17, 0, 900, 900, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Segoe UI"));
      {
        const kit::SelectedObject selected(hDC, font);
        SIZE extent{};
        GetTextExtentPoint32A(hDC, cCaption.c_str(), static_cast<int>(cCaption.size()), &extent);
        SetBkMode(hDC, TRANSPARENT);
        SetTextColor(hDC, nVClrText);
        // Upward text starts at its lowest point, so the row is the caption's length plus 70. A
        // caption 60 long starts at row 130 and ends near 70, clear of the pin.
        TextOutA(hDC, 3, extent.cx + 70, cCaption.c_str(), static_cast<int>(cCaption.size()));
      }
    }
    PaintPin();
    return window::Answer::Number(0);
  }
  if (lVScroll) {
    // Any visible child reaching above or below the client area turns the bar on with range 0 to
    // 10; otherwise the range falls to 0 and the bar disappears.
    const bool overflow = std::any_of(aControls.begin(), aControls.end(), [&](const auto& c) {
      if (!c->hWnd || !IsWindowVisible(c->hWnd)) return false;
      const kit::TRect r = PanelChildRect(*c);
      return r.nTop < 0 || r.nBottom > area.bottom;
    });
    SetScrollRange(hWnd, SB_VERT, 0, overflow ? 10 : 0, TRUE);
  }
  FillPane();
  if (bPainted) bPainted(hDC, &cPS, this);
  return window::Answer::Number(0);
}

// Draws the themed pin when a theme opens, else a bitmap. It uses aBtn, so Paint has to set that
// first.
void TPanelC::PaintPin() {
  if (kit::VisualStylesOn()) {
    if (const auto theme = window::C5_OPENTHEMEDATA(hWnd, "EXPLORERBAR"); theme && *theme) {
      window::C5_DRAWTHEMEBACKGROUND(*theme, hDC, 3, lOverBtnClose ? 4 : 1,
                                     {aBtn.nTop, aBtn.nLeft, aBtn.nBottom, aBtn.nRight});
      window::C5_CLOSETHEMEDATA(*theme);
      return;
    }
  }
  if (const kit::OwnedBitmap pin{lOverBtnClose ? window::BMPPINON() : window::BMPPINOFF()}) {
    window::PALBMPDRAW(hDC, aBtn.nTop, aBtn.nLeft, pin, nullptr, 0, 0, PinCornerColour(pin));
  }
}

// Each step shifts a child by a tenth of its excess height. With a child 500 high and a client of
// 300, position 4 puts it at row -80 and position 10 at -200, showing its end. The row comes from
// the height and not from the current place, so repeated calls do not drift.
void TPanelC::ScrollTo(int nPos) {
  nScrollPos_ = std::clamp(nPos, 0, 10);
  SetScrollPos(hWnd, SB_VERT, nScrollPos_, TRUE);
  const int client = GetCliRect().nHeight();
  for (const auto& c : aControls) {
    if (!c->hWnd) continue;
    const kit::TRect r = PanelChildRect(*c);
    int row = -((r.nHeight() - client) / 10 * nScrollPos_);
    // A child shorter than the client gives a positive row, which would push it down; it is held
    // at the top instead.
    if (row > 3) row = 0;
    SetWindowPos(c->hWnd, nullptr, r.nLeft, row, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

window::Answer TPanelC::VScroll(WPARAM nWParam, LPARAM) {
  switch (LOWORD(nWParam)) {
    case SB_LINEUP:
      ScrollTo(nScrollPos_ - 1);
      break;
    case SB_LINEDOWN:
      ScrollTo(nScrollPos_ + 1);
      break;
    case SB_PAGEUP:
      ScrollTo(nScrollPos_ - 2);
      break;
    case SB_PAGEDOWN:
      ScrollTo(nScrollPos_ + 2);
      break;
    case SB_TOP:
      ScrollTo(0);
      break;
    case SB_BOTTOM:
      ScrollTo(10);
      break;
    case SB_THUMBTRACK:
      ScrollTo(GETSCROLLINFOPOS(hWnd, SB_VERT));
      break;
    case SB_THUMBPOSITION:
      ScrollTo(HIWORD(nWParam));
      break;
    default:
      return window::Answer::Pass();
  }
  return window::Answer::Number(0);
}

window::Answer TPanelC::MouseWheel(WPARAM nWParam, LPARAM) {
  if (!lVScroll) return window::Answer::Pass();
  // One step per message, whatever the size of the delta: -120 and -240 both move one position
  // down.
  ScrollTo(nScrollPos_ + (GET_WHEEL_DELTA_WPARAM(nWParam) < 0 ? 1 : -1));
  return window::Answer::Number(0);
}

// Moves the children up by a tenth of their own excess, once per call, if any child ends below the
// client height less 20. It works from current positions and leaves nScrollPos_ alone, so the next
// ScrollTo places them afresh.
void TPanelC::Down() {
  const int client = GetCliRect().nHeight();
  for (const auto& c : aControls) {
    if (!c->hWnd) continue;
    const kit::TRect r = PanelChildRect(*c);
    if (r.nBottom > client - 20) {
      for (const auto& m : aControls) {
        if (!m->hWnd) continue;
        const kit::TRect mr = PanelChildRect(*m);
        SetWindowPos(m->hWnd, nullptr, mr.nLeft, mr.nTop - (mr.nHeight() - client) / 10, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
      }
      return;
    }
  }
}

// The reverse of Down: it acts when some child starts above row 0. A child 500 high in a client of
// 300 comes down 20 rows.
void TPanelC::Up() {
  const int client = GetCliRect().nHeight();
  for (const auto& c : aControls) {
    if (!c->hWnd) continue;
    if (PanelChildRect(*c).nTop < 0) {
      for (const auto& m : aControls) {
        if (!m->hWnd) continue;
        const kit::TRect mr = PanelChildRect(*m);
        SetWindowPos(m->hWnd, nullptr, mr.nLeft, mr.nTop + (mr.nHeight() - client) / 10, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
      }
      return;
    }
  }
}

window::Answer TPanelC::HandleEvent(UINT nMsg, WPARAM w, LPARAM l) {
  // Reports the background as erased, since Paint fills the area itself and a separate erase would
  // flicker.
  if (nMsg == WM_ERASEBKGND) return window::Answer::Number(1);
  // The id is known at run time, so it cannot be a case label. Children return to the corner and
  // nScrollPos_ to 0 together, keeping the thumb in step with them.
  if (nMsg == WM_RESETPOS()) {
    for (const auto& c : aControls) {
      if (c->hWnd) SetWindowPos(c->hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    nScrollPos_ = 0;
    SetScrollPos(hWnd, SB_VERT, 0, TRUE);
    Refresh();
  } else if (nMsg == WM_MOUSELEAVE) {
    lOverClosed = lOverBtnClose = false;
    Refresh();
  }
  return TPanel::HandleEvent(nMsg, w, l);
}

window::Answer TPanelC::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (!lClosed) return TPanel::MouseMove(nRow, nCol, nKeyFlags);
  // Windows drops the request once it has sent WM_MOUSELEAVE, so it is made again on each move;
  // without it the hover colours would stay.
  window::STARTTRACKMOUSELEAVE(hWnd);
  const bool overPin = aBtn.Contains(nRow, nCol);
  // Repaints on entering the strip or crossing the pin's edge, not on each move.
  if (!lOverClosed || overPin != lOverBtnClose) {
    lOverClosed = true;
    lOverBtnClose = overPin;
    Refresh(false);
  }
  return window::Answer::Number(0);
}

window::Answer TPanelC::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (!lClosed) return TPanel::LButtonUp(nRow, nCol, nKeyFlags);
  if (aBtn.Contains(nRow, nCol)) {
    if (bLock) bLock(*this);
  } else {
    ShowInPopup();
  }
  return window::Answer::Number(0);
}

void TPanelC::SetControl(const std::shared_ptr<window::TWindow>& o) {
  if (!o || !o->hWnd) return;
  QUITARESTILO(o->hWnd, WS_BORDER);
  SetWindowPos(o->hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // With this exact caption, leading space included, oClient keeps its earlier value, so
  // ShowInPopup will not pick up the new control.
  if (cCaption != " Gestión de asientos") oClient = o;
  Refresh();
}

void TPanelC::SetBottom(const std::shared_ptr<window::TWindow>& o) {
  // Recognises the combo built by NewTab through its Cargo mark and does not take it as the bottom
  // control. The type is compared first because any_cast throws on a mismatch.
  const bool tabCombo = o && o->ClassName() == "TCOMBOBOX" && o->Cargo.has_value() &&
                        o->Cargo.type() == typeid(std::string) &&
                        std::any_cast<std::string>(o->Cargo) == "tab";
  if (!tabCombo) oBottom = o;
}

std::shared_ptr<window::TWindow> TPanelC::NewTab(const std::vector<std::string>& aItems,
                                                 std::function<void(const std::string&)> bChange,
                                                 int nItem) {
  menus::TBar* bar = Controls<menus::TBar>().First();
  window::TWindow* owner = bar ? static_cast<window::TWindow*>(bar) : this;
  controls::ComboArgs args;
  args.nRow = 5;
  // Leaves 10 pixels free on the right: in a panel 250 wide the combo covers columns 80 to 240.
  args.nCol = nWidth() - 170;
  args.nWidth = 160;
  args.nHeight = 300;
  args.aItems = aItems;
  args.oWnd = owner;
  args.nClrFore = 0;
  args.nClrBack = 0xFFFFFF;
  args.lPixel = true;
  if (bChange) {
    args.bChange = [bChange](controls::TComboBox&, const xb::Value& value) {
      // A value that is not text reaches the callback as an empty string.
      bChange(value.IsText() ? value.AsText() : std::string());
    };
  }
  auto combo = controls::TComboBox::New(args);
  if (!combo) return nullptr;
  combo->Cargo = std::string("tab");
  combo->Select(nItem);
  if (bar) {
    // The bar holds the combo in oCombo before it leaves aControls, so code that walks the bar's
    // controls does not meet it there.
    bar->oCombo = combo;
    auto& list = bar->aControls;
    list.erase(std::remove(list.begin(), list.end(), combo), list.end());
  }
  return combo;
}

void TPanelC::Disable() {
  // Walks the direct child windows, passing over those without a window object. The panel itself
  // is not disabled.
  for (HWND child = GetWindow(hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (const auto w = window::OWNDFROMHWND(child)) {
      w->Disable();
      w->Refresh();
    }
  }
}

void TPanelC::Enable() {
  for (HWND child = GetWindow(hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (const auto w = window::OWNDFROMHWND(child)) {
      w->Enable();
      w->Refresh();
    }
  }
}

void TPanelC::Plegar() {
  lClosed = true;
  Refresh();
}

void TPanelC::DesPlegar() {
  // Changed before bLock runs, so the callback already sees the panel as open. Plegar does not
  // call bLock.
  lClosed = false;
  if (bLock) bLock(*this);
  Refresh();
}

void TPanelC::ShowInPopup() {
  // A popup still open is docked first, so two popups never share the same title and client
  // windows.
  if (oTool) Dockear();
  const auto title = oTop.lock();
  const auto client = oClient.lock();
  if (!title || !client) return;
  RECT r{};
  GetWindowRect(hWnd, &r);
  const int height = title->nHeight() + client->nHeight();
  // The popup's callbacks hold the panel weakly: a strong reference would form a cycle through
  // oTool and keep both alive.
  std::weak_ptr<window::TWindow> self = shared_from_this();
  auto dock = [self] {
    if (const auto panel = std::dynamic_pointer_cast<TPanelC>(self.lock())) panel->Dockear();
  };
  menus::PopupWindowArgs args;
  args.nTop = r.top;
  args.nLeft = r.left + SplitterRightEdge();
  args.nWidth = kLeftPanelWidth;
  args.nHeight = height;
  args.oOwner = window::WNDMAIN().get();
  args.bLostFocus = dock;
  args.bKeyDown = [dock](int) { dock(); };
  oTool = menus::NewPopupWindow("TWINDOWEX2", args);
  if (!oTool || !oTool->hWnd) {
    oTool.reset();
    return;
  }
  QUITARESTILO(oTool->hWnd, WS_CAPTION | WS_THICKFRAME);
  // The windows are moved, not copied. With heights 30 and 400 the popup is 430 high and the
  // client starts at row 30.
  SetParent(title->hWnd, oTool->hWnd);
  SetParent(client->hWnd, oTool->hWnd);
  MoveWindow(title->hWnd, 0, 0, kLeftPanelWidth, title->nHeight(), TRUE);
  MoveWindow(client->hWnd, 0, title->nHeight(), kLeftPanelWidth, client->nHeight(), TRUE);
  ShowWindow(title->hWnd, SW_SHOW);
  ShowWindow(client->hWnd, SW_SHOW);
  if (bFloating) bFloating(true);
  SetWindowPos(oTool->hWnd, HWND_TOPMOST, args.nLeft, args.nTop, args.nWidth, height,
               SWP_SHOWWINDOW);
  ::SetFocus(oTool->hWnd);
}

void TPanelC::Dockear() {
  if (!oTool) return;
  // oTool is emptied before anything else because closing the popup can make it lose focus and
  // call Dockear again; that nested call then returns at once. The local reference keeps the
  // object alive to the end.
  const std::shared_ptr<window::TWindow> tool = std::move(oTool);
  oTool.reset();
  for (const auto& w : {oTop.lock(), oClient.lock()}) {
    if (w && w->hWnd) {
      // Must come before DestroyWindow, which destroys child windows along with their parent.
      SetParent(w->hWnd, hWnd);
      ShowWindow(w->hWnd, SW_HIDE);
    }
  }
  lClosed = true;
  if (bFloating) bFloating(false);
  controls::SACARDEMAIN(tool.get());
  if (tool->hWnd) DestroyWindow(tool->hWnd);
  // Runs last, when the popup is gone and the panel is folded again.
  if (bDocked) bDocked();
}

}  // namespace desktop

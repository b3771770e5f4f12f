// TWindow's looks: the dark look, the menu bar colour, tooltips, owner draw, child colours,
// default painting and erasing, simple drawing and printing a window.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/message_loop.h"
#include "kit/messages.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/screen_metrics.h"
#include "kit/timers.h"
#include "window/colour_maths.h"
#include "window/drawing.h"
#include "window/links.h"
#include "window/menu_bar.h"
#include "window/twindow.h"
#include "window/window_dc.h"
#include "window/window_table.h"

namespace window {
namespace {

// Switches the program between its two looks, runs the tooltips, and paints, colours and prints
// windows and their controls. The look and the tooltip state live in function statics, so all
// windows share them. Mouse moves lead through CheckToolTip, which waits on a timer or goes
// straight to ShowToolTip, while leaving the client area resets that state. Owner draw requests go
// to a menu or to the control with the given id. The simple drawing methods borrow the window's
// counted device context for the length of one call.
struct LookState {
  bool dark = false;
  bool direct = false;
};

LookState& Looks() {
  static LookState state;
  return state;
}

// The lines of a plain tooltip: split at line ends and at 252 characters, trailing blanks
// trimmed.
std::vector<std::string> TooltipLines(const std::string& text) {
  constexpr size_t kLineWidth = 252;
  std::vector<std::string> lines;
  size_t start = 0;
  // The test includes the end position, so empty text still gives one empty line, and text ending
  // in a line break gives a last empty one.
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // A line of 600 characters gives pieces of 252, 252 and 96. The test for i == 0 lets an empty
    // line through once, so blank lines keep their place.
    for (size_t i = 0; i < line.size() || i == 0; i += kLineWidth) {
      std::string piece = line.substr(std::min(i, line.size()), kLineWidth);
      // For a piece of nothing but blanks the search returns npos, and npos + 1 wraps to 0, so the
      // whole piece is erased.
      piece.erase(piece.find_last_not_of(' ') + 1);
      lines.push_back(piece);
      if (line.empty()) break;
    }
    if (end == text.size()) break;
    // A CR LF pair counts as one line end, so \"a\\r\\n\\r\\nb\" gives three lines with an empty
    // one in the middle.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::shared_ptr<TWindow>& PlainTooltip() {
  static std::shared_ptr<TWindow> tip;
  return tip;
}

// The object is held until DestroyWindow returns, because that call sends the window its last
// messages before it comes back.
void EndPlainTooltip() {
  if (auto& tip = PlainTooltip(); tip) {
    if (tip->hWnd) DestroyWindow(tip->hWnd);
    tip.reset();
  }
}

// One set of fields serves all windows, since the mouse is over one window at a time. hLast tells
// a new window from further movement on the same one, and lMode skips the delay for neighbouring
// windows.
struct TooltipState {
  HWND hLast = nullptr;        // the window the mouse was last seen on
  HWND hParent = nullptr;      // the parent of the window that last asked for a tooltip
  HWND hTooltip = nullptr;     // the tooltip window
  bool lMode = false;          // a tooltip has shown: the next one shows at once
  HWND hTimerOwner = nullptr;  // the delay timer
  UINT_PTR nTimer = 0;
};

TooltipState& Tips() {
  static TooltipState state;
  return state;
}

// The owner is kept beside the id because both are needed to stop the timer; id 0 means that none
// is running.
void EndTooltipTimer() {
  TooltipState& t = Tips();
  if (t.nTimer) kit::StopTimer(t.hTimerOwner, t.nTimer);
  t.nTimer = 0;
  t.hTimerOwner = nullptr;
}

// lMode is left alone here, so the next window can still show its tooltip without the delay.
void EndTooltipWindow() {
  if (Tips().hTooltip) Linked<TooltipLink>().End();
  Tips().hTooltip = nullptr;
}

constexpr COLORREF kDarkPane = 0x353535;
constexpr COLORREF kProductBase = 0x698400;
constexpr int kDarkMenuBarHeight = 32;
constexpr int kMenuBarHeightItem = 99999;

// The main window fits its bars and panels again.
void ResizeMain() {
  const auto main = WNDMAIN();
  if (!main || !main->hWnd) return;
  const kit::TRect client = main->GetCliRect();
  // The window itself keeps its size, so no size message would come; the layout is run directly
  // with the present client size.
  main->ReSize(SIZE_RESTORED, client.nWidth(), client.nHeight());
}

// The comparison ignores case. The buffer starts zeroed, so a failed call leaves an empty name,
// which matches neither class asked for.
bool IsClass(HWND hWnd, const char* name) {
  char cls[64]{};
  GetClassNameA(hWnd, cls, sizeof cls);
  return lstrcmpiA(cls, name) == 0;
}

}  // namespace

void EndToolTip() { EndTooltipWindow(); }

// Does nothing unless the shared state refers to hWnd or a window inside it, so the tooltips of
// other windows stay. Call it while the children still exist, because IsChild cannot recognise
// them afterwards.
void EndToolTipsOf(HWND hWnd) {
  TooltipState& t = Tips();
  const auto within = [hWnd](HWND h) { return h != nullptr && (h == hWnd || IsChild(hWnd, h)); };
  if (!within(t.hTimerOwner) && !within(t.hLast) && !within(t.hParent)) return;
  EndTooltipWindow();
  EndTooltipTimer();
  t.hLast = nullptr;
  t.hParent = nullptr;
  t.lMode = false;
}

HWND GETTOOLTIP() { return Tips().hTooltip; }

bool ISMENUITEM(const DRAWITEMSTRUCT* pDrawItem) {
  return pDrawItem && GETDRAWISR(pDrawItem).nCtlType == ODT_MENU;
}

bool LBLACKLOOK() { return Looks().dark; }

// Reads the mode when called without a value; with one, sets it first and returns the new setting.
bool LDIRECTMODE(std::optional<bool> lOn) {
  if (lOn) Looks().direct = *lOn;
  return Looks().direct;
}

// Look 2 is the dark one and any other number selects the product look. During activation the look
// is left alone, but the extended information is still hidden.
int _SETLOOK(int nLook) {
  if (!IsActivating()) {
    if (const auto main = WNDMAIN()) main->SetBlackLook(nLook == 2);
  }
  Linked<DesktopLink>().HideExtendedInfo();
  return 0;
}

// Returns nothing when the look is already the wanted one and lForce is off, otherwise the look
// now set. The flag changes before menus, bars and panels are touched, so code that asks
// LBLACKLOOK during those steps gets the new look.
std::optional<bool> TWindow::SetBlackLook(bool lOn, bool lForce) {
  if (lOn == Looks().dark && !lForce) return std::nullopt;
  DesktopLink& desktop = Linked<DesktopLink>();
  if (lFullScreen) desktop.LeaveFullScreen(*this);
  Looks().dark = lOn;
  if (oMenu) RESETMENUMETRICS(oMenu->hMenu());
  if (lOn) {
    desktop.ActivateDarkScheme(kDarkPane);
    if (oMenu) {
      oMenu->SetHeightMenuBar(kDarkMenuBarHeight);
      oMenu->SetColors(0xFFFFFF, kDarkPane);
    }
    SetMenuBarInfo(kDarkPane);
    // The main window's favourites bar stands in for the button bar, with its buttons' actions.
    const auto main = WNDMAIN();
    std::shared_ptr<ButtonBar> favourites = main ? main->oFavorBar : nullptr;
    // The last comparison matters for a forced repeat: oBar is then already the favourites bar,
    // and storing it in oBarSec would lose the button bar that has to come back later.
    if (oBar && favourites && oBar != favourites) {
      oBar->Hide();
      oBarSec = oBar;
      oBar = favourites;
      oBar->TakeButtonsFrom(*oBarSec);
      oBar->GetCoors();
      oBar->Show();
    }
    desktop.SetSidePanelsVisible(false);
    // Runs after the bars and side panels have changed, so that the layout is worked out from
    // their new state.
    ResizeMain();
  } else {
    desktop.ActivateProductScheme(kProductBase);
    desktop.EndWindowPicker();
    if (oMenu) {
      oMenu->DelMenuItem(kMenuBarHeightItem);
      oMenu->SetColors(0x000000, 0xFFFFFF);
    }
    SetMenuBarInfo(0xFFFFFF);
    // A filled oBarSec means that the bars were exchanged. Moving it back also empties it, ready
    // for the next switch to dark.
    if (oBarSec) {
      if (oBar) oBar->Hide();
      oBar = std::move(oBarSec);
      oBar->Show();
    }
    desktop.SetSidePanelsVisible(true);
    ResizeMain();
  }
  if (hWnd) DrawMenuBar(hWnd);
  Linked<DarkLookStore>().Remember(lOn);
  return lOn;
}

// Without a height only the colour changes. The bar is not redrawn here; SetBlackLook does that
// once at its end with DrawMenuBar.
void TWindow::SetMenuBarInfo(COLORREF nColor, std::optional<int> nHeight) {
  if (!oMenu || !hWnd) return;
  SETCOLORMENUBAR(hWnd, oMenu->hMenu(), nColor);
  if (nHeight) oMenu->SetHeightMenuBar(*nHeight);
}

void TWindow::SetMenuBar(std::shared_ptr<WindowMenu> oNewMenu) {
  oMenu = std::move(oNewMenu);
  if (!oMenu || !hWnd) return;
  ::SetMenu(hWnd, oMenu->hMenu());
  // The shortcut keys are replaced together with the menu, so they belong to the commands it now
  // offers.
  kit::SetAccelerators(hWnd, oMenu->hAccelerators());
  DrawMenuBar(hWnd);
}

// ---- Tooltips ----

Answer TWindow::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (oCursor) {
    oCursor->Set();
  } else {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
  SetMsg(cMsg);  // a window without a message puts the bar's own text back
  CheckToolTip();
  if (OnMouseMove) OnMouseMove(*this, nRow, nCol, nKeyFlags);
  // OnMouseMove is only notified; the answer comes from bMMoved, or is 0 without one.
  return bMMoved ? bMMoved(nRow, nCol, nKeyFlags) : Answer::Number(0);
}

void TWindow::CheckToolTip() {
  TooltipState& t = Tips();
  if (!cToolTip) {
    // Crossing the parent of the last window that asked, such as the gap between two buttons,
    // keeps lMode, so the next button shows its tooltip at once. Any other window without a
    // tooltip brings the delay back.
    if (hWnd != t.hParent && hWnd != t.hTooltip) t.lMode = false;
    t.hLast = hWnd;
    EndTooltipWindow();
    EndTooltipTimer();
    return;
  }
  // Further moves over the same window stop here; otherwise each one would restart the delay and
  // close a tooltip already showing.
  if (t.hLast == hWnd) return;
  t.hParent = GetParent(hWnd);
  t.hLast = hWnd;
  EndTooltipWindow();
  EndTooltipTimer();
  if (t.lMode) {
    ShowToolTip();
    return;
  }
  const HWND active = GetActiveWindow();
  // The timer holds only a weak reference, so a window that goes during the delay is neither kept
  // alive nor used afterwards.
  const std::weak_ptr<TWindow> self = weak_from_this();
  t.hTimerOwner = active ? active : hWnd;
  // Ending the timer inside its own callback makes it fire once. If another window has become
  // active during the wait, no tooltip appears.
  t.nTimer = kit::StartTimer(t.hTimerOwner, nToolTip, [self, active] {
    const auto oWnd = self.lock();
    EndTooltipTimer();
    if (oWnd && GetActiveWindow() == active) oWnd->ShowToolTip();
  });
}

void TWindow::ShowToolTip(std::optional<int> nRow, std::optional<int> nCol,
                          std::optional<std::string> cText) {
  TooltipState& t = Tips();
  // A tooltip whose window went with its owner is ended here, not taken as still showing.
  if (t.hTooltip && !IsWindow(t.hTooltip)) EndTooltipWindow();
  if (t.hTooltip) return;
  // A text passed in wins over cToolTip, which is called only at this point and so can give a text
  // that fits the moment.
  const std::string text = cText ? *cText : (cToolTip ? cToolTip() : std::string());
  if (text.empty()) return;
  TooltipContent content;
  content.cHeader = text;
  content.cBody = cToolTipEx;
  // The window's own foot text comes first; failing that, its message is used, but only if it
  // mentions \"Alt\".
  content.cFoot = !cFoot.empty()                          ? cFoot
                  : cMsg.find("Alt") != std::string::npos ? cMsg
                                                          : std::string();
  // Without extended text there is nothing to head, so the text moves from the header into the
  // body.
  if (cToolTipEx.empty()) {
    content.cHeader.clear();
    content.cBody = text;
  }
  content.cBmpLeft = cBmpLeft;
  content.cBmpFoot = cBmpFoot;
  if (!hWnd) return;
  const HWND tooltip = Linked<TooltipLink>().Create(*this, content);
  if (!tooltip) return;
  // Runs before the window is measured, so a size changed by the callback counts in the placing
  // below.
  if (bToolTip) bToolTip(*this, tooltip);
  // Placed below the point, kept 20 pixels inside the right edge of the screen.
  POINT at{nCol.value_or(7), nRow.value_or(nHeight() + 7)};
  ClientToScreen(hWnd, &at);
  const kit::TRect size = kit::WindowRect(tooltip);
  const int screenWidth = kit::SystemMetric(SM_CXSCREEN);
  // On a screen 1920 wide, a tooltip 200 wide at 1850 would end at 2050, so it moves to 1700.
  if (at.x + size.nWidth() > screenWidth) at.x = screenWidth - size.nWidth() - 20;
  MoveWindow(tooltip, at.x, at.y, size.nWidth(), size.nHeight(), FALSE);
  if (hWnd) ShowWindow(tooltip, SW_SHOWNA);
  // Recorded only once the tooltip is up: the early returns above for empty text or a failed
  // creation do not switch lMode on.
  t.hTooltip = tooltip;
  t.lMode = true;
}

// Shows the text in a small TWindow of its own, apart from the shared tooltip state. Only one
// exists at a time: while it is up, further calls do nothing, even with another text.
// DestroyToolTip ends it.
void TWindow::ShowToolTip2(std::optional<int> nRow, std::optional<int> nCol,
                           std::optional<std::string> cText) {
  const std::string text = cText ? *cText : (cToolTip ? cToolTip() : std::string());
  // A plain tooltip whose window went with its owner no longer counts as shown.
  if (PlainTooltip() && !PlainTooltip()->hWnd) PlainTooltip().reset();
  if (text.empty() || !hWnd || PlainTooltip()) return;
  const std::vector<std::string> lines = TooltipLines(text);
  const auto font = kit::TFont::New({.cFaceName = "System", .nHeight = -8});
  const int windowFontHeight = oFont ? std::abs(oFont->nHeight()) : nChrHeight;
  // Lines are at least 14 pixels apart: a font height of 12 gives 14, one of 20 gives 18.
  const int lineHeight = std::max(windowFontHeight - 2, 14);

  int widest = 0;
  for (const std::string& line : lines) {
    widest = std::max(widest, static_cast<int>(kit::TextExtent(nullptr, font->hFont(), line).cx));
  }

  const int width = widest + 7;
  const int height = static_cast<int>(lines.size()) * lineHeight + 3;
  POINT at{nCol.value_or(7), nRow.value_or(nHeight() + 7)};
  ClientToScreen(hWnd, &at);
  const int screenWidth = kit::SystemMetric(SM_CXSCREEN);
  if (at.x + width > screenWidth - 3) at.x = screenWidth - 3 - width;

  auto tip = std::make_shared<TWindow>();
  WindowArgs args;
  args.lPixel = true;
  args.nTop = at.y;
  args.nLeft = at.x;
  // Both edges count in these coordinates, hence the -1: top 100 and height 45 end at 144.
  args.nBottom = at.y + height - 1;
  args.nRight = at.x + width - 1;
  args.nStyle = WS_POPUP | WS_BORDER;
  args.nClrFore = 0x000000;
  args.nClrBack = 0xE1FFFF;
  // Saved and put back around Init, so that windows created later do not take the tooltip as their
  // default owner.
  TWindow* const defaultWindow = GETWNDDEFAULT();
  tip->Init(args);
  SETWNDDEFAULT(defaultWindow);  // a tooltip is nobody's default owner
  // For a popup this sets the owner, not a parent: the tooltip stays above that window and is
  // destroyed with it.
  SetWindowLongPtrA(tip->hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hWnd));
  tip->SetFont(font);
  // The lines and the font are captured by value because painting happens after this method has
  // returned.
  tip->bPainted = [lines, lineHeight, font](HDC dc, PAINTSTRUCT*, TWindow*) {
    const kit::SelectedObject selected(dc, font->hFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x000000);
    for (size_t i = 1; i <= lines.size(); ++i) {
      const int row = static_cast<int>(i) * lineHeight - (lineHeight - 1);
      TextOutA(dc, 2, row, lines[i - 1].data(), static_cast<int>(lines[i - 1].size()));
    }
  };
  ShowWindow(tip->hWnd, SW_SHOWNA);
  PlainTooltip() = tip;
}

// Forgetting the last window lets the next mouse move over the same one ask for its tooltip again.
// lMode stays as it was.
void TWindow::DestroyToolTip() {
  EndPlainTooltip();
  EndTooltipWindow();
  Tips().hLast = nullptr;
  Tips().hParent = nullptr;
}

// The mouse is on the frame, outside the client area, so the whole state is reset and the next
// tooltip waits for its delay again.
Answer TWindow::NcMouseMove(int, int, int) {
  TooltipState& t = Tips();
  t.hLast = nullptr;
  t.hParent = nullptr;
  t.lMode = false;
  EndTooltipWindow();
  EndTooltipTimer();
  return Answer::Pass();
}

// ---- Owner draw ----

Answer TWindow::DrawItem(int nIdCtl, DRAWITEMSTRUCT* pDrawItem) {
  // Windows sends id 0 for menu items; other ids name a control.
  if (nIdCtl == 0) {
    // The open popup (else the system menu) first. A popup that does not know the item is no
    // longer open: it is let go, so that commands reach the window's menu again.
    if (WindowMenu* const first = oPopup ? oPopup.get() : oSysMenu.get()) {
      const Answer answer = first->DrawItem(pDrawItem);
      if (!answer.IsPass()) return answer;
      if (first == oPopup.get()) oPopup.reset();
    }
    return oMenu ? oMenu->DrawItem(pDrawItem) : Answer::Pass();
  }
  if (const auto ctrl = ControlById(nIdCtl); ctrl && ctrl->hWnd) {
    // The control gets the request as a message of its own and its result is passed back, so each
    // control draws its own items.
    return Answer::Number(SendMessageA(ctrl->hWnd, kit::KM_DRAWITEM, static_cast<WPARAM>(nIdCtl),
                                       reinterpret_cast<LPARAM>(pDrawItem)));
  }
  return Answer::Pass();
}

Answer TWindow::MeasureItem(int nIdCtl, MEASUREITEMSTRUCT* pMeasureItem) {
  if (nIdCtl == 0) {
    // Unlike DrawItem, this also asks the system menu when the popup does not know the item.
    for (WindowMenu* menu : {oPopup.get(), oSysMenu.get()}) {
      if (menu && !menu->MeasureItem(pMeasureItem).IsPass()) return Answer::Logical(false);
    }
    // Neither the popup nor the system menu knows the item: the popup is no longer open.
    oPopup.reset();
    if (oMenu && !oMenu->MeasureItem(pMeasureItem).IsPass()) return Answer::Logical(false);
    return Answer::Pass();
  }
  // No window handle is required here, because Windows can ask for measurements while the control
  // is still being created.
  if (const auto ctrl = ControlById(nIdCtl)) return ctrl->FillMeasure(pMeasureItem);
  return Answer::Pass();
}

// ---- Colours, painting, erasing ----

Answer TWindow::CtlColor(HWND hWndCtl, HDC hDCCtl) {
  // The control whose handle matches in its low 16 bits.
  std::shared_ptr<TWindow> ctrl;
  // The first match wins; 0x00120A4C and 0x00050A4C count as the same handle.
  for (const auto& c : aControls) {
    if (c && (reinterpret_cast<uintptr_t>(c->hWnd) & 0xFFFF) ==
                 (reinterpret_cast<uintptr_t>(hWndCtl) & 0xFFFF)) {
      ctrl = c;
      break;
    }
  }
  // Labels and buttons let the background show through, so they get this window's brush even when
  // the control is known and has one of its own. Only the colours come from the control.
  if (IsClass(hWndCtl, "STATIC") || IsClass(hWndCtl, "BUTTON")) {
    SetBkMode(hDCCtl, TRANSPARENT);
    SetBkColor(hDCCtl, ctrl ? ctrl->nClrPane : nClrPane);
    SetTextColor(hDCCtl, ctrl ? ctrl->nClrText : nClrText);
    return Answer::Number(reinterpret_cast<intptr_t>(BrushHandle()));
  }
  if (ctrl) {
    SetBkMode(hDCCtl, OPAQUE);
    SetBkColor(hDCCtl, ctrl->nClrPane);
    SetTextColor(hDCCtl, ctrl->nClrText);
    return Answer::Number(reinterpret_cast<intptr_t>(ctrl->BrushHandle()));
  }
  return Answer::Number(0);
}

// Draws into cPS, so the paint structure must be filled before the call. OnPaint runs first, and
// bPainted then decides the answer.
Answer TWindow::Paint() {
  if (IsIconic(hWnd)) {
    const UINT erase = ClassName() == "TMDICHILD" ? WM_ERASEBKGND : WM_ICONERASEBKGND;
    SendMessageA(hWnd, erase, reinterpret_cast<WPARAM>(cPS.hdc), 0);
    DrawIcon(cPS.hdc, 0, 0, oIcon ? oIcon->hIcon() : LoadIcon(nullptr, IDI_APPLICATION));
    return Answer::Pass();
  }
  if (OnPaint) OnPaint(*this);
  return bPainted ? bPainted(cPS.hdc, &cPS, this) : Answer::Pass();
}

Answer TWindow::EraseBkGnd(HDC hDCErase) {
  if (IsIconic(hWnd)) {
    // A minimized window is erased with its owner's brush, so the icon stands on the owner's
    // background. Answer 0 reports that nothing was erased.
    if (!oWnd || !oWnd->BrushHandle()) return Answer::Number(0);
    const RECT r = GetCliRect().ToRECT();
    FillRect(hDCErase, &r, oWnd->BrushHandle());
    return Answer::Number(1);
  }
  if (HBRUSH brush = BrushHandle()) {
    const RECT r = GetCliRect().ToRECT();
    FillRect(hDCErase, &r, brush);
    return Answer::Number(1);
  }
  return Answer::Pass();
}

void TWindow::Say(int nRow, int nCol, const std::string& cText, const SayArgs& a) {
  COLORREF fore = a.nClrFore.value_or(nClrText);
  COLORREF back = a.nClrBack.value_or(nClrPane);
  // A readable colour pair overrides both single colours.
  if (const auto pair = ColourPairFromText(a.cClrPair)) {
    fore = pair->nFore;
    back = pair->nBack;
  }
  const std::shared_ptr<kit::TFont> font = a.oFont ? a.oFont : oFont;
  // Rows and columns count characters unless lPixel is set: with characters 8 wide and 16 high,
  // row 2 and column 5 become x 40 and y 32.
  const int x = a.lPixel ? nCol : nCol * nChrWidth;
  const int y = a.lPixel ? nRow : nRow * nChrHeight;
  const CountedDC counted(*this);
  const HDC dc = counted.hdc();
  const kit::SelectedObject selectedFont(dc, font ? font->hFont() : nullptr);
  // The context may be shared with an outer user through the counter, so each setting changed here
  // is put back after the text is out.
  const COLORREF previousFore = SetTextColor(dc, fore);
  const COLORREF previousBack = SetBkColor(dc, back);
  const int previousMode = SetBkMode(dc, a.lTransparent ? TRANSPARENT : OPAQUE);
  const UINT previousAlign = a.nAlign ? SetTextAlign(dc, *a.nAlign) : 0;
  TextOutA(dc, x, y, cText.data(), static_cast<int>(cText.size()));
  if (a.nAlign) SetTextAlign(dc, previousAlign);
  SetBkMode(dc, previousMode);
  SetBkColor(dc, previousBack);
  SetTextColor(dc, previousFore);
}

void TWindow::SayBitmap(int nRow, int nCol, HBITMAP hBitmap, int nWidth2, int nHeight2) {
  const CountedDC dc(*this);
  PALBMPDRAW(dc.hdc(), nRow, nCol, hBitmap, nullptr, nWidth2, nHeight2, nClrPane);
}

void TWindow::SayBitmap(int nRow, int nCol, const std::string& cBitmap, int nWidth2, int nHeight2) {
  const kit::OwnedBitmap bitmap(LoadBitmapByName(cBitmap));
  if (!bitmap) return;
  SayBitmap(nRow, nCol, bitmap, nWidth2, nHeight2);
}

void TWindow::SayRect(int nRow, int nCol, int nWidth2, COLORREF nClrFore, COLORREF nClrBack,
                      const std::string& cText) {
  const CountedDC dc(*this);
  WSAYRECT(dc.hdc(), nRow, nCol, nWidth2, cText, nClrFore, nClrBack,
           oFont ? oFont->hFont() : nullptr);
}

int TWindow::GetWidth(const std::string& cText, std::shared_ptr<kit::TFont> oOtherFont) {
  // Falling back on GetFont can give the window a font and refreshes its character sizes as a side
  // effect.
  const std::shared_ptr<kit::TFont> font = oOtherFont ? oOtherFont : GetFont();
  return kit::TextExtent(hWnd, font ? font->hFont() : nullptr, cText).cx;
}

void TWindow::Line(int nTop2, int nLeft2, int nBottom2, int nRight2) {
  const CountedDC dc(*this);
  MoveToEx(dc.hdc(), nLeft2, nTop2, nullptr);
  // LineTo leaves out the end point: a line from column 0 to 10 paints pixels 0 to 9.
  LineTo(dc.hdc(), nRight2, nBottom2);
}

void TWindow::Box(int nTop2, int nLeft2, int nBottom2, int nRight2) {
  const CountedDC dc(*this);
  BOXEX(dc.hdc(), {nTop2, nLeft2, nBottom2, nRight2});
}

// The given point is the top left corner of the enclosing square, not the centre: row 10, column
// 20 and size 30 span columns 20 to 50 and rows 10 to 40.
void TWindow::Circle(int nRow, int nCol, int nSize) {
  const CountedDC dc(*this);
  Ellipse(dc.hdc(), nCol, nRow, nCol + nSize, nRow + nSize);
}

void TWindow::SetPixel(int nX, int nY, COLORREF nColor) {
  const CountedDC dc(*this);
  ::SetPixel(dc.hdc(), nX, nY, nColor);
}

// In border mode nColor is both the fill and the colour at which filling stops.
void TWindow::FloodFill(int nRow, int nCol, COLORREF nColor, UINT nMode) {
  const CountedDC counted(*this);
  const HDC dc = counted.hdc();
  const kit::OwnedBrush brush(CreateSolidBrush(nColor));
  const kit::SelectedObject selected(dc, brush);
  // The surface mode fills the area of the colour found at the point.
  ExtFloodFill(dc, nCol, nRow, nMode == FLOODFILLSURFACE ? GetPixel(dc, nCol, nRow) : nColor,
               nMode);
}

// ---- Printing ----

void TWindow::Print(HDC hPrinter, int nRow, int nCol, int nScale) {
  if (bPrint) {
    bPrint(*this);
    return;
  }
  PrintLink& printer = Linked<PrintLink>();
  // A printer context passed in belongs to the caller, who also ends the job; only a job begun
  // here is ended here.
  const bool ownJob = hPrinter == nullptr;
  if (ownJob) hPrinter = printer.Begin(GetText(), false);
  if (!hPrinter) return;
  if (ownJob) kit::SYSREFRESH();
  // The window's image scaled onto the printer: each screen pixel nScale printer pixels.
  const kit::TRect r = GetRect();
  {
    const kit::WindowDC screen(hWnd, kit::WindowDC::Area::Whole);
    // With nScale 4, a window of 800 by 600 covers 3200 by 2400 printer pixels.
    StretchBlt(hPrinter, nCol, nRow, r.nWidth() * nScale, r.nHeight() * nScale, screen.hdc(), 0, 0,
               r.nWidth(), r.nHeight(), SRCCOPY);
  }
  if (ownJob) printer.End();
}

void TWindow::HardCopy(int nScale, bool lUser) {
  PrintLink& printer = Linked<PrintLink>();
  HDC hPrinter = printer.Begin(cCaption, lUser);
  if (!hPrinter) return;
  // Print copies pixels from the screen, so the window and its children are repainted at once,
  // before the copy is taken.
  RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  kit::SYSREFRESH();
  Print(hPrinter, 0, 0, nScale);
  printer.End();
}

}  // namespace window

/*
 * Runs a side panel that is either open, listing its buttons as wrapped text, or contracted to a
 * strip that shows a turned title and offers the buttons in a popup window. Adjust measures the
 * buttons and gives each a rectangle, on which hit-testing and painting depend. Panel and popup
 * share the same buttons and rectangles, so lInPopup is raised around Adjust to choose the popup's
 * layout. A change to the buttons, the width or nFirst has to be followed by Adjust and then a
 * repaint. Clicks on either surface meet in ClickAt.
 */
#include "menus/trpanel.h"

#include <algorithm>

#include "controls/off_screen.h"
#include "controls/tcolors.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/screen_metrics.h"
#include "kit/sound.h"
#include "kit/visual_styles.h"
#include "menus/bar_desktop.h"
#include "menus/popup_window.h"
#include "menus/tbar.h"
#include "painted_class.h"
#include "stock/child_placement.h"
#include "window/drawing.h"
#include "window/lay_out_again.h"
#include "window/themes.h"

namespace menus {

namespace {

// The panel's font as a new font: bold, and 15 or 17 pixels high, or turned 90 degrees.
kit::OwnedFont RPanelFont(HFONT hBase, bool lBold, int nHeight = 0, int nEscapement = 0) {
  LOGFONTA lf{};
  GetObjectA(hBase ? static_cast<HGDIOBJ>(hBase) : GetStockObject(DEFAULT_GUI_FONT), sizeof lf,
             &lf);
  if (lBold) lf.lfWeight = FW_BOLD;
  // A negative height asks Windows for the character height in pixels; 0 keeps the height of the
  // base font.
  if (nHeight) lf.lfHeight = -nHeight;
  // Both angles are in tenths of a degree, so 900 stands the text upright. They are kept equal
  // because GDI's default graphics mode expects that.
  lf.lfEscapement = lf.lfOrientation = nEscapement;
  return kit::OwnedFont(CreateFontIndirectA(&lf));
}

// The height of the text wrapped in the rectangle's width.
int RPanelWrappedHeight(HDC hDC, HFONT hFont, const std::string& cText, RECT rect) {
  const kit::SelectedObject font(hDC, hFont);
  // DT_CALCRECT draws nothing and only moves the bottom of rect, which is a copy. The other flags
  // match those used in Paint; otherwise the lines could break differently from what was measured.
  DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &rect,
            DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  return rect.bottom - rect.top;
}

// The installed colour scheme, else one by product for the panel.
std::shared_ptr<controls::TColors> RPanelScheme(HWND hWnd) {
  const auto installed = controls::OCOLOR();
  return installed ? installed : controls::TColors::New(hWnd);
}

}  // namespace

// ---- The side-panel buttons ----

std::shared_ptr<TBtnBmpRPanel> TBtnBmpRPanel::New(TBar& oBar, const BtnBarArgs& a) {
  window::TWindow* owner = oBar.oWnd;
  if (!owner) return nullptr;
  // The owner's right-hand panel is shared by all its buttons. If there is none, or it is of
  // another type, the cast gives null and the first button creates the panel.
  auto panel = std::dynamic_pointer_cast<TRPanel>(owner->oRight.lock());
  if (!panel) {
    panel = TRPanel::New({.oWnd = owner});
    if (!panel || !panel->hWnd) return nullptr;
    panel->SetAlign(window::kAlignRight);
    panel->lClosed = false;
    // Only a newly made panel is opened or contracted by screen width; later buttons leave its
    // state alone.
    if (kit::SystemMetric(SM_CXSCREEN) > kRPanelScreenThreshold) {
      panel->Expand();
    } else {
      panel->Contract();
    }
  }
  auto o = std::make_shared<TBtnBmpRPanel>();
  o->oBar = &oBar;
  o->nID = ++nInitID;
  o->cPrompt = a.cPrompt;
  o->cResName1 = a.cResName1;
  o->cResName2 = a.cResName2;
  o->cResName3 = a.cResName3;
  o->cBmpFile1 = a.cBmpFile1;
  o->cBmpFile2 = a.cBmpFile2;
  o->cBmpFile3 = a.cBmpFile3;
  o->cMsg = a.cMsg;
  o->bAction = a.bAction;
  o->lGroup = a.lGroup;
  o->lAdjust = a.lAdjust;
  o->bWhen = a.bWhen;
  o->cToolTip = a.cToolTip;
  o->lPressed = a.lPressed;
  o->oPopup = a.oPopup;
  o->cComentario = a.cComentario;
  // A plain pointer is enough here, since the panel owns the button through aItems and End clears
  // it.
  o->oWnd = panel.get();
  // bAction is called with a TBtnBmp, so the button keeps one to pass along, carrying its tip and
  // message.
  o->oProxy = std::make_shared<TBtnBmp>();
  o->oProxy->cToolTipText = a.cToolTip;
  o->oProxy->cMsg = a.cMsg;
  panel->aItems.push_back(o);
  panel->Adjust();
  panel->Refresh(false);
  return o;
}

// The returned closure shares ownership, so the button outlives its removal from the panel for as
// long as the closure exists. It doesn't consult bWhen, as ClickButton does.
std::function<void()> TBtnBmpRPanel::Action() const {
  if (!bAction) return {};
  const auto self = std::const_pointer_cast<TBtnBmpRPanel>(shared_from_this());
  return [self] { self->bAction(*self->oProxy); };
}

// A button refused by bWhen sounds a tone and gives false. One that has no action still counts as
// clicked and gives true.
bool TBtnBmpRPanel::ClickButton() {
  if (bWhen && !bWhen()) {
    kit::TONE(277, 1);
    return false;
  }
  if (bAction) bAction(*oProxy);
  return true;
}

void TBtnBmpRPanel::Refresh() {
  if (oWnd) oWnd->Refresh(false);
}

// Leaves both the panel's list and the bar's. The local reference keeps the button alive through
// the two erases, and the panel is laid out again so that the buttons below move up. With oWnd
// cleared, later calls to Refresh, Paint or CalcHeight do nothing.
void TBtnBmpRPanel::End() {
  const auto self = shared_from_this();
  if (oWnd) {
    auto& items = oWnd->aItems;
    items.erase(std::remove(items.begin(), items.end(), self), items.end());
    oWnd->Adjust();
    oWnd->Refresh(false);
  }
  if (oBar) {
    auto& entries = oBar->aBotones;
    entries.erase(std::remove(entries.begin(), entries.end(), self), entries.end());
  }
  oWnd = nullptr;
}

// Measures both texts between the same margins that Paint uses. A caption 16 high and a comment 32
// high give 16 + (32 + 7) + 10 = 65, where 7 is the gap between them. nHeight1 is kept because
// Paint starts the comment below it.
int TBtnBmpRPanel::CalcHeight() {
  if (!oWnd || !oWnd->hWnd) return 0;
  const kit::WindowDC dc(oWnd->hWnd);
  HDC hDC = dc.hdc();
  HFONT base = oWnd->oFont ? oWnd->oFont->hFont() : nullptr;
  const int right = oWnd->ItemWidth() - oWnd->nMargen2;
  {
    const kit::OwnedFont bold = RPanelFont(base, true);
    nHeight1 = RPanelWrappedHeight(hDC, bold, cToolTip, {oWnd->nMargen - 17, 0, right, 10000});
  }
  nHeight2 = 0;
  if (!cComentario.empty()) {
    const kit::OwnedFont normal = RPanelFont(base, false);
    nHeight2 =
        RPanelWrappedHeight(hDC, normal, cComentario, {oWnd->nMargen - 17, 0, right, 10000}) + 7;
  }
  return nHeight1 + nHeight2 + 10;
}

// Buttons that Adjust has put out of sight lie at -10000 and so are not hit. PtInRect leaves out
// the bottom edge, so two touching buttons never both match.
bool TBtnBmpRPanel::IsOver(int nRow, int nCol) const {
  const POINT at{nCol, nRow};
  return PtInRect(&aRect, at) != FALSE;
}

void TBtnBmpRPanel::Paint(HDC hDC, bool lOver) {
  if (!oWnd) return;
  lEnable = !bWhen || bWhen();
  HFONT base = oWnd->oFont ? oWnd->oFont->hFont() : nullptr;
  LOGFONTA lf{};
  // The temporary font lives until the end of this statement, long enough for its description to
  // be copied and then changed for the underline. Underlining doesn't alter the text widths, so
  // the measured height still holds.
  GetObjectA(RPanelFont(base, true).get(), sizeof lf, &lf);
  lf.lfUnderline = lOver && lEnable;
  const kit::OwnedFont caption(CreateFontIndirectA(&lf));
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, lEnable ? oWnd->nClrText : RGB(192, 192, 192));  // 12632256 when disabled
  // The resource name is tried first and the file name only when that gives no bitmap.
  kit::OwnedBitmap image(cResName1.empty() ? nullptr : window::LoadBitmapByName(cResName1));
  if (!image && !cBmpFile1.empty()) image.reset(window::LoadBitmapByName(cBmpFile1));
  if (image) {
    if (lEnable) {
      window::PALBMPDRAW(hDC, aRect.top, oWnd->nMargen - 40, image, nullptr, 0, 0,
                         RGB(255, 0, 255));
    } else {
      // With DSS_MONO, DrawState paints the image's shape in this brush, which gives the grey look
      // of a disabled button.
      const kit::OwnedBrush grey(CreateSolidBrush(RGB(192, 192, 192)));
      DrawState(hDC, grey, nullptr, reinterpret_cast<LPARAM>(image.get()), 0, oWnd->nMargen - 40,
                aRect.top, 0, 0, DST_BITMAP | DSS_MONO);
    }
  }
  {
    const kit::SelectedObject font(hDC, caption);
    RECT text{oWnd->nMargen - 17, aRect.top, aRect.right - oWnd->nMargen2, aRect.top + nHeight1};
    DrawTextA(hDC, cToolTip.c_str(), static_cast<int>(cToolTip.size()), &text,
              DT_WORDBREAK | DT_NOPREFIX);
  }
  if (!cComentario.empty()) {
    const kit::OwnedFont normal = RPanelFont(base, false);
    const kit::SelectedObject font(hDC, normal);
    RECT comment{oWnd->nMargen - 17, aRect.top + nHeight1 + 7, aRect.right - oWnd->nMargen2,
                 aRect.bottom};
    DrawTextA(hDC, cComentario.c_str(), static_cast<int>(cComentario.size()), &comment,
              DT_WORDBREAK | DT_NOPREFIX);
  }
}

// ---- The panel ----

bool TRPanel::IsKindOf(std::string_view cClass) const {
  return cClass == "TRPANEL" || TControl::IsKindOf(cClass);
}

// The window starts at the contracted width, and the caller then picks Expand or Contract. Without
// an owner window the height is 100.
std::shared_ptr<TRPanel> TRPanel::New(const Args& a) {
  auto o = std::make_shared<TRPanel>();
  o->nClrText = a.nClrText;
  o->nClrPane = a.nClrPane;
  o->nSide = a.nSide;
  o->oFont = a.oFont;
  o->nWidthExpand = a.nWidthExpand;
  RegisterPaintedClass("TRPANEL");
  int height = 100;
  if (a.oWnd && a.oWnd->hWnd) height = static_cast<int>(a.oWnd->GetCliRect().nHeight());
  stock::CreateChild(
      *o, a.oWnd, "TRPANEL", WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN,
      {.nRow = 0, .nCol = 0, .nWidth = kContracted, .nHeight = height, .lPixel = true});
  return o;
}

// The popup's closures hold a plain pointer to this panel, so the popup must not outlive it.
TRPanel::~TRPanel() { ClosePopup(); }

// A contracted strip is too narrow to wrap text in, so popup and contracted layouts use the
// expanded width instead of the real one.
int TRPanel::ItemWidth() const {
  if (lInPopup || lClosed || !hWnd) return nWidthExpand;
  return static_cast<int>(GetCliRect().nWidth());
}

// Stacks the buttons from nFirst downwards until one doesn't fit; from then on the others are
// hidden too, even a shorter one that would. With a header of 20, a height of 200 and three
// buttons of 60, the first two take 50 to 170, the third would end at 230, and nCaben is 2. The
// result counts hidden buttons as well, here 180 + 30 + 20 + 6 = 236, so it can serve as the
// popup's height.
int TRPanel::Adjust() {
  int available = 0;
  if (hWnd) available = static_cast<int>(GetCliRect().nHeight());
  int y = nHHeader() + 30;
  int total = 0;
  nCaben = 0;
  bool full = false;
  const int right = lClosed ? nWidthExpand : ItemWidth();
  for (size_t i = 0; i < aItems.size(); ++i) {
    TBtnBmpRPanel& item = *aItems[i];
    const int h = item.CalcHeight();
    total += h;
    if (static_cast<int>(i) < nFirst || full) {
      item.aRect = {0, -10000, right, -10000 + h};  // out of sight
      continue;
    }
    // The popup is sized to its contents afterwards, so nothing is cut off there.
    if (!lInPopup && y + h > available) {
      full = true;
      item.aRect = {0, -10000, right, -10000 + h};
      continue;
    }
    item.aRect = {0, y, right, y + h};
    y += h;
    ++nCaben;
  }
  if (hWnd && !lInPopup) {
    const int width = static_cast<int>(GetCliRect().nWidth());
    // Left alone for the popup, which has no pin. PaintPin computes the same rectangle.
    aBtn = {width - 24, 7, width - 7, 24};
  }
  if (hWnd) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS | SIF_PAGE};
    const int beyond = static_cast<int>(aItems.size()) - nCaben;
    // Equal limits hide the scroll bar. Buttons above nFirst are not counted in nCaben, so a
    // scrolled list keeps its bar and can be scrolled back.
    if (lClosed || (beyond <= 0 && nFirst == 0)) {
      info.nMin = info.nMax = 0;
    } else {
      info.nMin = 0;
      // The bar counts buttons, not pixels: positions are indexes and a page is the number that
      // fit.
      info.nMax = static_cast<int>(aItems.size()) - 1;
      info.nPage = static_cast<UINT>(std::max(1, nCaben));
      info.nPos = nFirst;
    }
    SetScrollInfo(hWnd, SB_VERT, &info, TRUE);
  }
  return total + 30 + nHHeader() + 6;
}

void TRPanel::AEvalWhen() {
  for (const auto& item : aItems) item->lEnable = !item->bWhen || item->bWhen();
}

void TRPanel::Resize(int nWidth) {
  if (!hWnd) return;
  // SWP_NOMOVE makes the two zeros ignored. Only the width changes here, and the owner's layout
  // pass that follows sees the new size.
  SetWindowPos(hWnd, nullptr, 0, 0, nWidth, static_cast<int>(GetRect().nHeight()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CoorsUpdate();
  window::LayOutAgain(oWnd);
}

// lClosed is set before the resize because the layout and the painting it can set off both read
// it.
void TRPanel::Expand() {
  lClosed = false;
  Resize(nWidthExpand);
  Adjust();
  Refresh(false);
}

void TRPanel::Contract() {
  lClosed = true;
  // A contracted panel has no scroll bar, so it must not stay scrolled.
  nFirst = 0;
  Resize(kContracted);
  Adjust();
  Refresh(false);
}

void TRPanel::AdjRight() {
  if (!oWnd || !hWnd) return;
  RECT client{};
  GetClientRect(oWnd->hWnd, &client);
  const int width = static_cast<int>(GetRect().nWidth());
  // Keeps the panel's width and pins its right edge: in an owner 800 wide, a panel of 200 starts
  // at 600.
  Move(0, client.right - width, width, client.bottom, true);
}

window::Answer TRPanel::ReSize(int nSizeType, int nWidth, int nHeight) {
  TControl::ReSize(nSizeType, nWidth, nHeight);
  Adjust();
  return window::Answer::Number(0);
}

// Returns a number starting at 1, so callers subtract 1 before indexing; 0 means no button.
int TRPanel::GetOverItem(int nRow, int nCol) const {
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (aItems[i]->IsOver(nRow, nCol)) return static_cast<int>(i) + 1;
  }
  return 0;
}

window::Answer TRPanel::VScroll(WPARAM nWParam, LPARAM) {
  const int count = static_cast<int>(aItems.size());
  switch (LOWORD(nWParam)) {
    case SB_LINEUP:
      nFirst -= 1;
      break;
    case SB_LINEDOWN:
      nFirst += 1;
      break;
    case SB_PAGEUP:
      // A page is as many buttons as fitted last time, but at least one, so that paging still
      // moves when none fit.
      nFirst -= std::max(1, nCaben);
      break;
    case SB_PAGEDOWN:
      nFirst += std::max(1, nCaben);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      nFirst = HIWORD(nWParam);
      break;
    default:
      return window::Answer::Number(0);
  }
  // Stops with the last button at the top. The inner max keeps the upper limit at 0 for an empty
  // list, since clamp needs ordered limits.
  nFirst = std::clamp(nFirst, 0, std::max(0, count - 1));
  Adjust();
  Refresh(false);
  return window::Answer::Number(0);
}

window::Answer TRPanel::MouseMove(int nRow, int nCol, WPARAM) {
  lOverWnd = true;
  const int over = lClosed ? 0 : GetOverItem(nRow, nCol);
  const POINT at{nCol, nRow};
  const bool pin = !lClosed && PtInRect(&aBtn, at);
  if (!lTracking_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hWnd, 0};
    lTracking_ = TrackMouseEvent(&track) != FALSE;
  }
  // The whole strip can be clicked while contracted, so it shows the hand everywhere. Otherwise
  // only the pin and enabled buttons do.
  const bool hand = lClosed || pin || (over && aItems[static_cast<size_t>(over - 1)]->lEnable);
  if (hand) SetCursor(LoadCursor(nullptr, IDC_HAND));
  if (over != nOverItem || pin != lOverPin || lClosed) {
    nOverItem = over;
    lOverPin = pin;
    Refresh(false);
  }
  return window::Answer::Number(0);
}

window::Answer TRPanel::MouseLeave() {
  lTracking_ = false;
  lOverWnd = lOverPin = false;
  nOverItem = 0;
  Refresh(false);
  return window::Answer::Number(0);
}

window::Answer TRPanel::LButtonUp(int nRow, int nCol, WPARAM) {
  ClickAt(nRow, nCol, false);
  return window::Answer::Number(0);
}

// Serves both surfaces; lPopup says whose coordinates these are. A button under the point takes
// the click. Failing that, in the panel itself, the pin switches between open and contracted, and
// any other spot on the contracted strip opens the popup.
void TRPanel::ClickAt(int nRow, int nCol, bool lPopup) {
  const POINT at{nCol, nRow};
  if (!lClosed || lPopup) {
    lInPopup = lPopup;
    // The shared rectangles may still describe the other surface, so they are laid out for the
    // clicked one before the lookup.
    Adjust();
    const int n = GetOverItem(nRow, nCol);
    lInPopup = false;
    if (n) {
      // Conditions are evaluated again at the click, so the decision doesn't rest on the state of
      // the last paint.
      AEvalWhen();
      // A shared copy, since the action may end its own button or change the list.
      const auto item = aItems[static_cast<size_t>(n - 1)];
      if (!item->lEnable) return;
      // The popup is closed and the focus handed to the owner before the action runs, so that
      // whatever the action opens starts from the owner window.
      if (oTool) {
        ClosePopup();
        Sleep(100);
      }
      if (oWnd && oWnd->hWnd) ::SetFocus(oWnd->hWnd);
      if (item->bAction) item->bAction(*item->oProxy);
      return;
    }
    if (lPopup) return;
  }
  if (!oTool && !lPopup && PtInRect(&aBtn, at)) {
    lClosed ? Expand() : Contract();
    return;
  }
  if (lClosed && !lPopup) ShowInPopup();
}

void TRPanel::ClosePopup() {
  if (!oTool) return;
  // The pointer is taken out of oTool before End runs. If closing the popup takes the focus away
  // and calls ClosePopup again, that call finds oTool empty and returns.
  const auto tool = std::move(oTool);
  oTool.reset();
  tool->End();
}

// The layout comes first because its result is the popup's height. nFirst goes back to 0 so that
// the popup lists the buttons from the start.
void TRPanel::ShowInPopup() {
  ClosePopup();
  nFirst = 0;
  lInPopup = true;
  const int height = Adjust();
  lInPopup = false;
  RECT strip;
  GetWindowRect(hWnd, &strip);
  const int screen = kit::SystemMetric(SM_CYSCREEN);
  int top = strip.top;
  // Moves a popup that would pass the bottom of the screen upwards: with a screen of 768 and a
  // height of 300, a top of 700 becomes 468. It never goes above 0.
  if (screen > 0 && top + height > screen) top = std::max(0, screen - height);
  PopupWindowArgs a;
  a.nTop = top;
  a.nLeft = strip.left - nWidthExpand;
  a.nWidth = nWidthExpand;
  a.nHeight = height;
  a.oOwner = oWnd;
  a.bLostFocus = [this] { ClosePopup(); };
  a.bKeyDown = [this](int) { ClosePopup(); };
  a.bMMoved = [this](int nRow, int nCol) {
    lInPopup = true;
    const int over = GetOverItem(nRow, nCol);
    lInPopup = false;
    // Repaints only when the hovered button changes. oTool is still empty until NewPopupWindow has
    // returned, hence the test before its window is used.
    if (over != nOverItem) {
      nOverItem = over;
      if (oTool) InvalidateRect(oTool->hWnd, nullptr, FALSE);
    }
  };
  a.bLButtonUp = [this](int nRow, int nCol) {
    // ClickAt closes the popup itself before it runs an action. The second call covers clicks that
    // hit no button or a disabled one, and otherwise does nothing.
    ClickAt(nRow, nCol, true);
    ClosePopup();
  };
  a.bPainted = [this, height](HDC hDC) { PaintOn(hDC, nWidthExpand, height, true); };
  oTool = NewPopupWindow("TWINDOWEX2", a);
}

// ---- Painting ----

window::Answer TRPanel::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  PaintOn(hDC, client.right, client.bottom, false);
  return window::Answer::Number(0);
}

// Draws both surfaces. lPopup overrides lClosed, because the popup shows the open look while the
// panel is still contracted.
void TRPanel::PaintOn(HDC hDC, int nWidth, int nHeight, bool lPopup) {
  const auto scheme = RPanelScheme(hWnd);
  const COLORREF pane1 = scheme->nClrAccP1(), pane2 = scheme->nClrAccP2();
  const COLORREF title1 = scheme->nClrTPane1(), title2 = scheme->nClrTPane2();
  controls::PaintOffScreen(hDC, nWidth, nHeight, [&](HDC hMem) {
    const kit::TRect all{0, 0, nHeight, nWidth};
    if (lClosed && !lPopup) {
      if (lOverWnd) {
        window::FILLSOLIDRECT(hMem, all,
                              RGB((GetRValue(nClrPOver) + GetRValue(nClrPOver2)) / 2,
                                  (GetGValue(nClrPOver) + GetGValue(nClrPOver2)) / 2,
                                  (GetBValue(nClrPOver) + GetBValue(nClrPOver2)) / 2));
      } else {
        window::VGRADIENTFILL(hMem, all, pane1, pane2, 50);
      }
    } else {
      window::FILLSOLIDRECT(hMem, all, nClrPane);
    }
    aHeader = {6, 6, nWidth - 6, 6 + nHHeader() + 3};
    window::VGRADIENTFILL(hMem, {aHeader.top, aHeader.left, aHeader.bottom, aHeader.right}, title1,
                          title2, 20);
    if (!lClosed || lPopup) {
      const kit::OwnedFont bold = RPanelFont(oFont ? oFont->hFont() : nullptr, true, 15);
      const kit::SelectedObject font(hMem, bold);
      SetBkMode(hMem, TRANSPARENT);
      SetTextColor(hMem, RGB(255, 255, 255));
      // The title stops short of the pin: at a width of 200 it ends at 174 and the pin starts at
      // 176.
      RECT text{aHeader.left + 4, aHeader.top, aHeader.right - 20, aHeader.bottom};
      DrawTextA(hMem, cTitle.c_str(), static_cast<int>(cTitle.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (!lPopup) PaintPin(hMem, nWidth);
    if (!lClosed || lPopup) {
      for (size_t i = 0; i < aItems.size(); ++i) {
        // Hidden buttons are painted as well, but their rectangles at -10000 put them outside the
        // bitmap.
        aItems[i]->Paint(hMem, static_cast<int>(i) + 1 == nOverItem);
      }
    } else {
      PaintVTitle(hMem);
    }
    // Drawn last, so no background or button covers the frame.
    window::BOX(hMem, {0, 0, nHeight - 1, nWidth - 1}, kFrame);
  });
}

// Tries the theme, then a named bitmap, then plain shapes. Visual styles can be on without usable
// theme data, in which case the next way is taken.
void TRPanel::PaintPin(HDC hDC, int nRight) {
  aBtn = {nRight - 24, 7, nRight - 7, 24};
  if (kit::VisualStylesOn()) {
    if (const auto theme = window::C5_OPENTHEMEDATA(hWnd, "EXPLORERBAR"); theme && *theme) {
      window::C5_DRAWTHEMEBACKGROUND(*theme, hDC, 3, lClosed ? 4 : (lOverPin ? 2 : 1),
                                     {aBtn.top, aBtn.left, aBtn.bottom, aBtn.right});
      window::C5_CLOSETHEMEDATA(*theme);
      return;
    }
  }
  const kit::OwnedBitmap pin(window::LoadBitmapByName(lClosed ? "BMPPINOFF" : "BMPPINON"));
  if (pin) {
    window::PALBMPDRAW(hDC, aBtn.top, aBtn.left, pin, nullptr, 0, 0, RGB(255, 0, 255));
  } else {
    // No bitmap in the program: a plain pin, its head filled while the panel is pinned open.
    window::BOX(hDC, {aBtn.top + 3, aBtn.left + 5, aBtn.top + 10, aBtn.left + 11},
                RGB(255, 255, 255));
    if (!lClosed) {
      window::FILLSOLIDRECT(hDC, {aBtn.top + 3, aBtn.left + 5, aBtn.top + 10, aBtn.left + 11},
                            RGB(255, 255, 255));
    }
    window::FILLSOLIDRECT(hDC, {aBtn.top + 10, aBtn.left + 8, aBtn.bottom - 2, aBtn.left + 9},
                          RGB(255, 255, 255));
  }
}

// GetTextExtentPoint32 ignores the rotation, so size.cx is the length the title takes up the
// strip. A title 120 long starts at row 190 and ends at row 70, which leaves the top for the
// header and the pin.
void TRPanel::PaintVTitle(HDC hDC) {
  const kit::OwnedFont turned = RPanelFont(oFont ? oFont->hFont() : nullptr, true, 17, 900);
  {
    const kit::SelectedObject font(hDC, turned);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, RPanelScheme(hWnd)->nClrTPane2());
    SIZE size{};
    GetTextExtentPoint32A(hDC, cTitle.c_str(), static_cast<int>(cTitle.size()), &size);
    // Turned 90 degrees the text runs upwards from its start point.
    TextOutA(hDC, 3, size.cx + 70, cTitle.c_str(), static_cast<int>(cTitle.size()));
  }
}

// The bar's side-panel seam, filled by the panel.
std::shared_ptr<BarEntry> BarDesktop::SidePanelButton(TBar& oBar, const BtnBarArgs& args) {
  return TBtnBmpRPanel::New(oBar, args);
}

}  // namespace menus

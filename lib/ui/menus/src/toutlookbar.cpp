/*
 * Draws and runs a bar that shows its first items as large rows under a grip and the remaining
 * ones as small icons in a bottom row, beside a "»" that opens a menu. The client height alone
 * decides the split: nVisibles derives it on demand and PlaceItems turns it into rectangles, which
 * hit-testing and painting renew before they read them. Dragging the grip and the menu commands
 * both change the height through MoveTop. Item numbers start at 1, with 0 for none, so aItems is
 * indexed with n - 1. A click ends in Select, which stores the number, captions the parent window
 * and runs the closures.
 */
#include "menus/toutlookbar.h"

#include <algorithm>

#include "controls/off_screen.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "menus/menu_builder.h"
#include "menus/menu_paint.h"
#include "menus/tbar.h"
#include "painted_class.h"
#include "stock/child_placement.h"
#include "window/drawing.h"
#include "window/lay_out_again.h"
#include "xbase/collation.h"

namespace menus {

namespace {

constexpr int kOutlookIcon = 22;  // the width of an icon (and of "»") in the last row

// Strips spaces only, not tabs. For "  ab " the first kept index is 2 and the last 3, which gives
// a length of 2; text made up of spaces becomes empty.
std::string OutlookTrim(const std::string& cText) {
  const size_t first = cText.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return cText.substr(first, cText.find_last_not_of(' ') - first + 1);
}

// Averages each channel by itself, rounding down: 10 and 15 give 12.
COLORREF OutlookMid(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

// A vertical gradient, or the mid colour while fast painting is off.
void OutlookFill(HDC hDC, const RECT& r, COLORREF c1, COLORREF c2) {
  const kit::TRect rect{r.top, r.left, r.bottom, r.right};
  if (LSPEED()) {
    window::DEGRADASO(hDC, rect, c1, c2, true);
  } else {
    window::FILLSOLIDRECT(hDC, rect, OutlookMid(c1, c2));
  }
}

void OutlookFrame(HDC hDC, const RECT& r, COLORREF colour) {
  // A RECT's right and bottom lie just outside it, so the frame is pulled in by one pixel to stay
  // within the row.
  window::BOX(hDC, {r.top, r.left, r.bottom - 1, r.right - 1}, colour);
}

// A bitmap resource (else file) drawn with its corner colour transparent, vertically centred.
void OutlookBitmap(HDC hDC, const std::string& cName, int nX, const RECT& row) {
  if (cName.empty()) return;
  const kit::OwnedBitmap bmp(LOADIMAGEEX(cName));
  if (!bmp) return;
  BITMAP info{};
  GetObjectA(bmp, sizeof info, &info);
  // Declared after bmp, so it is destroyed first and the bitmap is not deleted while the memory DC
  // still uses it.
  const kit::MemoryDC src(hDC, bmp);
  const COLORREF key = GetPixel(src.hdc(), 0, 0);
  // A bitmap 16 high in a row from 100 to 122 starts at 100 + (22 - 16) / 2 = 103.
  const int y = row.top + (row.bottom - row.top - info.bmHeight) / 2;
  TransparentBlt(hDC, nX, y, info.bmWidth, info.bmHeight, src.hdc(), 0, 0, info.bmWidth,
                 info.bmHeight, key);
}

}  // namespace

ShortcutStore& ShortcutStore::Production() {
  static ShortcutStore none;
  return none;
}

bool TOutlookBar::IsKindOf(std::string_view cClass) const {
  return cClass == "TOUTLOOKBAR" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TOutlookBar> TOutlookBar::New(const OutlookArgs& a) {
  auto o = std::make_shared<TOutlookBar>();
  o->nClrPane = a.nClrPane;
  o->nClrPane2 = a.nClrPane2;
  o->nClrGrip = a.nClrGrip;
  o->nClrGrip2 = a.nClrGrip2;
  o->oFont =
      a.oFont ? a.oFont : kit::TFont::New({.cFaceName = "Tahoma", .nHeight = -12, .lBold = true});
  // The window class has to exist before CreateChild asks for it by name.
  RegisterPaintedClass("TOUTLOOKBAR");
  TOutlookBar* self = o.get();  // the closure lives in the object
  // A raw pointer is captured because a shared one would make the bar own itself and never be
  // freed.
  o->cToolTip = [self] { return self->LastRowTip(); };
  stock::CreateChild(
      *o, a.oWnd, "TOUTLOOKBAR", WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN,
      {.nRow = a.nTop, .nCol = a.nLeft, .nWidth = a.nWidth, .nHeight = a.nHeight, .lPixel = true});
  return o;
}

void TOutlookBar::AddItem(const std::string& cText, const std::string& cImgGreat,
                          const std::string& cImgSmall, std::function<void(int)> bAction,
                          std::function<void(int)> bSelect) {
  aItems.push_back({cText, cImgGreat, cImgSmall, std::move(bAction), {}, std::move(bSelect)});
}

// The selection and the hover are positions in the list, so they are cleared together with it.
// Nothing is repainted here.
void TOutlookBar::Reset() {
  aItems.clear();
  nxOption = nOver = 0;
}

// Only stores the number and repaints: unlike Select it leaves the parent's caption alone and runs
// no closures. The number is not checked here; GetText and Click test the range before they index.
void TOutlookBar::SetnOption(int n) {
  nxOption = n;
  Refresh(false);
}

// One row is set aside for the last row before the large ones are counted. With a grip of 8, rows
// of 32 and a client height of 140, (140 - 8 - 32) / 32 gives 3 large rows, or fewer when there
// are fewer items. A bar too low for any gives 0.
int TOutlookBar::nVisibles() const {
  if (!hWnd) return 0;
  const int height = static_cast<int>(GetCliRect().nHeight());
  const int fit = std::max(0, (height - nHGrip - nHItem) / nHItem);
  return std::min(fit, static_cast<int>(aItems.size()));
}

// The added 1 stands for the last row, which is there even when every item has a large row.
int TOutlookBar::nMaxHeight() const {
  return nHGrip + (static_cast<int>(aItems.size()) + 1) * nHItem;
}

RECT TOutlookBar::rcGrip() const {
  const int width = hWnd ? static_cast<int>(GetCliRect().nWidth()) : 0;
  return {0, 0, width, nHGrip};
}

RECT TOutlookBar::rcLast() const {
  if (!hWnd) return {0, 0, 0, 0};
  const kit::TRect client = GetCliRect();
  const int height = static_cast<int>(client.nHeight());
  return {0, height - nHItem, static_cast<int>(client.nWidth()), height};
}

void TOutlookBar::PlaceItems() {
  const int visibles = nVisibles();
  const RECT last = rcLast();
  const int hidden = static_cast<int>(aItems.size()) - visibles;
  // The icons are packed against the arrow with one pixel between. At a width of 200 with two
  // hidden items x starts at 200 - 44 - 23 = 133, the icons cover 133 to 177 and the arrow starts
  // at 178.
  int x = last.right - kOutlookIcon * hidden - 23;
  for (int i = 0; i < static_cast<int>(aItems.size()); ++i) {
    if (i < visibles) {
      const int top = i * nHItem + nHGrip;
      aItems[static_cast<size_t>(i)].rect = {0, top, last.right, top + nHItem};
    } else {
      aItems[static_cast<size_t>(i)].rect = {x, last.top, x + kOutlookIcon, last.bottom};
      x += kOutlookIcon;
    }
  }
  rcArrow = {last.right - kOutlookIcon, last.top, last.right, last.bottom};
}

// Turns a point into an item number, a grip or arrow code, or 0. The grip is tested by row alone.
// The rectangles are placed anew because the bar may have been resized since the last paint.
int TOutlookBar::nOverItem(int nRow, int nCol) {
  if (nRow >= 0 && nRow < nHGrip) return kOverGrip;
  PlaceItems();
  const POINT at{nCol, nRow};
  if (PtInRect(&rcArrow, at)) return kOverArrow;
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (PtInRect(&aItems[i].rect, at)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Moves the top edge and keeps the bottom one: a positive delta shrinks the bar. With top 300,
// bottom 500 and a delta of 32, the new top is 332 and the height 168.
void TOutlookBar::MoveTop(int nDelta) {
  if (!hWnd || nDelta == 0) return;
  RECT r;
  GetWindowRect(hWnd, &r);
  // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect answers in
  // screen ones. The count of 2 converts both corners of the rectangle.
  MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(hWnd, nullptr, r.left, r.top + nDelta, r.right - r.left, r.bottom - r.top - nDelta,
               SWP_NOZORDER | SWP_NOACTIVATE);
  CoorsUpdate();
  window::LayOutAgain(oWnd);
  Refresh(false);
}

void TOutlookBar::ShowItems(int n) {
  if (!hWnd) return;
  n = std::clamp(n, 0, static_cast<int>(aItems.size()));
  const int height = static_cast<int>(GetCliRect().nHeight());
  // The delta is the present height less the wanted one. With a grip of 8, rows of 32, a height of
  // 140 and n = 2, the wanted height is 3 * 32 + 8 = 104, so the top goes down by 36.
  MoveTop(height - ((n + 1) * nHItem + nHGrip));
}

// Only ever shrinks the bar, when it is taller than its items can fill.
void TOutlookBar::AdjustToVisibles() {
  if (hWnd && GetCliRect().nHeight() > nMaxHeight()) ShowItems(static_cast<int>(aItems.size()));
}

std::string TOutlookBar::GetText() const {
  return nxOption >= 1 && nxOption <= static_cast<int>(aItems.size())
             ? aItems[static_cast<size_t>(nxOption - 1)].cText
             : "";
}

// With lRunClosures set, n must be between 1 and the item count, because it is then used as an
// index unchecked; LButtonUp tests it before calling. bChange receives the caption read at the
// start, whatever the closures did to the items since.
void TOutlookBar::Select(int n, bool lRunClosures) {
  nxOption = n;
  const std::string caption = OutlookTrim(GetText());
  if (oWnd && oWnd->hWnd) SetWindowTextA(oWnd->hWnd, caption.c_str());
  Refresh(false);
  if (lRunClosures) {
    // Copies: a closure may change the items.
    const auto action = aItems[static_cast<size_t>(n - 1)].bAction;
    const auto select = aItems[static_cast<size_t>(n - 1)].bSelect;
    if (action) action(n);
    if (select) select(n);
  }
  if (bChange) {
    // The desktop is reopened before bChange runs, and only when there is a bChange.
    kit::Seam<ShortcutStore>::Get().ReopenDesktop();
    bChange(caption);
  }
}

// Compares without regard to case or outer spaces, and the first match wins. The item's own
// closures stay silent, but the caption is set and bChange still runs. Unknown text changes
// nothing.
void TOutlookBar::SetOption(const std::string& cText) {
  const std::string wanted = xb::Upper(OutlookTrim(cText));
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (xb::Upper(OutlookTrim(aItems[i].cText)) == wanted) {
      Select(static_cast<int>(i) + 1, false);
      return;
    }
  }
}

// Runs just bSelect for the current option; bAction is left to a mouse click, which goes through
// Select.
window::Answer TOutlookBar::Click() {
  if (nxOption >= 1 && nxOption <= static_cast<int>(aItems.size())) {
    const auto select = aItems[static_cast<size_t>(nxOption - 1)].bSelect;
    if (select) select(nxOption);
  }
  return window::Answer::Number(0);
}

// ---- Mouse ----

window::Answer TOutlookBar::LButtonDown(int nRow, int nCol, WPARAM) {
  if (nOverItem(nRow, nCol) == kOverGrip) {
    lRedimensionando = true;
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    // Capture keeps the moves coming when the pointer leaves the bar, including the negative rows
    // that MouseMove reads as a drag upwards.
    SetCapture(hWnd);
  }
  return window::Answer::Number(0);
}

window::Answer TOutlookBar::MouseMove(int nRow, int nCol, WPARAM) {
  if (lRedimensionando) {
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    const int height = static_cast<int>(GetCliRect().nHeight());
    // Each move message shifts the top by at most one row. With a grip of 8 and rows of 32, the
    // bar shrinks once the pointer is below row 40 and grows once it is above row -32. The top
    // then follows the pointer, so its row falls back inside these limits and the bar doesn't
    // flicker between two sizes.
    if (nRow > nHGrip + nHItem && height > 2 * nHItem) {
      MoveTop(nHItem);
    } else if (nRow < -nHItem && height < nMaxHeight()) {
      MoveTop(-nHItem);
    }
    return window::Answer::Number(0);
  }
  const int over = nOverItem(nRow, nCol);
  // Leave tracking is used up by one leave message, so it is requested again on the first move
  // after it. A failed request leaves the flag false and is tried again on the next move.
  if (!lTracking_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hWnd, 0};
    lTracking_ = TrackMouseEvent(&track) != FALSE;
  }
  if (over == kOverGrip) {
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
  } else if (over != 0) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
  }
  if (over != nOver) {
    nOver = over;
    // The tip text comes from LastRowTip, which reads nOver, so the new value has to be stored
    // first.
    CheckToolTip();
    Refresh(false);
  }
  return window::Answer::Number(0);
}

// Large rows already show their text, so only the small icons get a tip. The first test also
// covers an nOver of 0.
std::string TOutlookBar::LastRowTip() const {
  if (nOver <= nVisibles() || nOver > static_cast<int>(aItems.size())) return "";
  return OutlookTrim(aItems[static_cast<size_t>(nOver - 1)].cText);
}

window::Answer TOutlookBar::MouseLeave() {
  lTracking_ = false;
  nOver = 0;
  Refresh(false);
  // A running grip drag needs the capture, so it is kept in that case.
  if (GetCapture() == hWnd && !lRedimensionando) ReleaseCapture();
  return window::Answer::Number(0);
}

window::Answer TOutlookBar::LButtonUp(int nRow, int nCol, WPARAM) {
  // Remembered before the flag is cleared, so that letting go of the grip is not taken for a click
  // on whatever lies under the pointer.
  const bool resizing = lRedimensionando;
  lRedimensionando = false;
  if (GetCapture() == hWnd) ReleaseCapture();
  if (resizing || !hWnd) return window::Answer::Number(0);
  const kit::TRect client = GetCliRect();
  // Letting the button go outside the client area selects nothing.
  if (nRow < 0 || nCol < 0 || nRow >= client.nHeight() || nCol >= client.nWidth()) {
    return window::Answer::Number(0);
  }
  const int over = nOverItem(nRow, nCol);
  if (over == kOverArrow) {
    MenuContextual();
  } else if (over >= 1 && over <= static_cast<int>(aItems.size())) {
    Select(over, true);
  }
  return window::Answer::Number(0);
}

// ---- Painting ----

void TOutlookBar::StateColours(int n, COLORREF& c1, COLORREF& c2) const {
  if (n == nxOption && n != 0) {
    c1 = nClrPSel;
    c2 = nClrPSel2;
  } else if (n == nOver && n != 0) {
    c1 = nClrPOver;
    c2 = nClrPOver2;
  } else {
    c1 = nClrPane;
    c2 = nClrPane2;
  }
}

void TOutlookBar::PaintRow(HDC hDC, const RECT& rect, int n, bool lLarge) {
  COLORREF c1, c2;
  StateColours(n, c1, c2);
  OutlookFill(hDC, rect, c1, c2);
  const OutlookItem& item = aItems[static_cast<size_t>(n - 1)];
  if (lLarge) {
    OutlookFrame(hDC, rect, nClrBorder);
    if (rect.right - rect.left >= 20) OutlookBitmap(hDC, item.cImgGreat, 8, rect);
    const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, nClrText);
    // Text starts at column 40 whether or not the icon was drawn, which keeps the captions in
    // line.
    RECT text{40, rect.top, rect.right, rect.bottom};
    DrawTextA(hDC, item.cText.c_str(), static_cast<int>(item.cText.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  } else {
    OutlookBitmap(hDC, item.cImgSmall, rect.left + 3, rect);
  }
}

window::Answer TOutlookBar::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  // The drawing below reads the item rectangles and rcArrow, so they are brought up to date for
  // the present size first.
  PlaceItems();
  controls::PaintOffScreen(hDC, client.right, client.bottom, [&](HDC hMem) {
    window::FILLSOLIDRECT(hMem, {0, 0, client.bottom, client.right}, nClrPane);
    // The grip.
    const RECT grip = rcGrip();
    OutlookFill(hMem, grip, nClrGrip, nClrGrip2);
    const kit::OwnedBitmap hgrip(CREATEHGRIP(nClrGrip2));
    BITMAP info{};
    GetObjectA(hgrip, sizeof info, &info);
    window::PALBMPDRAW(hMem, (nHGrip - info.bmHeight) / 2, (client.right - info.bmWidth) / 2, hgrip,
                       nullptr, 0, 0, RGB(255, 0, 0));
    // The large rows, then the last row with the rest and "»".
    const int visibles = nVisibles();
    for (int i = 1; i <= visibles; ++i)
      PaintRow(hMem, aItems[static_cast<size_t>(i - 1)].rect, i, true);
    const RECT last = rcLast();
    OutlookFill(hMem, last, nClrPane, nClrPane2);
    for (int i = visibles + 1; i <= static_cast<int>(aItems.size()); ++i) {
      PaintRow(hMem, aItems[static_cast<size_t>(i - 1)].rect, i, false);
    }
    // Drawn after the icons, whose backgrounds fill the full height of the row and would cover the
    // border.
    OutlookFrame(hMem, last, nClrBorder);
    COLORREF a1, a2;
    StateColours(nOver == kOverArrow ? kOverArrow : -2, a1, a2);
    if (nOver == kOverArrow) {
      a1 = nClrPOver;
      a2 = nClrPOver2;
    }
    OutlookFill(hMem, rcArrow, a1, a2);
    const auto arrowFont = kit::TFont::New({.cFaceName = "Tahoma", .nHeight = -13, .lBold = true});
    const kit::SelectedObject font(
        hMem, arrowFont ? arrowFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hMem, TRANSPARENT);
    SetTextColor(hMem, nClrText);
    RECT arrow = rcArrow;
    DrawTextA(hMem, "»", 1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  });
  return window::Answer::Number(0);
}

// ---- Menus ----

void TOutlookBar::MenuContextual() {
  const int visibles = nVisibles();
  const int count = static_cast<int>(aItems.size());
  // The builder calls name no menu, so their order gives the structure: the second MENUBEGIN,
  // right after the "Agregar o quitar botones" entry, opens the submenu under it, and each
  // MENUBEGIN needs its MENUEND.
  const auto menu = MENUBEGIN(true);
  MENUADDITEM({.cPrompt = "Mostrar &más botones",
               .lActive = visibles < count,
               .bAction = [this, visibles](TMenuItem&) { ShowItems(visibles + 1); }});
  MENUADDITEM({.cPrompt = "M&ostrar menos botones",
               .lActive = visibles > 0,
               .bAction = [this, visibles](TMenuItem&) { ShowItems(visibles - 1); }});
  MENUADDITEM();
  MENUADDITEM({.cPrompt = "Opciones del panel de exploración...",
               .bAction = [this](TMenuItem&) { OpcionesPanel(); }});
  MENUADDITEM({.cPrompt = "Agregar o quitar botones"});
  MENUBEGIN(true);
  for (const Shortcut& s : kit::Seam<ShortcutStore>::Get().AGetMenuAccesos()) {
    // The shortcut is captured by value because the loop's reference is gone by the time the entry
    // is chosen. Choosing it asks for the opposite of the visibility it had when the menu was
    // built.
    MENUADDITEM({.cPrompt = s.cCaption, .lChecked = s.lVisible, .bAction = [s](TMenuItem&) {
                   kit::Seam<ShortcutStore>::Get().HideShowAcceso(s.cCaption, !s.lVisible);
                 }});
  }
  MENUEND();
  MENUEND();
  // With no window to show it on, the menu is ended at once instead.
  if (hWnd) {
    menu->Activate(nHItem - 10, static_cast<int>(GetCliRect().nWidth()) - 1, this);
  } else {
    menu->End();
  }
}

// Replaces the whole list, checks included. The first entry is selected only if there is one.
void ADDITEMS(controls::TLbxCheck& oList, const std::vector<std::pair<std::string, bool>>& aItems) {
  oList.Reset();
  oList.aChecks.clear();
  for (const auto& [text, checked] : aItems) oList.AddItem(text, checked);
  if (oList.Len() > 0) oList.Select(1);
}

// Does nothing when the store has no bar, and returns 0 in either case.
int OACCESOSOPTION(const std::string& cText) {
  if (TOutlookBar* bar = kit::Seam<ShortcutStore>::Get().OAccesos()) bar->SetOption(cText);
  return 0;
}

}  // namespace menus

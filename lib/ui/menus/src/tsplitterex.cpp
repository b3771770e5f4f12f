/*
 * Draws and runs a splitter bar with a grip at mid-height, whose double click collapses the panel
 * beside it or brings it back. Painting, hit testing and the cursor share GripRect, so the band on
 * screen and the band that answers the mouse agree. nOldLeft carries the open position from a
 * collapse or a drag to the next reopening. After such a move the main window is laid out again
 * through SplitterDesk(), which also supplies the sizes and children that the ratio menu and
 * AdjustCtrols work from.
 */
#include "menus/tsplitterex.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/program_hooks.h"
#include "controls/off_screen.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/gdi_objects.h"
#include "menus/menu_builder.h"
#include "menus/tbar.h"
#include "window/drawing.h"
#include "xbase/collation.h"

namespace menus {

namespace {

// Where a collapse leaves the bar: the journal-entry window keeps a sliver of the panel.
constexpr int kCollapsedNarrow = 15;
constexpr int kCollapsedShut = 1;
constexpr int kGripBand = 40;
// Searched for in an upper-cased title, so it has to stay in capitals to match.
constexpr const char* kJournalEntryTitle = "GESTIÓN DE ASIENTOS";

SplitterDesktop& SplitterDesk() { return kit::Seam<SplitterDesktop>::Get(); }

// A one-pixel line from (x1, y1) up to, but not including, (x2, y2).
void SplitterLine(HDC hDC, int x1, int y1, int x2, int y2, COLORREF nColour) {
  const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, nColour));
  const kit::SelectedObject selected(hDC, pen);
  MoveToEx(hDC, x1, y1, nullptr);
  LineTo(hDC, x2, y2);
}

// A chevron 4 wide and 7 high whose top-left corner is (x, y): two one-pixel lines meeting at
// the middle row, at the right side when it points right.
void SplitterChevron(HDC hDC, int x, int y, bool lRight, COLORREF nColour) {
  // LineTo leaves out its end point, so the ends lie one pixel past the last one drawn: pointing
  // right, the strokes cover (x, y) to (x+3, y+3) and (x+3, y+3) to (x, y+6).
  if (lRight) {
    SplitterLine(hDC, x, y, x + 4, y + 4, nColour);
    SplitterLine(hDC, x + 3, y + 3, x - 1, y + 7, nColour);
  } else {
    SplitterLine(hDC, x + 3, y, x - 1, y + 4, nColour);
    SplitterLine(hDC, x, y + 3, x + 4, y + 7, nColour);
  }
}

}  // namespace

SplitterDesktop& SplitterDesktop::Production() {
  static SplitterDesktop none;
  return none;
}

bool TSplitterEx::IsKindOf(std::string_view cClass) const {
  return cClass == "TSPLITTEREX" || TSplitter::IsKindOf(cClass);
}

// The double-click closure is set before Init and holds a plain pointer; a shared_ptr kept inside
// its own object would stop it from being freed.
std::shared_ptr<TSplitterEx> TSplitterEx::New(const stock::SplitterArgs& a) {
  auto o = std::make_shared<TSplitterEx>();
  TSplitterEx* self = o.get();  // the closure lives in the object
  o->bLDblClick = [self](int nRow, int nCol, WPARAM) {
    if (self->OnPaintedGrip(nRow, nCol)) self->SetMarginEx();
  };
  o->Init(a);
  if (o->hWnd) o->nOldWidth = o->nWidth();
  return o;
}

// Gives the grip in the bar's own coordinates, centred on the owner's client height. With an owner
// 600 high and nTop 30, top is 300 - 20 - 30 = 250 and the band runs to 290. Without a window or
// owner the rectangle is empty, so hit tests fail. aBtn takes the same band in the order top,
// left, bottom, right.
RECT TSplitterEx::GripRect() {
  RECT band{0, 0, 0, 0};
  if (!hWnd || !oWnd || !oWnd->hWnd) return band;
  CoorsUpdate();
  const int top = oWnd->GetCliRect().nHeight() / 2 - kGripBand / 2 - nTop;
  band = {0, top, nWidth(), top + kGripBand};
  aBtn = {band.top, band.left, band.bottom, band.right};
  return band;
}

window::Answer TSplitterEx::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  const RECT band = GripRect();
  controls::PaintOffScreen(hDC, client.right, client.bottom, [&](HDC hMem) {
    window::FILLSOLIDRECT(hMem, {0, 0, client.bottom, client.right}, nClrPane);
    window::FILLSOLIDRECT(hMem, {0, 0, client.bottom, 1}, kLineColour);
    window::FILLSOLIDRECT(hMem, {0, client.right - 1, client.bottom, client.right}, kLineColour);
    if (lPaintGrip) PaintGrip(hMem, band);
  });
  return window::Answer::Number(0);
}

void TSplitterEx::PaintGrip(HDC hDC, const RECT& band) {
  // The chevrons say where a click on the grip takes the panel: open while it is narrow.
  const bool lOpens = GetLeft() < 100;
  SplitterChevron(hDC, 1, band.top + 2, lOpens, kLineColour);
  // A chevron is 7 high, so starting 9 above the band's end leaves the same 2 pixels free as at
  // the top.
  SplitterChevron(hDC, 1, band.bottom - 9, lOpens, kLineColour);
  const kit::OwnedBitmap grip(CREATEGRIP(kLineColour));
  window::PALBMPDRAW(hDC, band.top + 12, 1, grip, nullptr, 0, 0, RGB(255, 0, 0));
}

bool TSplitterEx::OnPaintedGrip(int nRow, int nCol) {
  if (!lPaintGrip) return false;
  const RECT grip = GripRect();
  return nCol >= grip.left && nCol < grip.right && nRow >= grip.top && nRow < grip.bottom;
}

bool TSplitterEx::MMoved(int nRow, int nCol) {
  if (!OnPaintedGrip(nRow, nCol)) return false;
  static const auto hand = kit::TCursor::New("HAND");
  if (hand) SetCursor(hand->hCursor());
  return true;
}

window::Answer TSplitterEx::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  // The base class keeps the static and design cases and a drag under way, which nGuide marks by
  // being 0 or more.
  if (lStatic || lDesign || nGuide >= 0) return TSplitter::MouseMove(nRow, nCol, nKeyFlags);
  if (!MMoved(nRow, nCol)) {
    SetCursor(LoadCursor(nullptr, lVertical ? IDC_SIZEWE : IDC_SIZENS));
  }
  return window::Answer::Number(0);
}

window::Answer TSplitterEx::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  // Read before the base handler runs, since that handler may reset nGuide.
  const bool lDragged = nGuide >= 0;
  const window::Answer answer = TSplitter::LButtonUp(nRow, nCol, nKeyFlags);
  if (!lDragged) return answer;
  // A drag that ends at 15 or less counts as collapsed and leaves nOldLeft alone, so a later
  // double click still has an open position to go back to.
  if (Position() > kCollapsedNarrow) nOldLeft = Position();
  SplitterDesk().MainLayout();
  return answer;
}

// Toggles on the bar's present position, not on a flag: from 220 it stores 220 and collapses, and
// from 15 or less it moves back to the stored 220.
void TSplitterEx::SetMarginEx() {
  if (Position() <= kCollapsedNarrow) {
    MoveTo(nOldLeft);
  } else {
    nOldLeft = Position();
    const bool lJournal =
        xb::Upper(SplitterDesk().ActiveChildTitle()).find(kJournalEntryTitle) != std::string::npos;
    MoveTo(lJournal ? kCollapsedNarrow : kCollapsedShut);
  }
  Refresh();
  SplitterDesk().MainLayout();
}

void TSplitterEx::MenuContextual(int nRow, int nCol) {
  const auto menu = MENUBEGIN(true);
  for (int k = 0; k < static_cast<int>(std::size(kRatioPrompts)); ++k) {
    // Prompt k stands for 20% plus k times 10%, so the order of kRatioPrompts must follow these
    // steps: k = 3 gives 0.5, or 500 of a 1000-pixel client.
    const double share = 0.2 + 0.1 * k;
    MENUADDITEM({.cPrompt = kRatioPrompts[k], .bAction = [this, share](TMenuItem&) {
                   const int width = SplitterDesk().MainClientWidth();
                   if (width > 0) SetPosition(static_cast<int>(std::lround(width * share)));
                 }});
  }
  MENUEND();
  if (hWnd) {
    menu->Activate(nRow, nCol, this);
  } else {
    // Without a window there is nothing to open the menu over, so it is ended at once.
    menu->End();
  }
}

void TSplitterEx::SetContextual() {
  bRClicked = [this](int nRow, int nCol, WPARAM, window::TWindow*) { MenuContextual(nRow, nCol); };
}

// After the base class has moved its controls, this shares the space right of the bar among the
// side-by-side children, provided the bar is vertical, LLOOK07 holds, there are two or more
// children and at least one is in aHindCtrls.
void TSplitterEx::AdjustCtrols(int nDelta) {
  TSplitter::AdjustCtrols(nDelta);
  if (!lVertical || !base::LLOOK07()) return;
  SplitterDesktop& desk = SplitterDesk();
  const std::vector<window::TWindow*> children = desk.SideBySideChildren();
  if (children.size() < 2) return;
  const bool lChildrenAfter = std::any_of(aHindCtrls.begin(), aHindCtrls.end(), [&](auto* c) {
    return c && std::find(children.begin(), children.end(), c) != children.end();
  });
  if (!lChildrenAfter) return;
  // Side by side from the bar's right edge to the client's, each the same share of the width.
  const SIZE client = desk.MdiClientSize();
  const int from = GetLeft() + nWidth();
  const int height = std::max(0, static_cast<int>(client.cy) - desk.WindowTabsHeight());
  // With a client 1000 wide, from = 205 and three children, each gets 795 / 3 = 265, at 205, 470
  // and 735. A division remainder stays free at the right, and a null child still uses up its
  // slot.
  const int share =
      std::max(0, static_cast<int>(client.cx) - from) / static_cast<int>(children.size());
  for (size_t k = 0; k < children.size(); ++k) {
    window::TWindow* child = children[k];
    if (!child || !child->hWnd) continue;
    MoveWindow(child->hWnd, from + static_cast<int>(k) * share, 0, share, height, TRUE);
    child->CoorsUpdate();
  }
}

}  // namespace menus

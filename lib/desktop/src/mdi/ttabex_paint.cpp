// The window tab strip's painting and mouse: tabs measured in the strip's font, cut at the
// strip's width - 50 with the system's arrow bitmaps, the close box of the hovered tab.
#include <algorithm>

#include "controls/off_screen.h"
#include "controls/tbitmap_paint.h"
#include "controls/tcolors.h"
#include "desktop/ttabex.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "menus/menu_paint.h"
#include "window/drawing.h"
#include "window/twindow.h"

namespace desktop {
namespace {

// The system's scroll-arrow bitmaps (OBM_LFARROW, OBM_RGARROW).
constexpr int kTabArrowLeft = 32750;
constexpr int kTabArrowRight = 32751;
constexpr window::Colour kTabSeparator = 12632256;
constexpr window::Colour kTabGrey = 8421504;

struct TabSchemeColours {
  window::Colour group, border, pane1, pane2;
};

// Takes the colours of the current scheme when there is one, else the system's. In the second case
// group and pane2 are both the button face.
TabSchemeColours TabColours() {
  if (const auto scheme = controls::OCOLOR()) {
    return {scheme->nClrGroup(), scheme->nClrBorde(), scheme->nClrTPane1(), scheme->nClrTPane2()};
  }
  const window::Colour face = GetSysColor(COLOR_BTNFACE);
  const window::Colour shadow = GetSysColor(COLOR_BTNSHADOW);
  return {face, shadow, GetSysColor(COLOR_3DLIGHT), face};
}

// Measures in the font selected in hDC, so Paint must select the strip's font before it calls
// LayOut.
int TabTextWidth(HDC hDC, const std::string& cText) {
  SIZE size{};
  GetTextExtentPoint32A(hDC, cText.c_str(), static_cast<int>(cText.size()), &size);
  return size.cx;
}

void DrawTabArrow(HDC hDC, int nBitmap, int nRow, int nCol) {
  // With a null instance LoadBitmapA loads one of the system's own bitmaps. If that fails, no
  // arrow is drawn.
  const kit::OwnedBitmap arrow(LoadBitmapA(nullptr, MAKEINTRESOURCEA(nBitmap)));
  if (arrow) window::PALBMPDRAW(hDC, nRow, nCol, arrow);
}

}  // namespace

void TTabItem::Paint(HDC hDC, bool lOver, window::Colour nClrClose, window::Colour nClrInner,
                     bool lSelected) {
  // LayOut empties the rectangle of a tab that does not fit or is scrolled away, and such a tab
  // draws nothing.
  if (aRect.nRight <= aRect.nLeft) return;
  const TabSchemeColours colours = TabColours();
  // TRect takes top, left, bottom, right. The background is 3 pixels narrower at either side than
  // the tab: columns 0 to 100 are filled from 3 to 97.
  const kit::TRect inner{aRect.nTop, aRect.nLeft + 3, aRect.nBottom, aRect.nRight - 3};
  if (lSelected) {
    if (lDisable) {
      window::FILLSOLIDRECT(hDC, inner, kTabSeparator);
    } else if (menus::LSPEED()) {
      window::DEGRADASO(hDC, inner, colours.pane2, colours.pane2, true);
    } else {
      window::FILLSOLIDRECT(hDC, inner, window::COLORMEDIO(colours.pane1, colours.pane1));
    }
  }
  if (lOver && oWnd) window::BOXEX(hDC, inner, oWnd->nClrBorder);
  // Grey when disabled, white when selected in the dark look, else the DC's current colour.
  COLORREF text = GetTextColor(hDC);
  if (lDisable) {
    text = kTabGrey;
  } else if (lSelected && window::LBLACKLOOK()) {
    text = RGB(255, 255, 255);
  }
  // The former colour goes back after the text, because the next tab reads the DC's current colour
  // as its default.
  const COLORREF previous = SetTextColor(hDC, text);
  RECT box = aRect.ToRECT();
  DrawTextA(hDC, cPrompt.c_str(), static_cast<int>(cPrompt.size()), &box,
            DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  SetTextColor(hDC, previous);
  if (lOver && lShowBtn && WindowEnabled() && oWnd) {
    // For a tab with top 3 and right edge 100 the box spans rows 5 to 13 and columns 87 to 95. It
    // is kept in the strip, where LButtonDown tests the click against it.
    const kit::TRect close{aRect.nTop + 2, aRect.nRight - 13, aRect.nTop + 10, aRect.nRight - 5};
    oWnd->aBotonClose = close;
    window::FILLSOLIDRECT(hDC, close, nClrClose);
    window::BOX(hDC, close, 0);
    window::FILLSOLIDRECT(hDC, {close.nTop + 2, close.nLeft + 2, close.nTop + 7, close.nLeft + 7},
                          nClrInner);
    // These are the middles of the four sides of the 5 by 5 inner square; painting them in the box
    // colour leaves a rough cross.
    for (const auto& [dy, dx] : {std::pair{2, 0}, {0, 2}, {4, 2}, {2, 4}}) {
      ::SetPixel(hDC, close.nLeft + 2 + dx, close.nTop + 2 + dy, nClrClose);
    }
  }
}

// Places the desk tab and then the tabs from nFirst on, leaving an empty rectangle for those that
// are not visible. Painting and hit tests both rely on these rectangles.
bool TTabEx::LayOut(HDC hDC, int nWidth, int nHeight) {
  const int count = static_cast<int>(aItems.size());
  for (int i = 0; i < std::min(nFirst - 1, count); ++i) aItems[i]->aRect = {};
  oDash->aRect = {};
  // The scroll position can lie beyond the list once tabs have been removed; Paint then draws
  // neither tabs nor arrows.
  if (nFirst - 1 > count) return false;
  int x = 0;
  if (kit::Seam<TabsFrameLink>::Get().HasDashboard()) {
    const int width = 20 + TabTextWidth(hDC, kDeskPrompt) + 20;
    oDash->aRect = {3, x, nHeight - 3, x + width};
    x += width;
  }
  bool hidden = false;
  nLast = 0;
  for (int i = nFirst - 1; i < count; ++i) {
    TTabItem& item = *aItems[i];
    const int width = 20 + TabTextWidth(hDC, item.cPrompt) + 20;
    item.aRect = {3, x, nHeight - 3, x + width};
    // The last 50 pixels are kept for the arrows. In a strip of 400, tabs 120 wide starting at 0,
    // 120 and 240 end at 120, 240 and 360, so the third passes 350 and is hidden, and nLast is 2.
    // Since x still advances, the tabs after it are hidden too.
    if (x + width > nWidth - 50) {
      item.aRect = {};
      hidden = true;
    } else {
      nLast = i + 1;
    }
    x += width;
  }
  // Without a DC this only sets the arrow rectangles; Paint calls it again to draw them above the
  // tabs.
  PaintArrows(nullptr, nWidth, hidden);
  return true;
}

void TTabEx::PaintArrows(HDC hDC, int nWidth, bool lHidden) {
  // The left arrow exists once the strip is scrolled, the right one while a tab is cut off. At
  // width 400 they cover columns 360 to 377 and 377 to 395.
  aBtnLeft = nFirst > 1 ? kit::TRect{4, nWidth - 40, 21, nWidth - 23} : kit::TRect{};
  aBtnRight = lHidden ? kit::TRect{4, nWidth - 23, 21, nWidth - 5} : kit::TRect{};
  if (!hDC) return;
  if (nFirst > 1) DrawTabArrow(hDC, kTabArrowLeft, 4, nWidth - 40);
  if (lHidden) DrawTabArrow(hDC, kTabArrowRight, 4, nWidth - 23);
}

window::Answer TTabEx::Display() { return controls::DisplayThroughPaint(*this); }

window::Answer TTabEx::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  const int width = client.right, height = client.bottom;
  const TabSchemeColours colours = TabColours();
  // Everything is drawn in memory first, so the strip does not flicker while the mouse moves over
  // it.
  controls::PaintOffScreen(hDC, width, height, [&](HDC hMem) {
    window::FILLSOLIDRECT(hMem, {0, 0, height, width}, colours.group);
    window::BOX(hMem, {0, 0, height - 1, width - 1}, colours.border);
    SetBkMode(hMem, TRANSPARENT);
    const kit::SelectedObject font(
        hMem, GetFont() ? GetFont()->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    // The close box is set again only if a hovered tab draws one, so that a click cannot hit a box
    // from an earlier painting.
    aBotonClose = {};
    if (LayOut(hMem, width, height)) {
      // The desk tab has no position to compare with nOver, so its hover state comes from the last
      // mouse position.
      oDash->Paint(hMem, oDash->IsOver(nxRow, nxCol), 0, colours.group, lSelDash);
      const int count = static_cast<int>(aItems.size());
      bool first = true;
      for (int i = 1; i <= count; ++i) {
        TTabItem& item = *aItems[i - 1];
        if (item.aRect.nRight <= item.aRect.nLeft) continue;
        // Separators go between visible tabs, so the first one drawn has none at its left.
        if (!first) {
          const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, kTabSeparator));
          const kit::SelectedObject selected(hMem, pen);
          MoveToEx(hMem, item.aRect.nLeft, item.aRect.nTop + 4, nullptr);
          LineTo(hMem, item.aRect.nLeft, item.aRect.nBottom - 4);
        }
        first = false;
        const window::Colour close = (count > 1 && i != count) ? 1 : 0;
        item.Paint(hMem, i == nOver, close, colours.group, i == nOption && !lSelDash);
      }
      // LayOut's finding that tabs are hidden is read back from the right arrow's rectangle.
      PaintArrows(hMem, width, aBtnRight.nRight > aBtnRight.nLeft);
    }
  });
  return window::Answer::Number(0);
}

// ---- Mouse ----

window::Answer TTabEx::MouseMove(int nRow, int nCol, WPARAM) {
  nxRow = nRow;
  nxCol = nCol;
  const int over = GetOver(nRow, nCol);
  const bool overDash = oDash->IsOver(nRow, nCol);
  const bool hand = over > 0 || overDash || window::PTINRECT(nRow, nCol, aBtnLeft) ||
                    window::PTINRECT(nRow, nCol, aBtnRight) || window::PTINRECT(nRow, nCol, aSplit);
  SetCursor(LoadCursor(nullptr, hand ? IDC_HAND : IDC_ARROW));
  // Repaints when the hovered tab changes. The desk tab leaves nOver at 0, so entering it would go
  // unnoticed without the second test.
  if (over != nOver || overDash) {
    window::STARTTRACKMOUSELEAVE(hWnd);
    nOver = over;
    Refresh(false);
  }
  return window::Answer::Number(0);
}

window::Answer TTabEx::MouseLeave() {
  // GetOver returns 0 or more, so -1 makes the next MouseMove count as a change and ask for leave
  // tracking again.
  nOver = -1;
  nxRow = nxCol = -1;
  Refresh(false);
  ReleaseCapture();
  return window::Answer::Number(0);
}

// Tests the desk tab, then the tabs with the close box of the hovered one, then the arrows. A
// disabled tab can be neither selected nor closed.
window::Answer TTabEx::LButtonDown(int nRow, int nCol, WPARAM) {
  if (kit::Seam<TabsFrameLink>::Get().HasDashboard() && oDash->IsOver(nRow, nCol)) {
    lSelDash = true;
    SetOption(0);
    Refresh(false);
    return window::Answer::Number(0);
  }
  lSelDash = false;
  const int n = GetOver(nRow, nCol);
  if (n > 0) {
    const std::shared_ptr<TTabItem> item = aItems[n - 1];
    if (item->lDisable) return window::Answer::Number(0);
    if (window::PTINRECT(nRow, nCol, aBotonClose) && item->WindowEnabled()) {
      nOption = n;
      lProcesando = false;
      DelItem(n, true);
    } else {
      SetOption(n);
    }
  } else if (window::PTINRECT(nRow, nCol, aBtnRight)) {
    // The arrows scroll by one tab, and nFirst stays between 1 and the number of tabs.
    nFirst = std::min(nFirst + 1, static_cast<int>(aItems.size()));
  } else if (window::PTINRECT(nRow, nCol, aBtnLeft)) {
    nFirst = std::max(nFirst - 1, 1);
  }
  Refresh(false);
  return window::Answer::Number(0);
}

}  // namespace desktop

// TFolder painting: the classic strip of bevelled tabs and the themed one ("TAB" parts), both
// into an off-screen bitmap of the client size copied to the screen at the end.
#include <algorithm>

#include "controls/off_screen.h"
#include "controls/tbitmap_paint.h"
#include "controls/tfolder.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "window/drawing.h"
#include "window/themes.h"

namespace controls {
namespace {

// Draws a folder's tabs and page frame by one of two painters, chosen at every paint from the
// theme state. Both walk the prompts from left to right with a running x, give empty prompts no
// room and rebuild aCoors, so after a paint it holds the rectangles of the visible tabs and empty
// ones for the rest. They also extend aEnable to match. Tabs are indexed from 0 while nOption
// counts from 1, hence the + 1 in the comparisons.
constexpr int kFolderTabPadding = 13;
// Part and state numbers of the visual styles' "TAB" class. kThemeNormal also serves as the state
// passed for the pane.
constexpr int kThemeTabItem = 1, kThemePane = 9;
constexpr int kThemeNormal = 1, kThemeSelected = 3, kThemeDisabled = 4;

// LineTo leaves out the end point, so callers pass one pixel past the last one they want. The pen
// must leave the DC before it is deleted, which is why selected is declared after it and destroyed
// first.
void FolderLine(HDC hDC, int x1, int y1, int x2, int y2, COLORREF colour) {
  const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
  const kit::SelectedObject selected(hDC, pen);
  MoveToEx(hDC, x1, y1, nullptr);
  LineTo(hDC, x2, y2);
}

// DrawTextA takes "&" as the mark of an underlined letter, so the raw prompt is passed here, not
// the text used for measuring.
void FolderText(HDC hDC, const std::string& text, const kit::TRect& r, COLORREF colour) {
  SetTextColor(hDC, colour);
  RECT rc = r.ToRECT();
  DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &rc,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

window::Answer TFolder::Display() { return DisplayThroughPaint(*this); }

window::Answer TFolder::Paint() {
  const kit::TRect client = GetCliRect();
  PaintOffScreen(cPS.hdc, client.nWidth(), client.nHeight(), [this](HDC hMem) {
    // Both answers are needed: the program must be themed and a theme must be active, otherwise
    // the classic bevels are drawn.
    if (window::C5_ISAPPTHEMED() && window::C5_ISTHEMEACTIVE()) {
      Paint2(hMem);
    } else {
      PaintClassic(hMem);
    }
  });
  return window::Answer::Number(0);
}

void TFolder::PaintClassic(HDC hDC) {
  const kit::TRect client = GetCliRect();
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF black = 0;
  // The last row of the strip, shared by the bottoms of the tabs and the top of the page. The page
  // fill starts one row below it, at FD_Height, so the two fills meet without overlapping.
  const int base = FD_Height - 1;
  // The strip in the owner's colours (there is no shared dialog background to show through);
  // the page area in the folder's.
  const COLORREF ownerPane = oWnd ? oWnd->nClrPane : nxClrPane;
  window::FillRectOpaque(hDC, RECT{0, base + 1, client.nRight, client.nBottom}, nxClrPane);
  RECT strip{0, 0, client.nRight, FD_Height};
  HBRUSH ownerBrush = oWnd && oWnd->oBrush ? oWnd->oBrush->hBrush() : nullptr;
  if (ownerBrush) {
    FillRect(hDC, &strip, ownerBrush);
  } else {
    window::FillRectOpaque(hDC, strip, ownerPane);
  }
  // The page frame: highlight on the left, black with a shadow line inside at bottom and right.
  FolderLine(hDC, 0, base, 0, client.nBottom, light);
  FolderLine(hDC, 0, client.nBottom - 1, client.nRight, client.nBottom - 1, black);
  FolderLine(hDC, 1, client.nBottom - 2, client.nRight - 1, client.nBottom - 2, shadow);
  FolderLine(hDC, client.nRight - 1, base, client.nRight - 1, client.nBottom, black);
  FolderLine(hDC, client.nRight - 2, base + 1, client.nRight - 2, client.nBottom - 1, shadow);

  SetBkMode(hDC, TRANSPARENT);
  const kit::SelectedObject font(hDC, oFont ? oFont->hFont() : GetStockObject(DEFAULT_GUI_FONT));
  // Rectangles are reset on each paint, so a tab hidden since the last one keeps no old position.
  // aEnable is only resized: existing flags stay and added tabs start enabled.
  aCoors.assign(aPrompts.size(), kit::TRect{});
  aEnable.resize(aPrompts.size(), true);
  int x = 0;
  kit::TRect current{};
  for (size_t i = 0; i < aPrompts.size(); ++i) {
    if (aPrompts[i].empty()) continue;  // a hidden tab takes no room
    const bool isCurrent = static_cast<int>(i) + 1 == nOption;
    const int w = TabTextWidth(hDC, aPrompts[i]) + kFolderTabPadding;
    // The order is top, left, bottom, right. The current tab starts at y 4 and the others at y 6,
    // so it stands two pixels higher.
    const kit::TRect r{isCurrent ? 4 : 6, x, base, x + w};
    aCoors[i] = r;
    window::FillRectOpaque(hDC, RECT{r.nLeft + 1, r.nTop + 1, r.nRight - 1, r.nBottom}, nxClrPane);
    FolderLine(hDC, r.nLeft, r.nBottom, r.nLeft, r.nTop + 2, light);
    FolderLine(hDC, r.nLeft, r.nTop + 2, r.nLeft + 2, r.nTop, light);
    FolderLine(hDC, r.nLeft + 2, r.nTop, r.nRight - 2, r.nTop, light);
    FolderLine(hDC, r.nRight - 2, r.nTop + 1, r.nRight - 2, r.nBottom, shadow);
    FolderLine(hDC, r.nRight - 1, r.nTop + 2, r.nRight - 1, r.nBottom, black);
    // i counts from 0 and nOption from 1, so equality means the next tab: with nOption 2 it is
    // index 2, the third tab. The i > 0 test keeps the first tab out when nOption is 0.
    if (i > 0 && static_cast<int>(i) == nOption) {
      // The tab after the current one: its left two columns in the pane colour.
      window::FillRectOpaque(hDC, RECT{r.nLeft, r.nTop + 2, r.nLeft + 2, r.nBottom}, nxClrPane);
    }
    const std::string& prompt = aPrompts[i];
    if (aEnable[i]) {
      FolderText(hDC, prompt, r, nClrText);
    } else {
      // A highlight copy one pixel down and to the right, then the grey text over it, gives the
      // etched look of a disabled prompt. The order matters, as the second call must stay on top.
      FolderText(hDC, prompt, kit::TRect{r.nTop + 1, r.nLeft + 1, r.nBottom + 1, r.nRight + 1},
                 light);
      FolderText(hDC, prompt, r, GetSysColor(COLOR_GRAYTEXT));
    }
    if (isCurrent) {
      current = r;
      // Painting the base row in the pane colour under the current tab opens it into the page.
      FolderLine(hDC, r.nLeft + 1, base, r.nRight - 2, base, nxClrPane);
    } else {
      FolderLine(hDC, r.nLeft, base, r.nRight, base, light);
    }
    x += w;
  }
  // The strip's base line left and right of the current tab.
  if (current.nRight > 0) {
    FolderLine(hDC, 0, base, current.nLeft, base, light);
    FolderLine(hDC, current.nRight, base, client.nRight, base, light);
  } else {
    FolderLine(hDC, 0, base, client.nRight, base, light);
  }
}

void TFolder::Paint2(HDC hDC) {
  const kit::TRect client = GetCliRect();
  const std::optional<window::ThemeHandle> theme = window::C5_OPENTHEMEDATA(hWnd, "TAB");
  if (!theme || *theme == nullptr) {
    PaintClassic(hDC);  // no theme to draw with after all
    return;
  }
  window::FillRectOpaque(hDC, client.ToRECT(), oWnd ? oWnd->nClrPane : nxClrPane);
  SetBkMode(hDC, TRANSPARENT);
  {
    const kit::SelectedObject font(hDC, GetStockObject(DEFAULT_GUI_FONT));
    const size_t pages = aDialogs.size();
    // The loop runs over the pages, but prompts may outnumber them. Sizing for the larger count
    // keeps either index valid, and prompts without a page get an empty rectangle.
    aCoors.assign(std::max(pages, aPrompts.size()), kit::TRect{});
    aEnable.resize(aCoors.size(), true);
    int x = client.nLeft;
    for (size_t i = 0; i < pages; ++i) {
      const std::string prompt = i < aPrompts.size() ? aPrompts[i] : std::string();
      if (prompt.empty()) continue;
      const bool isCurrent = static_cast<int>(i) + 1 == nOption;
      SIZE size{};
      const std::string text = FolderPromptText(prompt);
      // The width comes from FolderPromptText's result in the same stock font that is selected for
      // drawing, so changing the font means changing both.
      GetTextExtentPoint32A(hDC, text.c_str(), static_cast<int>(text.size()), &size);
      const kit::TRect r{client.nTop + (isCurrent ? 0 : 2), x, client.nTop + FD_Height,
                         x + size.cx + kFolderTabPadding};
      aCoors[i] = r;
      x = r.nRight;
      // The current tab only reserves its place here. Drawn now, it would be covered by the next
      // tab and the pane.
      if (isCurrent) continue;
      window::C5_DRAWTHEMEBACKGROUND(*theme, hDC, kThemeTabItem,
                                     aEnable[i] ? kThemeNormal : kThemeDisabled, r);
      FolderText(hDC, prompt, r, aEnable[i] ? nClrText : GetSysColor(COLOR_GRAYTEXT));
    }
    // The pane starts at FD_Height - 1 and so covers the last row of the tabs already drawn. The
    // current tab, made one pixel taller below, then covers the pane's top edge.
    window::C5_DRAWTHEMEBACKGROUND(
        *theme, hDC, kThemePane, kThemeNormal,
        kit::TRect{FD_Height - 1, client.nLeft, client.nBottom, client.nRight});
    // The current tab last, over its neighbours: 3 pixels wider on each side that has one and one
    // pixel taller.
    const size_t at = static_cast<size_t>(nOption) - 1;
    // With nOption 0 the subtraction wraps to a huge index, so the range tests must come before
    // aCoors and aPrompts are read.
    if (nOption >= 1 && at < pages && at < aPrompts.size() && !aPrompts[at].empty()) {
      // This is a copy: the widening for the selected look does not reach aCoors, where
      // neighbouring tabs still meet edge to edge.
      kit::TRect r = aCoors[at];
      bool before = false, after = false;
      for (size_t j = 0; j < pages && j < aPrompts.size(); ++j) {
        if (aPrompts[j].empty() || j == at) continue;
        (j < at ? before : after) = true;
      }
      if (before) r.nLeft -= 3;
      if (after) r.nRight += 3;
      r.nBottom += 1;
      window::C5_DRAWTHEMEBACKGROUND(*theme, hDC, kThemeTabItem, kThemeSelected, r);
      FolderText(hDC, aPrompts[at], r, nClrText);
    }
  }
  window::C5_CLOSETHEMEDATA(*theme);
}

}  // namespace controls

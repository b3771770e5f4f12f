// TBar painting: the 2007 top bar with its title band, the 2007 bar with its accent band, the
// mode-2 bar under its header bitmap and the classic bar, each into an off-screen buffer; and
// the grip and separator bitmaps they draw.
#include <algorithm>
#include <array>

#include "bar_paint_buffer.h"
#include "base/program_hooks.h"
#include "controls/tbitmap_paint.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "menus/menu_paint.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "tbar_support.h"
#include "users/user_look.h"
#include "window/colour_maths.h"
#include "window/drawing.h"
#include "window/window_table.h"

namespace menus {
namespace {

// Draws a grip or separator made for this paint, its pure red left out.
void DrawKeyedBitmap(HDC hDC, const kit::OwnedBitmap& hBmp, int nX, int nY) {
  window::PALBMPDRAW(hDC, nY, nX, hBmp, nullptr, 0, 0, RGB(255, 0, 0));
}

}  // namespace

Answer TBar::Display() { return controls::DisplayThroughPaint(*this); }

Answer TBar::Paint() {
  if (!hWnd) return Answer::Pass();
  const controls::ControlDC dc(*this);
  const kit::TRect client = GetCliRect();
  // Declared after dc, so it is destroyed first, while the window's own DC is still there.
  const BarPaintBuffer buffer(dc.get(), client.nWidth(), client.nHeight());
  // The classic look is tested before the 2007 look, so it wins when both are on. PaintClassic
  // leaves out its own fill in this case, hence the fill here.
  if (users::LCLASSIC()) {
    const RECT all{0, 0, client.nWidth(), client.nHeight()};
    FillRect(buffer.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
    PaintClassic(buffer.get());
  } else if (base::LLOOK07() && nMode == 1) {
    if (lSuperior) {
      PaintLFF2(buffer.get());
    } else {
      PaintLFF(buffer.get());
    }
  } else if (nLineStyle == 0) {
    PaintQZ(buffer.get());
  } else {
    PaintClassic(buffer.get());
  }
  return Answer::Number(0);
}

void TBar::PaintLFF2(HDC hDC) {
  const auto scheme = BarScheme();
  const kit::TRect rc = GetCliRect();
  const int w = rc.nRight, h = rc.nBottom;
  const int band = lTitle ? 30 : 0;
  const bool dark = window::LBLACKLOOK();
  const bool full = FullScreen();
  if (!nRealH) nRealH = nHeight();
  const std::string caption = oWnd ? BarTitleText(oWnd->GetText()) : "";

  // The window helpers take top, left, bottom, right; the Win32 RECTs further down take left, top,
  // right, bottom. Mixing the two orders turns a shape on its side.
  window::FILLSOLIDRECT(hDC, {0, 0, h, w}, nClrPane);
  if (band) BarGradient(hDC, {1, 0, 1 + band, w - 1}, nClrBar1, nClrBar2);
  if (dark) {
    BarGradient(hDC, {1 + band, 0, h, w}, nClrBar1, nClrBar2);
  } else {
    window::FILLSOLIDRECT(hDC, {1 + band, 0, h, w}, scheme->nClrGroup());
  }

  if (lTitle) {
    const kit::OwnedFont font(
        CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma"));
    const kit::SelectedObject selected(hDC, font);
    SetTextColor(hDC, RGB(255, 255, 255));
    SetBkMode(hDC, TRANSPARENT);
    const int margin = BarScreenSize().cx <= 1024 ? 13 : 5;
    // Full screen leaves 40 pixels for the icon drawn at 5, 5. A folded bar leaves room for the
    // fold mark, which reaches column 12: the text starts at 20 on screens up to 1024 wide and at
    // 12 on wider ones.
    const int x = full ? 40 : lPlegado ? 7 + margin : 0;
    const int limit = lTieneCombo ? w - 1 - 190 : w - 1;
    RECT text{x, 1, limit, 1 + band};
    DrawTextA(hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }

  if (lHideBtns) {
    // The mouse handlers test against this rectangle, so the arrow can be hit only where the last
    // paint put it. A bar 1000 wide and 80 high gives rows 34 to 76 and columns 980 to 994.
    rcArrow = {rc.nTop + 34, w - 20, h - 4, w - 6};
    if (lOverArrow) window::BOX(hDC, rcArrow, scheme->nClrBorde());
    const int shift = lArrowDown ? 1 : 0;
    const kit::SelectedObject font(
        hDC, oFontLast ? oFontLast->hFont() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, dark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    RECT arrow{rcArrow.nLeft + shift, rcArrow.nTop + shift, rcArrow.nRight + shift,
               rcArrow.nBottom + shift};
    DrawTextA(hDC, "»", 1, &arrow, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    // Emptied so that the place of an arrow no longer drawn is not kept.
    rcArrow = {0, 0, 0, 0};
  }

  if (lTitle && !full) {
    // Each dot is 2 by 2 pixels with a step of 4, so they start at columns 40, 44, 48 and so on.
    const int dots = h > 70 ? 7 : 5;
    for (int k = 0; k < dots; ++k) {
      window::FILLSOLIDRECT(hDC, {40 + 4 * k, 6, 42 + 4 * k, 8}, 12632256);
    }
    if (lPlegar) {
      // The mark points down on a folded bar and up on an open one. At height 30 its base is on
      // row 19 and its tip on row 24; at height 80 the base is on row 77 and the tip on row 72.
      const bool folded = h <= kFoldedHeight;
      const COLORREF fill = folded || dark ? RGB(255, 255, 255) : scheme->nClrBorde();
      const POINT down[3] = {{2, h - 11}, {12, h - 11}, {7, h - 6}};
      const POINT up[3] = {{1, h - 3}, {11, h - 3}, {6, h - 8}};
      const kit::OwnedBrush brush(CreateSolidBrush(fill));
      const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, fill));
      const kit::SelectedObject selectedBrush(hDC, brush);
      const kit::SelectedObject selectedPen(hDC, pen);
      Polygon(hDC, folded ? down : up, 3);
    }
  }
  if (!lTitle) {
    // The grip is 17 pixels high, so taking off 8 centres it: row 7 in a bar 30 high.
    DrawKeyedBitmap(hDC, CREATEGRIP(7689300), 5, h / 2 - 17 / 2);
    if (!full) {
      window::FILLSOLIDRECT(hDC, {band + 2, 13, h - 2, 14}, scheme->nClrBorde());
      window::FILLSOLIDRECT(hDC, {band + 2, 14, h - 2, 15}, RGB(255, 255, 255));
    }
  }
  if (full) {
    if (const auto main = window::WNDMAIN(); main && main->oIcon) {
      DrawIcon(hDC, 5, 5, main->oIcon->hIcon());
    }
  }
  SetWindowTextA(hWnd, "");
}

void TBar::PaintLFF(HDC hDC) {
  const auto scheme = BarScheme();
  const kit::TRect rc = GetCliRect();
  const int w = rc.nRight, h = rc.nBottom;
  // Runs once, at the first paint that finds controls: each is centred in height and moved 15
  // pixels right to clear the grip. The flag is cleared before the moves, so a paint they cause
  // cannot shift the controls again.
  if (lPrimera && !aControls.empty()) {
    lPrimera = false;
    for (auto& c : Controls<window::TControl>()) c.Move(h / 2 - c.nHeight() / 2, c.GetLeft() + 15);
  }
  window::FILLSOLIDRECT(hDC, {0, 0, h, w}, scheme->nClrGroup());
  const COLORREF from = scheme->nClrAccP1(), to = scheme->nClrAccP2();
  kit::TRect bandRect{1, 3, h - 2, w - 3};
  // With controls, the band takes its top and height from the first one and ends 10 pixels past
  // the right edge of the last, so it depends on their order in aControls.
  if (!aControls.empty()) {
    auto& first = *aControls.front();
    auto& last = *aControls.back();
    bandRect = {ControlTop(first), 3, ControlTop(first) + first.nHeight(),
                ControlLeft(last) + last.nWidth() + 10};
  }
  BarGradient(hDC, bandRect, from, to);
  // The four corner pixels go back to the starting colour of the gradient. The pairs hold row then
  // column, while SetPixel takes x first.
  for (const auto& [y, x] :
       std::array<std::pair<int, int>, 4>{{{bandRect.nTop, bandRect.nLeft},
                                           {bandRect.nTop, bandRect.nRight - 1},
                                           {bandRect.nBottom - 1, bandRect.nLeft},
                                           {bandRect.nBottom - 1, bandRect.nRight - 1}}}) {
    ::SetPixel(hDC, x, y, from);
  }
  DrawKeyedBitmap(hDC, CREATEGRIP(7689300), 5, h / 2 - 17 / 2);
  for (auto& btn : Controls<TBtnBmp>()) {
    if (!btn.lGroup) continue;
    if (nMode == 1 || nMode == 4) {
      DrawKeyedBitmap(hDC, CREATESEPARATOR(7689300), btn.GetLeft() - 5, btn.GetTop());
    } else {
      window::FILLSOLIDRECT(hDC, {btn.GetTop() - 4, 0, btn.GetTop() - 3, w}, 0);
    }
  }
}

void TBar::PaintQZ(HDC hDC) {
  const kit::TRect rc = GetCliRect();
  const int w = rc.nRight, h = rc.nBottom;
  constexpr COLORREF kYellow = 65535;
  window::FILLSOLIDRECT(hDC, {0, 0, h, w}, nClrPane);
  if (nMode == 1) window::FILLSOLIDRECT(hDC, {0, 0, 1, w}, kYellow);
  if (hBmpHeader) {
    const int bw = window::BMPWIDTH(hBmpHeader);
    // Centres a header narrower than the bar: 100 in 201 starts at column 49. The max below covers
    // the near fit, since 8 in 9 would give -1.
    const int x = bw < w ? w / 2 - bw / 2 - 1 : 0;
    window::PALBMPDRAW(hDC, 0, std::max(x, 0), hBmpHeader);
  }
  window::FILLSOLIDRECT(hDC, {0, w - 4, h, w}, kYellow);
  window::DRAWEDGE(hDC, {0, w - 4, h, w}, BDR_RAISEDOUTER, BF_RECT);
  for (auto& btn : Controls<TBtnBmp>()) {
    if (btn.lGroup) window::FILLSOLIDRECT(hDC, {btn.GetTop() - 4, 0, btn.GetTop() - 3, w - 4}, 0);
  }
  const int y = h - 10;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const kit::SelectedObject brush(hDC, black);
  // This arrow lies in the right half, where LButtonDown calls Up, and the next one in the left
  // half, where it calls Down. With a width of 60 they start at columns 37 and 17.
  if (!lTop) {
    const int x = 4 * (w / 6) - 3;
    rcArrowTop = {y - 2, x - 2, y + 5, x + 8};
    const POINT down[3] = {{x, y}, {x + 6, y}, {x + 3, y + 3}};
    Polygon(hDC, down, 3);
  }
  if (!lBottom) {
    const int x = 2 * (w / 6) - 3;
    rcArrowBottom = {y - 2, x - 2, y + 5, x + 8};
    const POINT up[3] = {{x, y + 3}, {x + 6, y + 3}, {x + 3, y}};
    Polygon(hDC, up, 3);
  }
}

void TBar::PaintClassic(HDC hDC) {
  const kit::TRect rc = GetCliRect();
  const int h = rc.nBottom;
  // Under LCLASSIC the background has been filled by Paint already.
  if (!users::LCLASSIC()) {
    const RECT all{0, 0, rc.nRight, rc.nBottom};
    FillRect(hDC, &all, oBrush ? oBrush->hBrush() : GetSysColorBrush(COLOR_BTNFACE));
  }
  if (!l3DBar || !(nMode == 1 || nMode == 4)) return;
  window::DRAWEDGE(hDC, {0, 0, rc.nBottom, rc.nRight}, BDR_RAISEDINNER, BF_RECT);
  if (aControls.empty() || !aControls.front()->hWnd) return;
  // The separators are drawn only if the first control has l97Look, which NewBar sets on buttons
  // without a border. For a group button at column 50 the shadow is on column 45 and the highlight
  // on 46.
  const auto* firstCtrl = ControlAt<window::TControl>(0);
  if (!firstCtrl || !firstCtrl->l97Look) return;
  for (auto& btn : Controls<TBtnBmp>()) {
    if (!btn.lGroup) continue;
    const int left = btn.GetLeft();
    window::FILLSOLIDRECT(hDC, {2, left - 5, h - 3, left - 4}, GetSysColor(COLOR_BTNSHADOW));
    window::FILLSOLIDRECT(hDC, {2, left - 4, h - 3, left - 3}, GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}

namespace {
// A bitmap on a pure red key colour; paint(hDC) draws on it.
template <typename Paint>
kit::OwnedBitmap KeyedBitmap(int nWidth, int nHeight, Paint paint) {
  const kit::WindowDC screen(nullptr);
  kit::MemoryDC mem(screen.hdc(), nWidth, nHeight);
  // Red marks what DrawKeyedBitmap leaves out, so paint must not use pure red for anything meant
  // to show. The bitmap is taken out of the memory DC at the end and belongs to the caller.
  window::FILLSOLIDRECT(mem.hdc(), {0, 0, nHeight, nWidth}, RGB(255, 0, 0));
  paint(mem.hdc());
  return kit::OwnedBitmap(mem.TakeBitmap());
}

}  // namespace

kit::OwnedBitmap CREATEGRIP(COLORREF nColor) {
  return KeyedBitmap(5, 17, [nColor](HDC hDC) {
    for (int k = 0; k < 4; ++k) {
      // The white square goes first, one pixel down and right, so the coloured one covers their
      // overlap and the white shows as a lit edge.
      window::FILLSOLIDRECT(hDC, {2 + 4 * k, 2, 4 + 4 * k, 4}, RGB(255, 255, 255));
      window::FILLSOLIDRECT(hDC, {1 + 4 * k, 1, 3 + 4 * k, 3}, nColor);
    }
  });
}

// The grip of CREATEGRIP turned on its side, with rows and columns exchanged.
kit::OwnedBitmap CREATEHGRIP(COLORREF nColor) {
  return KeyedBitmap(17, 5, [nColor](HDC hDC) {
    for (int k = 0; k < 4; ++k) {
      window::FILLSOLIDRECT(hDC, {2, 2 + 4 * k, 4, 4 + 4 * k}, RGB(255, 255, 255));
      window::FILLSOLIDRECT(hDC, {1, 1 + 4 * k, 3, 3 + 4 * k}, nColor);
    }
  });
}

kit::OwnedBitmap CREATESEPARATOR(COLORREF nColor) {
  return KeyedBitmap(4, 18, [nColor](HDC hDC) {
    // The coloured line is on column 1 and the white one on column 2, a row lower. PaintLFF places
    // the bitmap 5 pixels left of a button, so for a button at 50 they fall on columns 46 and 47.
    window::FILLSOLIDRECT(hDC, {1, 1, 16, 2}, nColor);
    window::FILLSOLIDRECT(hDC, {2, 2, 17, 3}, RGB(255, 255, 255));
  });
}

}  // namespace menus

// TTabs painting: the system's rounded tabs in the user's list colours (PaintQZ) and the
// classic sheet tabs (PaintClassic), both into an off-screen bitmap copied to the screen; and
// the prompts editor of the design mode.
#include <algorithm>

#include "controls/off_screen.h"
#include "controls/tbitmap_paint.h"
#include "controls/tfolder.h"
#include "controls/ttabs.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "stock/tbutton.h"
#include "users/user_look.h"
#include "window/drawing.h"
#include "window/tdialog.h"
#include "window/tmultiget.h"

namespace controls {
namespace {

// Draws the tab strip in one of two shapes and lets its prompts be edited as lines of text. Paint
// fills the background, then nLineStyle picks the painter: 0 the rounded tabs, which start at
// nFirst and stop where room ends, anything else the slanted sheets, which start at tab 1. Both
// take their widths from aSizes, which must already match aPrompts. PaintQZ also reports through
// lBottom whether the last tab was reached, which the scroll buttons read. EditPrompts hands its
// result to SetTabs, which measures and repaints.
constexpr COLORREF kTabsOutline = 8421504;  // grey 128
// The sides are straight down to 11, and seven one-pixel steps then reach 18, so the three values
// and the step count in PaintQZ belong together.
constexpr int kTabsTop = 1, kTabsBottom = 18, kTabsStraight = 11;

// Polygon fills with the selected brush and outlines with the selected pen. Both are declared
// before their selections, so they are deleted only after leaving the DC.
void TabsPolygon(HDC hDC, const std::vector<POINT>& points, COLORREF fill, COLORREF outline) {
  const kit::OwnedBrush brush(CreateSolidBrush(fill));
  const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, outline));
  const kit::SelectedObject selectedBrush(hDC, brush), selectedPen(hDC, pen);
  Polygon(hDC, points.data(), static_cast<int>(points.size()));
}

// r is a copy because DrawTextA wants a rectangle it may write to. A missing font falls back to
// the one TabsTextWidth measures with.
void TabsText(HDC hDC, const std::string& text, RECT r, COLORREF colour, HFONT hFont) {
  const kit::SelectedObject font(hDC, hFont ? hFont : GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(hDC, colour);
  DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Strips blanks, tabs and carriage returns at both ends: " Page 1\r" becomes "Page 1". Text of
// nothing else gives an empty string, and blanks inside are kept.
std::string TabsTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

window::Answer TTabs::Display() { return DisplayThroughPaint(*this); }

window::Answer TTabs::Paint() {
  if (oCombo) {
    // A combo box stands in for the strip.
    SetWindowPos(hWnd, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hWnd, SW_HIDE);
    return window::Answer::Number(0);
  }
  const kit::TRect client = GetCliRect();
  PaintOffScreen(cPS.hdc, client.nWidth(), client.nHeight(), [this, client](HDC hMem) {
    const RECT all = client.ToRECT();
    if (nLineStyle == 1 && oBrush && oBrush->hBrush()) {
      FillRect(hMem, &all, oBrush->hBrush());  // the "TABS" brush
    } else {
      window::FillRectOpaque(hMem, all, nClrPane);
    }
    if (nLineStyle == 0) {
      PaintQZ(hMem);
    } else {
      PaintClassic(hMem);
    }
  });
  return window::Answer::Number(0);
}

// Each tab covers size + 2 * nMargen, and the next starts size + 10 further on. With nMargen 5 and
// a size of 60 the first runs from 5 to 75 and the second starts at 75.
void TTabs::PaintQZ(HDC hDC) {
  const int width = GetCliRect().nWidth();
  SetBkMode(hDC, TRANSPARENT);
  int x = 5;
  for (int n = std::max(nFirst, 1); n <= Len(); ++n) {
    const int size = aSizes[static_cast<size_t>(n) - 1];
    const int right = x + size + 2 * nMargen;
    // A tab that does not fit whole is not drawn at all, and the loop ends there. lBottom stays
    // false, so the buttons can still scroll on.
    if (right > width) {
      lBottom = false;
      break;
    }
    if (n == Len()) lBottom = true;
    // Flat top, straight sides to y 11, then rounded in one-pixel steps to the bottom.
    std::vector<POINT> points{{x, kTabsTop}, {x, kTabsStraight}};
    // For a tab from 5 to 75 the left corner goes from (6,12) to (12,18), and the next loop
    // mirrors it from (68,18) back to (74,12). The points must follow the outline in order, or the
    // filled shape would cross itself.
    for (int step = 1; step <= 7; ++step) points.push_back({x + step, kTabsStraight + step});
    for (int step = 7; step >= 1; --step) points.push_back({right - step, kTabsStraight + step});
    points.push_back({right, kTabsStraight});
    points.push_back({right, kTabsTop});
    points.push_back({x, kTabsTop});
    const bool current = n == nxOption;
    TabsPolygon(hDC, points, current ? users::NCLRBACKFOCUS() : users::NCLRBHDR(), kTabsOutline);
    TabsText(hDC, aPrompts[static_cast<size_t>(n) - 1], RECT{x, kTabsTop, right, kTabsBottom},
             current ? users::NCLRFOREFOCUS() : users::NCLRTEXT(),
             current ? (oFont ? oFont->hFont() : nullptr) : (oFont2 ? oFont2->hFont() : nullptr));
    x += size + 10;
  }
}

void TTabs::PaintClassic(HDC hDC) {
  const int width = GetCliRect().nWidth();
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  window::FillRectOpaque(hDC, RECT{0, 0, width, 1}, shadow);
  window::FillRectOpaque(hDC, RECT{0, 1, width, 2}, 0);
  SetBkMode(hDC, TRANSPARENT);
  // A sheet hangs from the top line and narrows downwards. At x 5 with size 60 its corners are
  // (5,1), (10,15), (74,15) and (79,1); the next starts at 75, so neighbours overlap by four
  // pixels at the top.
  auto sheet = [&](int x, int size) {
    return std::vector<POINT>{{x, 1}, {x + 5, 15}, {x + 9 + size, 15}, {x + 14 + size, 1}};
  };
  // The others first, each over its left neighbour, then the current one whole on top.
  int x = 5;
  // Stays -1 when nxOption names no tab, and the second pass is then skipped.
  int currentX = -1;
  for (int n = 1; n <= Len(); ++n) {
    const int size = aSizes[static_cast<size_t>(n) - 1];
    if (n == nxOption) {
      currentX = x;
    } else {
      TabsPolygon(hDC, sheet(x, size), GetSysColor(COLOR_INACTIVECAPTION), 0);
      TabsText(hDC, aPrompts[static_cast<size_t>(n) - 1], RECT{x + 5, 1, x + 9 + size, 15},
               GetSysColor(COLOR_INACTIVECAPTIONTEXT), oFont2 ? oFont2->hFont() : nullptr);
    }
    x += size + 10;
  }
  if (currentX >= 0 && nxOption >= 1 && nxOption <= Len()) {
    const int size = aSizes[static_cast<size_t>(nxOption) - 1];
    TabsPolygon(hDC, sheet(currentX, size), nClrPane, 0);
    // Covers the black outline along the top of the current sheet, so that it joins the area
    // above. It has to follow the polygon, which draws that line.
    window::FillRectOpaque(hDC, RECT{currentX + 1, 1, currentX + 14 + size, 2},
                           GetSysColor(COLOR_BTNFACE));
    const kit::OwnedPen lightPen(CreatePen(PS_SOLID, 1, light));
    const kit::OwnedPen shadowPen(CreatePen(PS_SOLID, 1, shadow));
    {
      // The block ends the selection of the light pen before the shadow pen is selected, so the DC
      // gets its objects back in the right order.
      const kit::SelectedObject lightLine(hDC, lightPen);
      MoveToEx(hDC, currentX + 1, 2, nullptr);
      LineTo(hDC, currentX + 5, 14);
    }
    {
      const kit::SelectedObject shadowLine(hDC, shadowPen);
      MoveToEx(hDC, currentX + 13 + size, 2, nullptr);
      LineTo(hDC, currentX + 9 + size, 14);
    }
    TabsText(hDC, aPrompts[static_cast<size_t>(nxOption) - 1],
             RECT{currentX + 5, 1, currentX + 9 + size, 15}, nClrText,
             oFont2 ? oFont2->hFont() : nullptr);
  }
}

// Only aPrompts has an editor of its own; other properties get an empty function, which the caller
// must test before calling. The returned one holds a plain pointer and must not be run after the
// strip is gone.
std::function<void()> TTabs::Inspect(const std::string& cProperty) {
  if (cProperty != "aPrompts") return {};
  TTabs* self = this;
  return [self] { self->EditPrompts(); };
}

void TTabs::EditPrompts() {
  std::string text;
  // A multi-line edit control breaks lines at the pair "\r\n", so each prompt gets its own line.
  for (const std::string& prompt : aPrompts) text += prompt + "\r\n";
  auto dialog =
      window::TDialog::New({.cCaption = "Edit prompts",
                            .oFont = kit::TFont::New({.cFaceName = "Ms Sans Serif", .nHeight = -8}),
                            .nWidth = 300,
                            .nHeight = 178});
  window::MultiGetArgs memo;
  memo.nRow = 5, memo.nCol = 5, memo.lPixel = true, memo.nWidth = 284, memo.nHeight = 120;
  memo.oWnd = dialog.get();
  // This block and the Ok action refer to local variables, which works only because Activate
  // returns after the dialog has closed.
  memo.bSetGet = [&text](std::optional<xb::Value> v) {
    if (v) text = v->AsText();
    return xb::Value(text);
  };
  auto memoCtl = window::TMultiGet::New(memo);
  bool accepted = false;
  window::TDialog* dlg = dialog.get();
  stock::TButton::New({.nRow = 130,
                       .nCol = 140,
                       .cCaption = "&Ok",
                       .oWnd = dlg,
                       .bAction =
                           [&accepted, &text, memoCtl, dlg](stock::TButton&) {
                             accepted = true;
                             // The text is fetched while the control still has its window, so
                             // before End closes the dialog.
                             if (memoCtl->hWnd) text = memoCtl->GetText();
                             dlg->End(IDOK);
                           },
                       .nWidth = 70,
                       .nHeight = 24,
                       .lDefault = true,
                       .lPixel = true});
  stock::TButton::New({.nRow = 130,
                       .nCol = 218,
                       .cCaption = "&Cancel",
                       .oWnd = dlg,
                       .bAction = [dlg](stock::TButton&) { dlg->End(IDCANCEL); },
                       .nWidth = 70,
                       .nHeight = 24,
                       .lPixel = true,
                       .lCancel = true});
  dialog->Activate({.lCentered = true});
  // Cancelling, or closing the dialog in another way, leaves the prompts as they were.
  if (!accepted) return;
  std::vector<std::string> prompts;
  size_t start = 0;
  // Splits at "\n" and lets TabsTrim take off the "\r". "One\r\n\r\nTwo\r\n" gives "One" and
  // "Two": the blank line and the empty piece after the last break are dropped, so no empty prompt
  // comes from here.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line =
        TabsTrim(text.substr(start, end == std::string::npos ? end : end - start));
    if (!line.empty()) prompts.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The first tab becomes current, since the old number may no longer fit the new list. bAction is
  // not run.
  SetTabs(prompts, 1);
}

}  // namespace controls

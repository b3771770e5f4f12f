// The explorer bar as a control: creation, layout of its panels, painting, the title buttons.
// The tables and the loading of the panels are in explorer_bar_tables.cpp.
#include <algorithm>

#include "controls/off_screen.h"
#include "kit/gdi_object.h"
#include "controls/tbitmap_paint.h"
#include "desktop/explorer_bar.h"
#include "mdi/desktop_child.h"
#include "window/drawing.h"

namespace desktop {

TExplorerBar::TExplorerBar() = default;
TExplorerBar::~TExplorerBar() = default;

bool TExplorerBar::IsKindOf(std::string_view cClass) const {
  return cClass == "TEXPLORERBAR" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TExplorerBar> TExplorerBar::New(int nTop, int nLeft, int nWidth, int nHeight,
                                                window::TWindow* oWnd, bool lSimulacion,
                                                bool lVisible) {
  // lSimulacion has to be set before Default runs, because Default reads it to decide whether the
  // panels are loaded.
  auto o = std::make_shared<TExplorerBar>();
  o->lSimulacion = lSimulacion;
  o->nClrPane = RGB(255, 255, 255);
  o->nClrText = 0;
  o->cToolTip = [] { return std::string("DashBoard"); };
  const DWORD style = (lVisible ? WS_VISIBLE : 0) | WS_TABSTOP | WS_VSCROLL;
  PlaceDesktopControl(*o, oWnd, "TEXPLORERBAR", style, nTop, nLeft, nWidth, nHeight);
  if (o->hWnd) {
    // An empty range hides the standard scroll bar although the window has WS_VSCROLL.
    SetScrollRange(o->hWnd, SB_VERT, 0, 0, FALSE);
    o->Default();
  }
  return o;
}

// ---- Panels ----

TPanelBar& TExplorerBar::AddPanel(const std::string& cTitle, const std::string& cImage,
                                  std::optional<bool> lMain) {
  // Panels are held by pointer, so the reference returned here stays valid when the vector grows;
  // deleting the panel or clearing aItems ends it.
  aItems.push_back(std::make_unique<TPanelBar>(this, cTitle, cImage));
  TPanelBar& panel = *aItems.back();
  // The size is taken after the push: without an explicit lMain, the first panel becomes the main
  // one and later ones do not.
  panel.lMain = lMain.value_or(aItems.size() == 1);
  panel.nPanel = static_cast<int>(aItems.size());
  // The count in use grows by one and is capped at the number of panels held. Load starts it at 0
  // and later sets the count its style needs.
  nCurPanels = std::min(nCurPanels + 1, static_cast<int>(aItems.size()));
  if (lDesignMode) nPanelActive = panel.nPanel;
  return panel;
}

TPanelBar* TExplorerBar::oC5GetActive() const {
  // nPanelActive counts from 1, and 0 stands for no active panel.
  if (nPanelActive < 1 || nPanelActive > static_cast<int>(aItems.size())) return nullptr;
  return aItems[static_cast<size_t>(nPanelActive - 1)].get();
}

void TExplorerBar::DelPanel(int n) {
  if (n < 1 || n > static_cast<int>(aItems.size())) return;
  // This destroys the panel, so pointers and references to it end here.
  aItems.erase(aItems.begin() + (n - 1));
  // The active number follows its panel: with panel 3 active, deleting 2 makes it 2, deleting 3
  // makes it 0, and deleting 4 leaves it at 3.
  if (nPanelActive == n)
    nPanelActive = 0;
  else if (nPanelActive > n)
    --nPanelActive;
  // nPanel is handed to the button callbacks, which pass it to LoadPanel as a position, so it must
  // match the place in aItems again.
  for (size_t i = 0; i < aItems.size(); ++i) aItems[i]->nPanel = static_cast<int>(i) + 1;
  nCurPanels = std::min(nCurPanels, static_cast<int>(aItems.size()));
  if (nMaximizado == n) nMaximizado = 0;
  LayOut();
  Refresh(false);
}

void TExplorerBar::Maximize(int n) {
  if (n < 1 || n > static_cast<int>(aItems.size())) return;
  // LayOut reads nMaximizado to choose between the full-size and the shared layout, so it is set
  // before that call.
  nMaximizado = n;
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (static_cast<int>(i) + 1 == n) {
      aItems[i]->Show();
    } else {
      aItems[i]->Hide();
    }
  }
  LayOut();
  Refresh(false);
}

void TExplorerBar::Restaurar() {
  // Cleared before LayOut, which would otherwise give the whole area to one panel again.
  nMaximizado = 0;
  // Panels beyond nCurPanels are not shown again; LayOut parks them outside the client area.
  for (int i = 0; i < std::min(nCurPanels, static_cast<int>(aItems.size())); ++i) aItems[i]->Show();
  LayOut();
  Refresh(false);
}

// ---- Layout ----

window::Answer TExplorerBar::ReSize(int nSizeType, int nWidth, int nHeight) {
  const window::Answer answer = TControl::ReSize(nSizeType, nWidth, nHeight);
  LayOut();
  return answer;
}

void TExplorerBar::LayOut() {
  // Without a window there is no client area to divide, and a simulated bar has no placed panels.
  if (aItems.empty() || lSimulacion || !hWnd) return;
  const kit::TRect client = GetCliRect();
  // A rectangle of no size outside the client area parks a panel. Paint recognises a parked panel
  // by its negative nTop.
  const kit::TRect away{-10, -10, -10, -10};
  if (nMaximizado >= 1 && nMaximizado <= static_cast<int>(aItems.size())) {
    // Style 1 with one panel yields the single rectangle that the maximized panel takes; the
    // others are parked.
    const auto whole = ExplorerLayout(1, client.nWidth(), client.nHeight(), aMargins, 1);
    for (size_t i = 0; i < aItems.size(); ++i) {
      aItems[i]->Move(static_cast<int>(i) + 1 == nMaximizado ? whole[0] : away);
    }
    return;
  }
  // All panels are parked first, so those that get no rectangle below do not keep their old place.
  for (const auto& panel : aItems) panel->Move(away);
  const int present = std::min(nCurPanels, static_cast<int>(aItems.size()));
  const auto rects =
      ExplorerLayout(nDashStyle, client.nWidth(), client.nHeight(), aMargins, present);
  // The loop runs over the rectangles and indexes the panels unchecked, so the layout must not
  // return more rectangles than there are panels.
  for (size_t i = 0; i < rects.size(); ++i) aItems[i]->Move(rects[i]);
}

void TExplorerBar::ReSize2() {
  if (aItems.empty() || lSimulacion || !hWnd) return;
  const kit::TRect client = GetCliRect();
  std::array<int, 4> margins = aMargins;
  // The margins shrink by 10 here and each rectangle is inset by 10 below. A margin of 15 becomes
  // 5 and then 15 again at the outer edge, while the gap between neighbours widens by 20.
  for (int& margin : margins) margin -= 10;
  for (const auto& panel : aItems) panel->Move({-10, -10, -10, -10});
  const int present = std::min(nCurPanels, static_cast<int>(aItems.size()));
  const auto rects =
      ExplorerLayout(nDashStyle, client.nWidth(), client.nHeight(), margins, present);
  for (size_t i = 0; i < rects.size(); ++i) {
    const kit::TRect& r = rects[i];
    aItems[i]->Move({r.nTop + 10, r.nLeft + 10, r.nBottom - 10, r.nRight - 10});
  }
}

// ---- Painting ----

window::Answer TExplorerBar::Display() { return controls::DisplayThroughPaint(*this); }

window::Answer TExplorerBar::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  const int width = client.right, height = client.bottom;
  const int inUse = std::min(nCurPanels, static_cast<int>(aItems.size()));
  // The panels' own windows are not painted over.
  for (int i = 0; i < inUse; ++i) {
    const TPanelBar& panel = *aItems[i];
    // Only an open, visible panel with a child and a place on screen has a body to spare; a parked
    // one has nTop -10. The exclusion is made on hDC before the off-screen picture is painted, so
    // that its copy leaves the children alone.
    if (panel.lOpen && panel.oChild && !panel.lHide && panel.aRect.nTop >= 0) {
      const kit::TRect body = panel.GetClientRect();
      window::C5EXCLUDECLIPRECT(hDC, body.nTop, body.nLeft, body.nBottom, body.nRight);
    }
  }
  controls::PaintOffScreen(hDC, width, height, [&](HDC hMem) {
    window::FILLSOLIDRECT(hMem, {0, 0, height, width}, nClrPane);
    // A line one pixel high on the second row. RECT runs left, top, right, bottom, whereas the
    // TRect in the fill above runs top, left, bottom, right.
    window::FillRectOpaque(hMem, RECT{0, 1, width, 2}, 13153201);
    for (int i = 0; i < inUse; ++i) {
      if (!aItems[i]->lHide) aItems[i]->Paint(hMem);
    }
    if (!cWaterMark.empty()) {
      // The picture is loaded at each paint and released at the end of this block, so a new
      // cWaterMark shows at the next repaint.
      if (const kit::OwnedBitmap water{window::LoadBitmapByName(cWaterMark)}) {
        const int w = window::BMPWIDTH(water), h = window::BMPHEIGHT(water);
        // The picture sits 5 pixels from the bottom right corner: 100 by 40 in a client area of
        // 800 by 600 gives top 555, left 695, bottom 595, right 795. Magenta is left out and the
        // rest is blended at 80 of 255.
        DRAWALPHATRANSPARENTBITMAP(hMem, water,
                                   {height - 5 - h, width - 5 - w, height - 5, width - 5}, 80,
                                   RGB(255, 0, 255));
      }
    }
    if (oLogoProducto) {
      const int row = height - aMargins[2] - 60;
      // The logo is left out when the bar is too low: with aMargins[2] at 10, a height of 200
      // gives row 130 and no logo, while 220 gives row 150 and draws it.
      if (row > 140) {
        window::PALBMPDRAW(hMem, row, width - aMargins[3] - window::BMPWIDTH(oLogoProducto),
                           oLogoProducto, nullptr, 0, 0, RGB(255, 0, 255));
      }
    }
  });
  return window::Answer::Number(0);
}

// ---- Mouse ----

std::string TExplorerBar::ButtonTip(const TPanelBar& oPanel, int nButton) const {
  switch (nButton) {
    case 1:
      // Button 1 both maximizes and restores, so its text depends on whether this panel is the
      // maximized one.
      return nMaximizado == oPanel.nPanel
                 ? "Pulse este botón para restaurar el tamaño y la posición original del panel"
                 : "Pulse este botón para maximizar el panel";
    case 2:
      return "Pulse este botón para volver a cargar la información";
    case 3:
      return "Configurar el panel";
    default:
      return "";
  }
}

window::Answer TExplorerBar::MouseMove(int nRow, int nCol, WPARAM) {
  nActRow = nRow;
  nActCol = nCol;
  int over = 0, button = 0;
  bool changed = false;
  for (size_t i = 0; i < aItems.size(); ++i) {
    // The call stands before the "or" so that each panel hears of the move; the other way round,
    // panels after the first change would be skipped.
    changed = aItems[i]->MouseMove(nRow, nCol) || changed;
    // The first panel under the mouse wins. A button is looked for in that panel alone, so a
    // button number implies a valid panel number in over.
    if (!over && aItems[i]->aRect.Contains(nRow, nCol)) {
      over = static_cast<int>(i) + 1;
      button = aItems[i]->ButtonAt(nRow, nCol);
    }
  }
  if (changed) Refresh(false);
  if (button) SetCursor(LoadCursor(nullptr, IDC_HAND));
  // The tip is touched only when the panel or the button under the mouse changes, not at each move
  // within the same button.
  if (over != nItemOver || button != nBtnOver) {
    nItemOver = over;
    nBtnOver = button;
    if (button) {
      const TPanelBar& panel = *aItems[over - 1];
      const kit::TRect at = button == 1   ? panel.rcButtonLeft
                            : button == 2 ? panel.rcButton
                                          : panel.rcButtonConfigurable;
      ShowToolTip(at.nTop + 25, at.nLeft - 50, ButtonTip(panel, button));
    } else {
      DestroyToolTip();
    }
  }
  return window::Answer::Number(0);
}

window::Answer TExplorerBar::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  for (size_t i = 0; i < aItems.size(); ++i) {
    TPanelBar& panel = *aItems[i];
    if (!panel.aRect.Contains(nRow, nCol)) continue;
    const int n = static_cast<int>(i) + 1;
    switch (panel.ButtonAt(nRow, nCol)) {
      case 1:
        // The same button toggles: on the maximized panel it restores, on another it maximizes.
        if (nMaximizado == n) {
          Restaurar();
        } else {
          Maximize(n);
        }
        return window::Answer::Number(0);
      case 2:
        // LoadPanel installs this callback, which loads the panel again from its number and key.
        // The button cases return at once and leave the active panel as it was.
        if (panel.bBtnAction) panel.bBtnAction(panel.nPanel, panel.cClave);
        return window::Answer::Number(0);
      case 3:
        if (panel.bConfig) panel.bConfig(panel.nPanel, panel.cClave, panel.lConfigurable);
        return window::Answer::Number(0);
      default:
        break;
    }
    // A click makes the panel the active one; on an enabled item it runs the item's action
    // (outside design mode, where clicks only choose).
    nPanelActive = n;
    // ItemAt counts from 1 and gives 0 for no item. A click on a disabled item is still consumed,
    // while one beside the items goes on to the base class.
    if (const int item = panel.ItemAt(nRow, nCol); item && !lDesignMode) {
      TItemPanelBar& clicked = *panel.aItems[static_cast<size_t>(item - 1)];
      if (clicked.lEnable && clicked.bAction) clicked.bAction(clicked);
      return window::Answer::Number(0);
    }
  }
  return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

window::Answer TExplorerBar::LDblClick(int nRow, int nCol, WPARAM) {
  for (size_t i = 0; i < aItems.size(); ++i) {
    if (!aItems[i]->aRect.Contains(nRow, nCol)) continue;
    if (nMaximizado == static_cast<int>(i) + 1) {
      Restaurar();
    } else {
      Maximize(static_cast<int>(i) + 1);
    }
    // One panel answers the double click; the layout has just changed, so testing further
    // rectangles could hit a second panel.
    break;
  }
  return window::Answer::Number(0);
}

}  // namespace desktop

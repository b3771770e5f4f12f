/*
 * A container control that fills its area with one colour and lets closures set it up and draw on
 * it. Display opens the paint and lends its device context to Paint through hDC, which is null
 * again afterwards. Paint runs bInit on the first call, fills the pane, and then lets bPainted
 * draw over it.
 */
#include "stock/tpanel.h"

#include "kit/gdi_object.h"
#include "kit/paint_scope.h"
#include "stock/child_placement.h"
#include "window/window_table.h"

namespace stock {

bool TPanel::IsKindOf(std::string_view cClass) const {
  return cClass == "TPANEL" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TPanel> TPanel::New(const PanelArgs& args) {
  auto panel = std::make_shared<TPanel>();
  panel->Init(args);
  return panel;
}

void TPanel::Init(const PanelArgs& a) {
  nClrPane = a.nClrPane;
  oBrush = kit::TBrush::Solid(a.nClrPane);
  Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
  window::TWindow* owner = a.oWnd ? a.oWnd : window::GETWNDDEFAULT();
  CreateChild(*this, owner, ClassName(), a.nStyle,
              {.nRow = a.nTop,
               .nCol = a.nLeft,
               .nWidth = a.nRight - a.nLeft + 1,
               .nHeight = a.nBottom - a.nTop + 1,
               .lPixel = true});
}

void TPanel::RunInitOnce() {
  if (lStarted) return;
  // The flag is set before the closure runs, so a repaint caused by bInit itself does not start it
  // again.
  lStarted = true;
  if (bInit) bInit(*this);
}

void TPanel::FillPane() {
  RECT area{};
  GetClientRect(hWnd, &area);
  kit::FillSolid(hDC, area, nClrPane);
}

window::Answer TPanel::Display() {
  {
    const kit::PaintScope paint(hWnd, &cPS);
    hDC = paint.hdc();
    Paint();
  }
  hDC = nullptr;
  return window::Answer::Number(0);
}

window::Answer TPanel::Paint() {
  RunInitOnce();
  FillPane();
  if (bPainted) bPainted(hDC, &cPS, this);
  return window::Answer::Number(0);
}

}  // namespace stock

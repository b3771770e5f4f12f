// The product name and line.
#include "users_ui/tproduct_line.h"

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/paint_scope.h"

namespace users_ui {
namespace {

// Paints a product name followed by a second text in another height of Arial, both on one
// baseline. Redefine stores texts, fonts and colour before it binds the control to the dialog
// item, and HandleEvent answers WM_PAINT by letting PaintOn draw everything.
HFONT Arial(int height) {
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, "Arial");
}

// Measures the font selected in hDC at that moment, so it must be called while the SelectedObject
// is alive.
int Ascent(HDC hDC) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(hDC, &metrics);
  return metrics.tmAscent;
}

}  // namespace

std::shared_ptr<TProductLine> TProductLine::Redefine(window::TWindow* oWnd, int nId,
                                                     std::string cProducto, std::string cLinea,
                                                     int nProductHeight, int nLineHeight,
                                                     COLORREF nClrText) {
  auto control = std::make_shared<TProductLine>();
  control->cProducto = std::move(cProducto);
  control->cLinea = std::move(cLinea);
  control->oFontProducto.reset(Arial(nProductHeight));
  control->oFontLinea.reset(Arial(nLineHeight));
  control->nClrLabel = nClrText;
  control->TControl::Redefine(nId, oWnd);
  return control;
}

void TProductLine::PaintOn(HDC hDC) {
  SetBkMode(hDC, TRANSPARENT);
  SetTextColor(hDC, nClrLabel);
  int product_ascent = 0;
  SIZE extent{};
  {
    const kit::SelectedObject font(hDC, oFontProducto);
    product_ascent = Ascent(hDC);
    // The trailing space is measured too and so makes the gap before the second text.
    const std::string product = cProducto + " ";
    GetTextExtentPoint32A(hDC, product.c_str(), static_cast<int>(product.size()), &extent);
    TextOutA(hDC, 0, 0, product.c_str(), static_cast<int>(product.size()));
  }
  const kit::SelectedObject font(hDC, oFontLinea);
  const int line_ascent = Ascent(hDC);
  // With ascents of 30 and 12 this text starts at y 18, which puts both baselines at 30.
  TextOutA(hDC, extent.cx, product_ascent - line_ascent, cLinea.c_str(),
           static_cast<int>(cLinea.size()));
}

window::Answer TProductLine::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  // A nonzero answer tells Windows the background is done.
  if (nMsg == WM_ERASEBKGND) return window::Answer::Number(1);
  if (nMsg == WM_PAINT && hWnd) {
    const kit::PaintScope paint(hWnd);
    PaintOn(paint.hdc());
    return window::Answer::Number(0);
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

}  // namespace users_ui

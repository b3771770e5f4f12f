// TProductLine: the product name and, right after it on the same baseline, the product line in a
// second (smaller) font, painted transparent in one text colour over a dialog resource's static.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "window/tcontrol.h"
#include "kit/gdi_object.h"

namespace users_ui {

class TProductLine : public window::TControl {
 public:
  std::string ClassName() const override { return "TPRODUCTLINE"; }

  // The control nId of the owner's dialog resource; the fonts are "Arial" of those heights.
  static std::shared_ptr<TProductLine> Redefine(window::TWindow* oWnd, int nId,
                                                std::string cProducto, std::string cLinea,
                                                int nProductHeight = -28, int nLineHeight = -20,
                                                COLORREF nClrText = 0);
  void Register(UINT) override {}
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  // Paints the two texts on the device context.
  void PaintOn(HDC hDC);

  std::string cProducto, cLinea;
  kit::OwnedFont oFontProducto, oFontLinea;
  COLORREF nClrLabel = 0;
};

}  // namespace users_ui

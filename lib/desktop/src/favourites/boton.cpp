#include "desktop/boton.h"

#include "menus/menu_paint.h"

namespace desktop {

int BOTON(HDC hDC, const kit::TRect& r, bool lPressed, bool lArrow) {
  // The scroll arrows take the hot menu-bar button's colours (pressed wins); no arrow picture.
  const menus::GlassButton look = lPressed ? menus::GlassButton::kPressed
                                  : lArrow ? menus::GlassButton::kHot
                                           : menus::GlassButton::kPlain;
  return menus::PaintGlassButton(hDC, r, look, false);
}

}  // namespace desktop

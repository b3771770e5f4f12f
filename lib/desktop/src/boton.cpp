/*
 * Paints a button face as two stacked vertical gradients inside up to three nested rounded
 * outlines, with the colours taken from one of three fixed looks.
 */
#include "desktop/boton.h"

#include <optional>

#include "menus/menu_paint.h"
#include "window/drawing.h"

namespace desktop {
namespace {

struct BotonLook {
  COLORREF upperFrom, upperTo, lowerFrom, lowerTo;
  COLORREF outer;
  std::optional<COLORREF> oneIn, twoIn;
};

constexpr BotonLook kBotonPlain{7697781, 5197647, 3026478, 5197647, 6052956, 0, 10329501};
constexpr BotonLook kBotonArrow{14925214, 8417638, 4337181, 14517510, 6052956, 0, 10329501};
constexpr BotonLook kBotonPressed{8421504, 3487029, 2171169, 5520436, 4861993, 11179669, {}};

}  // namespace

int BOTON(HDC hDC, const kit::TRect& r, bool lPressed, bool lArrow) {
  // Pressed wins over arrow, so a pressed arrow button gets the same face as a pressed plain one.
  const BotonLook& look = lPressed ? kBotonPressed : lArrow ? kBotonArrow : kBotonPlain;
  const int h = (r.nBottom - r.nTop) / 2;
  window::VERTICALGRADIENT(hDC, {r.nTop + 2, r.nLeft + 3, r.nTop + h + 1, r.nRight - 3},
                           look.upperFrom, look.upperTo);
  // The bounds of the two halves overlap at the seam: with top 0 and bottom 22, h is 11, the upper
  // gradient gets 2 to 12 and the lower 11 to 19.
  window::VERTICALGRADIENT(hDC, {r.nTop + h, r.nLeft + 3, r.nBottom - 3, r.nRight - 3},
                           look.lowerFrom, look.lowerTo);
  menus::ROUNDRECTEX(hDC, r.nTop, r.nLeft, r.nBottom, r.nRight, 5, 5, look.outer);
  if (look.oneIn) {
    menus::ROUNDRECTEX(hDC, r.nTop + 1, r.nLeft + 1, r.nBottom - 1, r.nRight - 1, 5, 5,
                       *look.oneIn);
  }
  if (look.twoIn) {
    menus::ROUNDRECTEX(hDC, r.nTop + 2, r.nLeft + 2, r.nBottom - 2, r.nRight - 2, 5, 5,
                       *look.twoIn);
  }
  return 0;
}

}  // namespace desktop

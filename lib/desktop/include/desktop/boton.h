// The favourites bar's glossy rounded button: two vertical gradients (upper and lower half) and
// rounded frames; the bar's scroll arrows and pressed buttons take their own colours.
#pragma once

#include <windows.h>

#include "kit/rect.h"

namespace desktop {

// Paints the button over the rectangle; a pressed button wins over the arrow colours. Answers 0.
int BOTON(HDC hDC, const kit::TRect& aRect, bool lPressed = false, bool lArrow = false);

}  // namespace desktop

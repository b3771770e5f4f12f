// The favourites bar's glossy rounded button: the dark menu bar's glass button (menu_paint.h),
// its scroll arrows in the hot button's colours and its pressed buttons in their own.
#pragma once

#include <windows.h>

#include "kit/rect.h"

namespace desktop {

// Paints the button over the rectangle; a pressed button wins over the arrow colours. Answers 0.
int BOTON(HDC hDC, const kit::TRect& aRect, bool lPressed = false, bool lArrow = false);

}  // namespace desktop

// Painting without flicker: the painter draws into a memory bitmap of the given size, which is
// then copied onto the device context in one go.
#pragma once

#include <windows.h>

#include <functional>

namespace controls {

void PaintOffScreen(HDC hDC, int nWidth, int nHeight, const std::function<void(HDC)>& paint);

}  // namespace controls

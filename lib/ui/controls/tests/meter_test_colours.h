// The colours the meter tests give a meter, chosen so that each part is told apart by its pixels.
#pragma once

#include <windows.h>

namespace controls_test {

constexpr COLORREF kBar = RGB(0, 0, 255);
constexpr COLORREF kBarText = RGB(255, 255, 0);
constexpr COLORREF kPane = RGB(192, 192, 192);
constexpr COLORREF kText = RGB(128, 128, 128);

}  // namespace controls_test

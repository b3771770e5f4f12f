// The window class of a control of this module that paints all of itself: no background brush,
// the arrow cursor, double clicks. True when Windows knows the class afterwards.
#pragma once

#include <windows.h>

#include <string>

#include "kit/window_glue.h"

namespace menus {

inline bool RegisterPaintedClass(const std::string& cName) {
  kit::WindowClassSpec spec;
  spec.cClassName = cName;
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  spec.hBrush = nullptr;
  return kit::EnsureWindowClass(spec);
}

}  // namespace menus

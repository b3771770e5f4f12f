// Picture files the tests write by hand, so that what a loader reads is known to the pixel.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace kit::testing {

// Writes a 24-bit BMP of width x height whose pixel (x, y) is colour(x, y), y = 0 the top row.
// False when the file could not be written.
bool WriteBmp24(const std::string& path, int width, int height,
                const std::function<COLORREF(int, int)>& colour);

}  // namespace kit::testing

// Two helpers of the wizard: the display's logical pixels per inch and a flat push button.
#pragma once

#include <windows.h>

#include <utility>

namespace controls {

// ALOGPIXELS: {horizontal, vertical} logical pixels per inch of the display.
std::pair<int, int> ALOGPIXELS();

// BTNFLAT: the push button becomes flat (child, visible, tab stop, flat; no extended style) and
// its frame is drawn again.
void BTNFLAT(HWND hButton);

}  // namespace controls

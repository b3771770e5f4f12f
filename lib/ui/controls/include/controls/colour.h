// controls::Colour: a colour as Win32 holds it (a COLORREF, 0x00BBGGRR), named without
// <windows.h> so that window-free headers (the browse's data model) can use it.
#pragma once

namespace controls {

// The type of COLORREF itself (a DWORD: unsigned long with every Windows compiler); row_paint.h
// checks that the two stay the same.
using Colour = unsigned long;

}  // namespace controls

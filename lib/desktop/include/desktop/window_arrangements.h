// The 2007 look's window arrangements of the MDI children: tiles one way or the other, full-area
// windows, the board, and closing every window when there is no tab strip.
#pragma once

#include "xbase/registry_fwd.h"

namespace desktop {

// MOSAICO07: tiles (lMosaico) top to bottom (lHorizontal) or side by side, or, with lMosaico
// false, full-area windows; refused (false) while a child is disabled or the cover flow shows.
bool MOSAICO07(bool lMosaico = true, bool lHorizontal = true);
// TABLERO07: the board arrangement (tiling off, lTablero on); refused like MOSAICO07.
bool TABLERO07();
// CERRARTODASWND: ends every enabled child; true only when every child closed (a disabled child
// or one that refuses stays, and so does the answer false).
bool CERRARTODASWND();

// Registers MOSAICO07, TABLERO07 and CERRARTODASWND for calls by name.
void RegisterWindowArrangements(xb::FunctionRegistry& registry);

}  // namespace desktop

// What most of our Windows libraries and programs include: the Windows API. (The standard headers
// stay out: compiled ahead they make the optimiser's bounds warnings fire inside them.)
#pragma once

#include <windows.h>

// The API's old names for the code-page conversions are macros that would rename the data core's
// functions of the same names in every source that sees them.
#undef AnsiToOem
#undef OemToAnsi

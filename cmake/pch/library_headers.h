// What most of our Windows libraries and programs include: the Windows API. (The standard headers
// stay out: compiled ahead they make the optimiser's bounds warnings fire inside them.)
#pragma once

#include <windows.h>

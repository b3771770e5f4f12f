// The functions Brelko supplies to the library by name (the program hooks), and its own
// DBSETDRIVER.
#pragma once

#include <functional>
#include <string>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace brelko {

// TI_COMPARE: the report generator's comparison. A text first: the second (STR of it when not a
// text) equal once both are trimmed and upper-cased; a number first: the second (VAL of it when
// not a number) numerically equal; anything else: plain equality.
bool TI_COMPARE(const xb::Value& first, const xb::Value& second);

// DBSETDRIVER of the main module: "DBFCDX" (not registered: the engine's own keeps its name).
std::string DBSETDRIVER();

// Registers OWND (what `main_window` answers: the update dialog's handle, NIL before it exists),
// __PRODUCT "ZELMAR", APPMAINEXENAME "ZELMARW.EXE", INDEXEXT ".CDX", LLOOK07 true, LSWLOGO (does
// nothing), WL_AWLIST (an empty list), AINDEXCHAIN and QZ_ACONFIG (nothing), TI_COMPARE.
void RegisterBrelkoHooks(xb::FunctionRegistry& registry, std::function<xb::Value()> main_window);

}  // namespace brelko

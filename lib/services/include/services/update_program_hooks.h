// The functions both update programs supply to the library by name (the program hooks): the
// main window (the update dialog), the product's names, the index extension, the look, and the
// report generator's comparison. They differ only in the look and in whether they answer the
// index-chain and configuration-fields hooks themselves.
#pragma once

#include <functional>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace services {

// TI_COMPARE: the report generator's comparison. A text first: the second (STR of it when not a
// text) equal once both are trimmed and upper-cased; a number first: the second (VAL of it when
// not a number) numerically equal; anything else: plain equality.
bool TI_COMPARE(const xb::Value& first, const xb::Value& second);

struct UpdateProgramHooks {
  std::function<xb::Value()> main_window;  // OWND's answer: NIL before the dialog exists
  bool look07 = true;                      // LLOOK07
  // AINDEXCHAIN and QZ_ACONFIG answered with nothing (no index-chain table, no extra fields);
  // false leaves the library's own.
  bool empty_lists = true;
};

// Registers OWND, __PRODUCT "ZELMAR", APPMAINEXENAME "ZELMARW.EXE", INDEXEXT ".CDX", LLOOK07,
// LSWLOGO (does nothing), WL_AWLIST (an empty list), TI_COMPARE, and with empty_lists
// AINDEXCHAIN and QZ_ACONFIG.
void RegisterUpdateProgramHooks(xb::FunctionRegistry& registry, const UpdateProgramHooks& hooks);

}  // namespace services

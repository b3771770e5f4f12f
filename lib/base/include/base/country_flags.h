// Country flags: the bitmap resource number of a flag name (30001 to 30083), and the flag lists
// read from "..\DBF\Bandera.dbf" (country code CPAIS, flag name NOMBRE) with their bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/registry_fwd.h"

namespace base {

// CBA2NBA: the resource number of the flag name ("BAN_ESPA" -> 30004); 0 for an unknown name.
int CBA2NBA(std::string_view name);

// CARGABANDERAS: fills the three lists from "..\DBF\Bandera" (opened shared as "Banderas",
// waiting until it opens), one entry per record in order 1: the country code, the bitmap loaded
// from the program's resources by the flag's number (0 when there is none) and the number. The
// work area selected before is selected again.
void CARGABANDERAS();
// The lists, filled on first use: country codes, bitmaps (handles), resource numbers.
const std::vector<std::string>& ANBANDERAS();
const std::vector<intptr_t>& ARBANDERAS();
const std::vector<int>& ABBANDERAS();
// Empties the lists (they are read again on next use; tests).
void ForgetFlags();

void RegisterCountryFlagFunctions(xb::FunctionRegistry& registry);

}  // namespace base

// Process-wide state of the report generator: the report options list (element 1: the euro
// choice of the report being run) and the flag telling that the graph window was started from
// the report generator; and the copy of a row between work areas by field position.
#pragma once

#include <optional>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace reports {

// TI_ASTATIC: the kept options list (empty on first use). A given list replaces it (a copy is
// kept); a size resizes it; clear sets every element to NIL; answers the kept list.
xb::ArrayPtr TI_ASTATIC(const xb::ArrayPtr& replace = nullptr, std::optional<int> size = {},
                        bool clear = false);
// Element 1 of the options: the euro choice made for the run, when one was made.
std::optional<bool> ReportEuroChoice();
// Stores the euro choice in element 1 (a one-element list when it was empty).
void SetReportEuroChoice(bool euros);

// TI_LGRAFICOFROMDICT: the flag's value; a given value sets it, reset clears it (NIL).
xb::Value TI_LGRAFICOFROMDICT(bool reset = false, const xb::Value& value = {});

// TI_RECCOPY: every field of the alias's current row, by position, into the current row of the
// selected area. True (also when the alias is not open: nothing is copied).
bool TI_RECCOPY(std::string_view alias);

void RegisterReportOptionFunctions(xb::FunctionRegistry& registry);

}  // namespace reports

// REWRITETABLEINFO and DELDBFMDX: the data core's byte-level repairs of a table's header
// (xbase/dbf_header_repair.h, which says what each changes), as the stored expressions call them.
#pragma once

#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// Repairs the table's header (xb::RepairDbfHeader) and answers
// {rewritten, record count, record length, expected size, actual size}.
xb::ArrayPtr REWRITETABLEINFO(std::string_view file);

// Clears the production-index flag (byte 28) of the table's header (xb::ClearDbfIndexFlag);
// true when it was written.
bool DELDBFMDX(std::string_view file);

void RegisterTableHeaderRepairFunctions(xb::FunctionRegistry& registry);

}  // namespace base

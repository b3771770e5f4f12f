// Errors of the table engine (subsystem "DBFCDX"), raised through the process-wide error handler
// with the file they concern. The handler's substitute is answered; with no substitute the error
// leaves as ErrorException.
#pragma once

#include <string>
#include <string_view>

#include "xbase/error.h"

namespace xb {

inline constexpr std::string_view kTableSubsystem = "DBFCDX";

// The sub-code the table engine gives each generic code (1001 open, 1004 create, 1010 read,
// 1011 write, 1012 corruption, 1020 data type, 1021 data width, 1022 lock required, 1023
// exclusive required, 1024 append lock, 1025 read only, ...).
int TableSubCode(GenCode code);

// Raises an error of the table engine: standard description of `code`, then ": " and `detail`
// when given; `os_code` for open and create failures; can_default set, so that the handler may
// answer a substitute (false for a failed open).
Value RaiseTableError(GenCode code, std::string_view file, std::string_view detail = {},
                      int os_code = 0, std::string_view operation = {});

}  // namespace xb

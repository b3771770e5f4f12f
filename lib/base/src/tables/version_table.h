// The installation's version table, shared by the readers of its first record.
#pragma once

#include <functional>

#include "xbase/work_area.h"

namespace base {

// Runs `read` on the version table's first record: "..\EMP\VERSION.DBF", then
// "..\DBF\VERSION.DBF", else ".\EMP\VERSION.DBF", opened exclusively (2 seconds of retries) under
// the alias "Version" and closed afterwards; false when it cannot be opened. The selected work
// area is kept.
bool WithVersionTable(const std::function<void(xb::WorkArea&)>& read);

}  // namespace base

// The product record of the running program (_OPRODUCTINFO): one per process, stored by the
// product's start-up; empty in both update programs, where every reader takes its path for a
// missing record. Installed behind the base's product-record link, so that the error report's
// product texts (_AINFO) and the main window's readers see it.
#pragma once

#include <optional>

#include "base/product_info.h"

namespace services {

// The stored record; unset until one is stored.
const std::optional<base::ProductRecord>& _OPRODUCTINFO();
// Stores the record (an empty one too); unset forgets it.
void _OPRODUCTINFO(std::optional<base::ProductRecord> oRecord);

void InstallProductRecordLink();
bool ProductRecordLinkInstalled();

}  // namespace services

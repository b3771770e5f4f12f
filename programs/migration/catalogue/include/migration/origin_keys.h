// The origin's company keys (Claves) as the master-file rules read them.
#pragma once

#include <string>

namespace migration {

// The purchases sub-account the origin's Claves gives: its CSCTACOMPC when the table has 139
// fields or more, else "6000000     "; the default also when the table does not open.
std::string OriginPurchasesAccount(const std::string& origin_folder);

}  // namespace migration

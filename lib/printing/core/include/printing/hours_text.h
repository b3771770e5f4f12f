// Minutes shown as hours in a report column: "- " for a negative value, the hours in nSize - 7
// positions (trimmed), " h, ", the minutes in 2 positions and "'"; "" when nSize is below 8.
#pragma once

#include <string>

namespace printing {

std::string TransHoras(double nMinutes, int nSize);
// The same for a text holding the minutes (its leading number; 0 when none).
std::string TransHoras(const std::string& cMinutes, int nSize);

}  // namespace printing

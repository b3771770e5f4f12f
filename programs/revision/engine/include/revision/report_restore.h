// The reports each revision changed: restored from the delivered copies, in a fixed order, for
// every gate the version text passes. The restore of one report (RECUPERAINF) is given by the
// caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace revision {

using RestoreReport = std::function<void(const std::string& code)>;

// The report codes to restore for the version text, in restore order.
std::vector<std::string> ReportsToRestore(std::string_view version_text);

// Calls `restore` for each of them.
void RestoreReports(std::string_view version_text, const RestoreReport& restore);

}  // namespace revision

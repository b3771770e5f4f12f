// The report of a family to run: the visible reports whose INFMASTER is the family's code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reports {

// The pick list of the window layer: {code, description} rows and the list's title; the chosen
// code, or nothing when cancelled.
using ReportPickList = std::function<std::optional<std::string>(
    std::string_view title, const std::vector<std::pair<std::string, std::string>>& rows)>;

// Whether a visibility condition (PRODUCTOS) lets a row be seen: empty, or an expression that
// evaluates to true; in full-access mode every row is seen.
bool VisibleRow(std::string_view condition, bool full_access);

// TI_UFINDINFORME: the visible reports of the alias (tag InfMaster) whose INFMASTER equals the
// code: none gives nothing, one its code at once, several the pick list " Seleccione informe".
// The alias's order and record are put back.
std::optional<std::string> TI_UFINDINFORME(std::string_view informes_alias, std::string_view code,
                                           const ReportPickList& pick, bool full_access = false);

}  // namespace reports

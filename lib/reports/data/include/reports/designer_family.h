// Related reports: the head of a report's family, the reports inside and outside it, and the
// family saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reports {

inline constexpr std::string_view kNoFamilyHeadText =
    "Debe seleccionar un informe maestro para relacionar.";

// The family head of the report: itself when it may head a family (MAESTRO), else its
// INFMASTER when that report may; nothing otherwise.
std::optional<std::string> FamilyHead(std::string_view informes_alias, std::string_view code);

// {code, description} of the visible reports, by description: those outside the family and those
// in it (INFMASTER the head's code; the head among them).
struct FamilyLists {
  std::vector<std::pair<std::string, std::string>> outside, inside;
};
FamilyLists FamilyMembers(std::string_view informes_alias, std::string_view head, bool full_access);

// Accepting: the former members' INFMASTER becomes their own code, then the members' the head's
// code (the head always stays in). False when a row could not be written.
bool SaveFamily(std::string_view informes_alias, std::string_view head,
                const std::vector<std::string>& former, const std::vector<std::string>& members);

}  // namespace reports

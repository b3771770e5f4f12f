// The per-user access tests of the fixed listings (Listados ACCESOS: a run of 2-character user
// codes) and of the user-defined reports (Informes ACCESO1 + ACCESO2: a run of 3-character
// entries, user code and "2" full, "1" read only, "0" none). The Supervisor ("00") may do
// everything. Blanks in either run are removed before it is read, as saving removes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace reports {

inline constexpr std::string_view kSupervisor = "00";

// CACCESOLISTADO: whether the user (the current user, CCODUSER, when none is given) may run the
// listing of the alias's current record, or with `seek` of the record of `code` (order "Codigo",
// upper-cased code). The alias's order and record are put back. False when the alias is not open.
bool CACCESOLISTADO(std::string_view alias, std::optional<std::string> code = {}, bool seek = false,
                    std::optional<std::string> user = {});

// CACCESOINFORME: the access character of the user (the current user when none is given) to the
// report of the alias's current record, or with `seek` of the record of `code` (current order,
// upper-cased code): "2" for the Supervisor, the entry's character, or "0" without an entry.
std::string CACCESOINFORME(std::string_view alias, std::optional<std::string> code = {},
                           bool seek = false, std::optional<std::string> user = {});

// The same readings over the runs themselves.
bool ListingRunAllows(std::string_view accesos, std::string_view user);
std::string ReportRunAccess(std::string_view entries, std::string_view user);

// The user whose rights the report map configures (CACCESOINFORME with "user given").
std::string ConfiguredReportUser(std::optional<std::string> user = {});

void RegisterReportAccessFunctions(xb::FunctionRegistry& registry);

}  // namespace reports

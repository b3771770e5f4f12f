// Creation and re-indexing of the users subsystem's tables in the start folder (Usuarios,
// GrpUser, Config, ColorW) and the config-table flag LCONFIG.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace users {

using Fields = std::vector<std::pair<const char*, xb::Value>>;
// The first record of a new users table: the Supervisor "00" of group "000" with full access,
// `no_password` (the stored form of no password) as CCLAVE.
Fields SupervisorRecord(const std::string& no_password);
// The first record of a new groups table: "000" "Administradores" with full access.
Fields AdministratorsRecord();

// LCONFIG: whether Config.dbf exists (false until QZW_CREAUSUARIOS says); get/set.
bool LCONFIG(std::optional<bool> on = {});

// QZW_CREAUSUARIOS: with `reindex`, erases the four tables' index files first; with `create`,
// creates a missing users table (its first record: the Supervisor "00" without password, which
// needs the password key: without it the stop box says so and nothing at all is written) and a
// missing groups table ("000" "Administradores"), and a missing Config.dbf when the hook
// QZ_ACONFIG gives fields (one record per user); always creates a missing ColorW.dbf with one
// default record per user; rebuilds every missing index (the users and groups tables are packed
// first). Tables open exclusively; one that cannot be opened is skipped after its message.
// True when every step ran.
bool QZW_CREAUSUARIOS(bool create = false, bool reindex = false);

void RegisterUserTablesCreationFunctions(xb::FunctionRegistry& registry);

}  // namespace users

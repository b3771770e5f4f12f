// The permission fields of the users table (Usuarios in the start folder), read only.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// ACCESOS + set of the user's record, sought by code in the table's first order, opened shared
// through LNETUSE: nullopt when the table cannot be opened; "" when the user, the order or the
// field is not there.
std::optional<std::string> ReadUserPermissions(const std::string& user_code, int set);

}  // namespace desktop

// Who is logged in: the process-wide login state that the rest of the library reads. The update
// programs never log in, so every accessor answers its default there: user "00", name
// "Inactivo", no version fields, no options record beyond {"00"}, no logout due, not touch mode,
// no version file. Accessors called with a value store it and answer the new value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace users {

// CCODUSUARIO: the logged-in user's code ("00" until a login sets it). The base reads it by name.
std::string CCODUSUARIO(std::optional<std::string> code = {});
// CUSUARIO: the logged-in user's name ("Inactivo"); SetUserName is the login's setter.
std::string CUSUARIO();
void SetUserName(std::string name);
// AQZVERSION: the version table's fields as {field name, value} pairs read at login (a copy;
// empty before); SetQZVersion is the login's setter.
xb::ArrayPtr AQZVERSION();
void SetQZVersion(const xb::Array& pairs);
// LHACERLOGOUT: a login took place, so the exit must log out. SETLHACERLOGOUT sets it.
bool LHACERLOGOUT();
void SETLHACERLOGOUT(bool on = true);
// LISTACTIL: touch-screen mode (dialogs use their touch resources).
bool LISTACTIL(std::optional<bool> on = {});
// CFILEVER: the version table's file name given to the login ("").
std::string CFILEVER(std::optional<std::string> file = {});
// The alias of the login's view of Config.dbf ("" when none is open).
std::string ConfigAlias(std::optional<std::string> alias = {});

// QZ_AUSUARIO: the current user's Config.dbf record as a record array. With an element above 1
// that the record has, stores the value there; else with `load`, reads the user's record from the
// config alias (default the login's) sought by CCODUSUARIO in its first order, or an empty record
// of that table whose element 1 is the user code (just {user code} when the alias is not open);
// else, when there is no record yet, makes {user code}. Answers the record (shared).
xb::ArrayPtr QZ_AUSUARIO(bool load = false, int element = 0, const xb::Value& value = {},
                         std::optional<std::string> config_alias = {});

// Back to the state before any login (the update programs' state; tests).
void ResetLoginState();

// Registers CCODUSUARIO, CUSUARIO, AQZVERSION, QZ_AUSUARIO, LHACERLOGOUT, SETLHACERLOGOUT,
// LISTACTIL and CFILEVER for calls by name.
void RegisterLoginStateFunctions(xb::FunctionRegistry& registry);

}  // namespace users

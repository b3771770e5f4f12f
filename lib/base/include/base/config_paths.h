// The configuration-path store: short texts (folders and settings) kept in the start folder's
// cnfpaths.dbf under a key, scoped by a search mode that says whether the company, the user, both
// or neither take part. Index cnfpaths.cdx, tag EMPUSCLA on MODE + EMPRE + USER + CLAVE.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// The search modes (TModoBusquedaPath's values).
enum class ConfigPathMode : int {
  ClaveUsuario = 0,         // key and user; company blank
  ClaveEmpresaUsuario = 1,  // key, company and user
  EmpresaClave = 2,         // company and key; user blank
  Clave = 3,                // key alone
};

// The seek key of a record: mode as two digits + company (left-padded with "0" to three, or
// blanks) + user (two characters, or blanks) + key padded with blanks to 150.
std::string ConfigPathKey(std::string_view key, ConfigPathMode mode, std::string_view company,
                          std::string_view user);

// Stores the text under the key for the mode's scope (company defaults to CCODEMPRESA(), user to
// CCODUSER()); creates the table and index when missing. Nothing is stored when the table cannot
// be opened or the record cannot be locked.
void SETCONFIGPATH(std::string_view key, std::string_view text,
                   ConfigPathMode mode = ConfigPathMode::ClaveUsuario,
                   std::optional<std::string> company = {}, std::optional<std::string> user = {});
// The stored text, trimmed; "" when none or when the table is missing or cannot be opened.
std::string CGETCONFIGPATH(std::string_view key, ConfigPathMode mode = ConfigPathMode::ClaveUsuario,
                           std::optional<std::string> company = {},
                           std::optional<std::string> user = {});
// Creates cnfpaths.dbf when missing and its index when cnfpaths.cdx is missing; false only when
// opening the table to build the index failed.
bool LCREATECONFIGPATH();
// Deletes every record of the company (its three-character form); 0.
int DELCONFIGEMP(std::string_view company);
// Appends a copy of every record of the first company with the second one's code; 0.
int DUPCONFIGEMP(std::string_view from_company, std::string_view to_company);

// CRUTAAEB: the bank-link folder, kept under "ruta.enlaceBancario" for the company (EmpresaClave):
// with an argument stores it; always answers the stored text ("" when none).
std::string CRUTAAEB(std::optional<std::string> folder = {});

// The store's company form: trimmed and left-padded with "0" to three characters.
std::string ConfigPathCompany(std::string_view company);

// MODOBUSQUEDAPATH(): the one TModoBusquedaPath object (members ClaveUsuario ... Clave).
xb::ObjectPtr MODOBUSQUEDAPATH();

void RegisterConfigPathFunctions(xb::FunctionRegistry& registry);

}  // namespace base

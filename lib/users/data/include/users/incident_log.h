// The access-incident log INCACC.DBF of the start folder: every login event with the user, the
// Windows user, the computer, the date and the time (the clock, the names and the start folder
// come from their seams); the default user of the login (the last one who got in on this
// computer) and the first-access marker of each user.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "xbase/registry_fwd.h"

namespace users {

// The kinds of incident the login writes.
inline constexpr std::string_view kIncAccess = "ACCESO";
inline constexpr std::string_view kIncAttempts = "INTENTOS";
inline constexpr std::string_view kIncCancel = "CANCEL";
inline constexpr std::string_view kIncDisable = "DISABLE";
inline constexpr std::string_view kIncWrongAnswer = "INCORRECTA";
inline constexpr std::string_view kIncExpired = "CADUCA";
inline constexpr std::string_view kFirstAccessMark = "PUESTAENMARCHA";

// GETUSERNAME: the Windows user name ("" on failure).
std::string GETUSERNAME();

// The MOTIVO and FLAG written for a kind ("INTENTOS" with or without an attempt number); an
// unknown kind gives {"", 0}.
std::pair<std::string, int> IncidentText(std::string_view kind, std::optional<int> attempt);

// LCHECKINCACCTABLES: creates INCACC.DBF (a leftover index erased) and its two tags when
// missing. True when the table and its index are there.
bool LCHECKINCACCTABLES();

// REGINCACCESO: appends the incident, with CCODEMP the user's ULTEMPRESA (one blank when the
// user is not in the users table). For "ACCESO", a user without a "PUESTAENMARCHA" record gets
// that marker first and the first-access flag is set. Nothing is written when the log and the
// users table cannot be opened together (false).
bool REGINCACCESO(std::string_view code, std::string_view name, std::string_view kind,
                  std::optional<int> attempt = {});

// ALASTLOGINUSER: {code, name} of the last successful access on this computer (newest record
// first), or {"00", "Supervisor"}.
std::pair<std::string, std::string> ALASTLOGINUSER();

// The first-access flag (false at start).
bool ACTIVADAPUESTAENMARCHA();
int DESACTIVAPUESTAENMARCHA();

void RegisterIncidentLogFunctions(xb::FunctionRegistry& registry);

}  // namespace users

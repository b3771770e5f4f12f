// The password scrambler of the users table: CCLAVE holds ENCRYPT of the password padded with
// blanks to 20 characters, RESPUESTA the control answer padded to 200, both with the password key.
// The key is a setting of the installation ("ClaveUsuarios" in section "Ajustes" of the settings
// file beside the executables), never a value in the code: tables written with one key read only
// with the same key. Scrambled texts may hold any byte (zeros included): they are kept and
// compared as counted bytes, never trimmed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace users {

inline constexpr const char* kPasswordKeySetting = "ClaveUsuarios";
inline constexpr size_t kPasswordWidth = 20;  // CCLAVE
inline constexpr size_t kAnswerWidth = 200;   // RESPUESTA

// The key as configured; nullopt when the settings file has no (or an empty) entry.
std::optional<std::string> PasswordKey();

// True when the key is configured; otherwise shows the stop box that says so (naming the step
// `what` that cannot go on and where the key is expected) and answers false.
bool RequirePasswordKey(std::string_view what);

// CENCRIPTA200 / CDESENCRIPTA200: the text scrambled or unscrambled with the key, same length;
// nullopt (nothing shown) when no key is configured.
std::optional<std::string> CENCRIPTA200(std::string_view text);
std::optional<std::string> CDESENCRIPTA200(std::string_view scrambled);

// The stored form of "no password" (20 blanks scrambled) and of an empty control answer
// (200 blanks scrambled); nullopt without a key.
std::optional<std::string> NoPassword();
std::optional<std::string> NoAnswer();

// CENCRIPTA200 and CDESENCRIPTA200 by name: without a key they show the stop box and answer NIL.
void RegisterPasswordScramblerFunctions(xb::FunctionRegistry& registry);

}  // namespace users

// The scramblers of the product's tables (a compatibility format only: nothing new is ever kept
// secret with them). ENCRYPT/DECRYPT keep the length and may produce any byte, zero included;
// CENCRIPTA turns 9 characters into 10 with a clock-derived character at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace base {

std::string ENCRYPT(std::string_view text, std::string_view key = "");
std::string DECRYPT(std::string_view scrambled, std::string_view key = "");

// RANDOM255: the minutes' second digit and the seconds' two digits of the clock, modulo 256.
int RANDOM255();
// CENCRIPTA: the text (padded or cut to 9) and one character `extra` (default RANDOM255()),
// each character from the ninth down to the first plus the next scrambled one modulo 87, modulo
// 256. CDESENCRIPTA reverses it and answers the 9 characters.
std::string CENCRIPTA(std::string_view text, std::optional<int> extra = {});
std::string CDESENCRIPTA(std::string_view scrambled);

void RegisterScramblerFunctions(xb::FunctionRegistry& registry);

}  // namespace base

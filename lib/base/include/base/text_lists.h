// Small text utilities: splitting into lists, counting a separator, numbers as trimmed text and
// the captions' translation hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/registry_fwd.h"

namespace base {

// ASPLIT: the whole text unchanged when the separator does not occur; else the pieces between
// separators, each trimmed at both ends, stopping when the rest is empty or blank (a trailing
// separator adds no empty piece, a leading one adds an empty first piece).
std::vector<std::string> ASPLIT(std::string_view text, std::string_view separator);
// ASTR2ARRAY: the pieces between one-character separators, untrimmed; the piece after the last
// separator is always added, also when empty.
std::vector<std::string> ASTR2ARRAY(std::string_view text, char separator = ',');
// STRCOUNT: non-overlapping occurrences of the separator (0 for an empty separator).
int STRCOUNT(std::string_view text, std::string_view separator);
// STRTRIM: the number as STR shows it, trimmed.
std::string STRTRIM(double number);
// TRADUCE and EVALTEXTOMENU: the text unchanged.
std::string TRADUCE(std::string_view text);

void RegisterTextListFunctions(xb::FunctionRegistry& registry);

}  // namespace base

// GETTOKENS: a text cut into plain pieces and tokens written between two "#".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

struct TextPiece {
  std::string text;
  bool token = false;
  bool operator==(const TextPiece&) const = default;
};

// The pieces in order; an unclosed token's text comes out as plain text.
std::vector<TextPiece> SplitTokens(std::string_view text);
// The stored form: {{piece, is token} ...}; anything but a non-empty text gives an empty list.
xb::ArrayPtr GETTOKENS(const xb::Value& text);

void RegisterTextTokenFunctions(xb::FunctionRegistry& registry);

}  // namespace base

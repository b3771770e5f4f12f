// GETTOKENS.
#include "base/text_tokens.h"
#include "xbase/registry.h"

namespace base {

// Each '#' closes the piece gathered so far and flips between plain text and token. "a#b#c" gives
// "a" (plain), "" (plain, closed by the first '#'), "b" (token) and "c" (plain).
std::vector<TextPiece> SplitTokens(std::string_view text) {
  std::vector<TextPiece> pieces;
  const size_t first = text.find('#');
  if (first != std::string_view::npos && first > 0) {
    pieces.push_back({std::string(text.substr(0, first)), false});
    text.remove_prefix(first);
  }
  std::string gathered;
  bool open = false;
  for (const char c : text) {
    if (c != '#') {
      gathered += c;
      continue;
    }
    pieces.push_back({gathered, open});
    gathered.clear();
    open = !open;
  }
  // Text after the last '#' is marked plain even if that '#' opened a token.
  if (!gathered.empty()) pieces.push_back({gathered, false});
  return pieces;
}

xb::ArrayPtr GETTOKENS(const xb::Value& text) {
  auto list = std::make_shared<xb::Array>();
  // NIL, numbers and empty text all give an empty array, so callers can loop over the result
  // without a check.
  if (!text.IsText() || text.AsText().empty()) return list;
  for (const TextPiece& piece : SplitTokens(text.AsText())) {
    list->push_back(xb::Value::ArrayOf({piece.text, piece.token}));
  }
  return list;
}

void RegisterTextTokenFunctions(xb::FunctionRegistry& registry) {
  registry.Add("GETTOKENS", &GETTOKENS);
}

}  // namespace base

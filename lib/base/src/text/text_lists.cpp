// Text utilities.
#include "base/text_lists.h"

#include "process/call_args.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Empty text counts as blank too, while a tab or a line break does not.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

xb::Value ListOf(const std::vector<std::string>& pieces) {
  xb::Value list = xb::Value::NewArray();
  for (const std::string& piece : pieces) list.AsArray()->push_back(piece);
  return list;
}

}  // namespace

std::vector<std::string> ASPLIT(std::string_view text, std::string_view separator) {
  // Text without the separator comes back whole and untrimmed, whereas the pieces cut below lose
  // their outer spaces: " a " stays " a ", but " a ; b" at ";" gives "a" and "b".
  if (separator.empty() || text.find(separator) == std::string_view::npos) {
    return {std::string(text)};
  }
  std::vector<std::string> pieces;
  std::string_view rest = text;
  // Stops once only spaces are left, so a final separator adds no empty piece while inner ones are
  // kept: "a;;b;" gives "a", "" and "b".
  while (!Blank(rest)) {
    const size_t at = rest.find(separator);
    if (at == std::string_view::npos) {
      pieces.push_back(xb::AllTrim(rest));
      break;
    }
    pieces.push_back(xb::AllTrim(rest.substr(0, at)));
    rest.remove_prefix(at + separator.size());
  }
  return pieces;
}

std::vector<std::string> ASTR2ARRAY(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The tail is added even when empty, so "a,b," gives three pieces and empty text gives one empty
  // piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

int STRCOUNT(std::string_view text, std::string_view separator) {
  // An empty separator would match without moving the search on, and the loop below would not end.
  if (separator.empty()) return 0;
  int count = 0;
  // The search resumes past the whole match, so matches do not overlap: "aa" is counted twice in
  // "aaaa".
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, at + separator.size())) {
    ++count;
  }
  return count;
}

std::string STRTRIM(double number) { return xb::AllTrim(xb::Str(number)); }

std::string TRADUCE(std::string_view text) { return std::string(text); }

void RegisterTextListFunctions(xb::FunctionRegistry& registry) {
  registry.Register("ASPLIT", [](std::span<const xb::Value> a) {
    return ListOf(ASPLIT(TextArg(a, 0, ""), TextArg(a, 1, "")));
  });
  registry.Register("ASTR2ARRAY", [](std::span<const xb::Value> a) {
    const std::string_view separator = TextArg(a, 1, ",");
    // Just the first character separates; the test for empty text must come before separator[0] is
    // read.
    return ListOf(ASTR2ARRAY(TextArg(a, 0, ""), separator.empty() ? ',' : separator[0]));
  });
  registry.Add("STRCOUNT", &STRCOUNT);
  registry.Register("STRTRIM", [](std::span<const xb::Value> a) {
    return xb::Value(Arg(a, 0).IsNumber() ? xb::AllTrim(xb::Str(a[0])) : std::string());
  });
  registry.Add("TRADUCE", &TRADUCE);
  registry.Register("EVALTEXTOMENU", [](std::span<const xb::Value> a) {
    // Goes through the registry by name rather than calling the C++ function directly.
    return xb::Functions().Call("TRADUCE", {Arg(a, 0)});
  });
}

}  // namespace base

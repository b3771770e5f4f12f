// What an expression reads: the names of a text whose value depends on nothing else.
#include <algorithm>

#include "expr_code.h"
#include "xbase/registry.h"

namespace xb {
namespace {

// Adds the names `node` reads to `names`; false when it may read or do anything else.
bool CollectNames(const SyntaxNode& node, const FunctionRegistry& functions,
                  std::vector<std::string>& names) {
  switch (node.kind) {
    case Syntax::kNil:
    case Syntax::kNumber:
    case Syntax::kText:
    case Syntax::kLogical:
      return true;
    case Syntax::kName:
      names.push_back(UpperName(node.name));
      return true;
    case Syntax::kAliasField:
      if (!IsFieldAlias(UpperName(node.name))) return false;
      names.push_back(UpperName(node.member));
      return true;
    case Syntax::kCall: {
      const std::string name = UpperName(node.name);
      if (name != "IIF" && name != "IF" && !functions.IsPure(name)) return false;
      break;
    }
    case Syntax::kUnary:
    case Syntax::kBinary:
      break;
    default:
      return false;
  }
  return std::ranges::all_of(node.kids, [&](const std::unique_ptr<SyntaxNode>& kid) {
    return CollectNames(*kid, functions, names);
  });
}

}  // namespace

std::optional<std::vector<std::string>> NamesReadAlone(std::string_view text,
                                                       const FunctionRegistry& functions) {
  // A macro's text comes from a memory variable at compile time.
  if (text.find('&') != std::string_view::npos) return std::nullopt;
  try {
    const ParsedExpression parsed = ParseExpression(text);
    if (!parsed.root) return std::nullopt;
    return NamesReadAlone(*parsed.root, functions);
  } catch (const CompileError&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> NamesReadAlone(const SyntaxNode& root,
                                                       const FunctionRegistry& functions) {
  std::vector<std::string> names;
  if (!CollectNames(root, functions, names)) return std::nullopt;
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace xb

/*
 * Turns an action text from the desktop program into a single function call and runs it.
 * RunDashboardAction has the expression built, lets it through only if it is a call to a
 * registered function with simple arguments, then compiles and evaluates it. A text that yields no
 * expression is refused silently; later failures are logged with their reason.
 */
#include "desktop/dashboard_action.h"

#include <vector>

#include "kit/text_output.h"
#include "propagating_errors.h"
#include "xbase/error.h"
#include "xbase/expression.h"
#include "xbase/expression_syntax.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

constexpr std::string_view kFieldMark = "#@#";

// The text with "#@#" appended, split at every "#@#" (the piece after the last mark included).
std::vector<std::string> ActionFields(std::string_view text) {
  std::string rest(text);
  // The extra mark means a text with n marks gives n + 2 fields: "A#@#B" becomes "A", "B" and "".
  rest += kFieldMark;
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t at = rest.find(kFieldMark); at != std::string::npos;
       at = rest.find(kFieldMark, from)) {
    fields.push_back(rest.substr(from, at - from));
    from = at + kFieldMark.size();
  }
  fields.push_back(rest.substr(from));
  return fields;
}

// Nested calls, operators and blocks fall to the default, so working out an argument cannot call
// another function.
bool PlainArgument(const xb::SyntaxNode& node) {
  switch (node.kind) {
    case xb::Syntax::kNil:
    case xb::Syntax::kNumber:
    case xb::Syntax::kText:
    case xb::Syntax::kLogical:
    case xb::Syntax::kName:
      return true;
    default:
      return false;
  }
}

void DropAction(std::string_view text, std::string_view why) {
  kit::WQOUT("Acción del escritorio descartada (" + std::string(why) + "): " + std::string(text));
}

}  // namespace

std::optional<std::string> DashboardActionExpression(std::string_view text) {
  const std::vector<std::string> fields = ActionFields(text);
  // Fewer than three fields means the text held no mark at all.
  if (fields.size() < 3) return std::nullopt;
  std::string name = xb::AllTrim(fields[1]);
  std::string arg = xb::AllTrim(fields[2]);
  if (arg.starts_with("WorkingArea.")) return std::nullopt;
  // A colon in the third field overrides the second: "1#@#Title#@#OPENIT:12" gives name OPENIT and
  // argument 12, hence "OPENIT( 12)".
  if (const size_t colon = arg.find(':'); colon != std::string::npos) {
    name = xb::AllTrim(arg.substr(0, colon));
    arg = xb::AllTrim(arg.substr(colon + 1));
  }
  if (name.empty()) return std::nullopt;
  // A name that already has both parentheses is taken as the whole call, and the argument is
  // dropped.
  if (name.find('(') != std::string::npos && name.find(')') != std::string::npos) return name;
  return name + "( " + arg + ")";
}

bool IsPlainRegisteredCall(std::string_view expression, const xb::FunctionRegistry& functions) {
  try {
    const xb::ParsedExpression parsed = xb::ParseExpression(expression);
    const xb::SyntaxNode& root = *parsed.root;
    if (root.kind != xb::Syntax::kCall || !functions.Contains(root.name)) return false;
    for (const auto& kid : root.kids) {
      if (!PlainArgument(*kid)) return false;
    }
    return true;
  } catch (const xb::CompileError&) {
    return false;
  }
}

bool RunDashboardAction(std::string_view text) {
  const std::optional<std::string> expression = DashboardActionExpression(text);
  if (!expression) return false;
  // This check must come before the compile step, since Eval runs whatever was compiled.
  if (!IsPlainRegisteredCall(*expression, xb::Functions())) {
    DropAction(text, "no es una llamada permitida");
    return false;
  }
  try {
    // While this layer is in place, errors raised by the action arrive as xb::ErrorException and
    // end in the catch below.
    PropagatingErrors errors;
    std::optional<xb::CompileError> fault;
    const xb::CompiledBlockPtr block = xb::TryCompile("{ ||" + *expression + "}", {}, fault);
    if (!block) {
      DropAction(text, "no se puede compilar");
      return false;
    }
    // The text is one block literal: the compiled block is that block, run once here.
    block->Eval();
    return true;
  } catch (const xb::ErrorException& error) {
    DropAction(text, error.what());
    return false;
  }
}

}  // namespace desktop

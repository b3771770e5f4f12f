// TYPE(): the type a text's value would have, found without ever raising an error. Calls of
// functions outside the standard set are not run (their result is indeterminate: "UI"), as
// xBase's TYPE() does; everything else is evaluated with the errors it raises caught.
#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "expr_code.h"
#include "xbase/error_layer.h"
#include "xbase/expression_syntax.h"
#include "xbase/registry.h"

namespace xb {
namespace {

// The standard functions TYPE evaluates: the xBase reserved functions without side effects.
constexpr std::array<std::string_view, 51> kEvaluated{
    "ABS",      "ASC",     "AT",        "BOF",   "CDOW",      "CHR",     "CMONTH", "CTOD",
    "DATE",     "DAY",     "DELETED",   "DOW",   "DTOC",      "DTOS",    "EMPTY",  "EOF",
    "EXP",      "FCOUNT",  "FIELDNAME", "FOUND", "IF",        "IIF",     "INT",    "LASTREC",
    "LEFT",     "LEN",     "LOG",       "LOWER", "LTRIM",     "MAX",     "MIN",    "MONTH",
    "RECCOUNT", "RECNO",   "REPLICATE", "ROUND", "RTRIM",     "SECONDS", "SELECT", "SPACE",
    "SQRT",     "STR",     "SUBSTR",    "TIME",  "TRANSFORM", "TRIM",    "TYPE",   "UPPER",
    "VAL",      "VALTYPE", "YEAR"};

bool Evaluated(std::string_view upper) {
  return std::find(kEvaluated.begin(), kEvaluated.end(), upper) != kEvaluated.end();
}

enum class Calls { kNone, kIndeterminate, kMissing };

// Looks through the tree for calls that TYPE does not run.
Calls ScanCalls(const SyntaxNode& node, const FunctionRegistry& functions) {
  Calls found = Calls::kNone;
  if (node.kind == Syntax::kCall) {
    const std::string name = UpperName(node.name);
    if (!Evaluated(name)) {
      if (name != "EVAL" && functions.Find(name) == nullptr) return Calls::kMissing;
      found = Calls::kIndeterminate;
    }
  }
  if (node.kind == Syntax::kMethod) found = Calls::kIndeterminate;
  for (const auto& kid : node.kids) {
    const Calls inner = ScanCalls(*kid, functions);
    if (inner == Calls::kMissing) return inner;
    if (inner == Calls::kIndeterminate) found = inner;
  }
  return found;
}

// Thrown by the probing handler: leaves the evaluation with the error's generic code.
struct ProbeFault {
  GenCode code;
};

// While it lives, every error leaves as a ProbeFault.
class ProbeHandler : public ErrorLayer {
 public:
  ProbeHandler()
      : ErrorLayer([](Error& error) -> ErrorAnswer { throw ProbeFault{error.gen_code}; }) {}
};

std::string FaultType(GenCode code) {
  const bool unknown_name =
      code == GenCode::NoVariable || code == GenCode::NoAlias || code == GenCode::NoFunction;
  return unknown_name ? "U" : "UE";
}

}  // namespace

std::string TypeOf(std::string_view text, const Binding& binding) {
  const BoundNames names = FillDefaults(binding);
  std::shared_ptr<const CompiledProgram> program;
  try {
    const ParsedExpression parsed = ParseBound(text, names);
    switch (ScanCalls(*parsed.root, *names.functions)) {
      case Calls::kMissing:
        return "U";
      case Calls::kIndeterminate:
        return "UI";
      case Calls::kNone:
        break;
    }
    program = CompileParsed(parsed, names);
  } catch (const CompileError&) {
    return "UE";
  }
  if (program->block_literal) return "B";
  CompiledBlock block(program, Array());
  ProbeHandler probe;
  try {
    const Value value = block.Eval();
    return value.IsNil() ? "U" : std::string(1, value.TypeLetter());
  } catch (const ProbeFault& fault) {
    return FaultType(fault.code);
  } catch (const ErrorException& error) {
    return FaultType(error.error().gen_code);
  } catch (const BreakException&) {
    return "UE";
  } catch (const std::exception&) {
    return "UE";
  }
}

}  // namespace xb

// TRANSFORM by name, for stored expressions.
#include "xbase/picture.h"
#include "xbase/registry.h"

namespace xb {

void RegisterPictureFunctions(FunctionRegistry& registry) {
  // TRANSFORM(value, picture): a NIL or missing picture counts as "".
  registry.Register("TRANSFORM", [](std::span<const Value> args) -> Value {
    const bool has_picture = args.size() >= 2 && !args[1].IsNil();
    if (args.empty() || (has_picture && !args[1].IsText())) {
      return RaiseArgumentError("TRANSFORM", args);
    }
    return Value(TransformValue(args[0], has_picture ? args[1].AsText() : std::string_view()));
  });
}

}  // namespace xb

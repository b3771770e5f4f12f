/*
 * Answers the hooks that base code calls by name, by registering one small function for each in
 * the registry passed in. The settings in UpdateProgramHooks are copied or tested while
 * registering, so changing that struct afterwards has no effect on the hooks. The comparison hook
 * is the one that reads its arguments, and it hands the first two to TI_COMPARE.
 */
#include "services/update_program_hooks.h"

#include <span>

#include "base/program_hooks.h"
#include "xbase/collation.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace services {

// The type of the first value picks the comparison and the second is converted to it, so swapping
// the arguments can change the answer. Number 0 against nil is true, because nil counts as 0 in
// the number branch, while nil against number 0 stops at the type check and is false.
bool TI_COMPARE(const xb::Value& first, const xb::Value& second) {
  if (first.IsText()) {
    const std::string other = second.IsText()     ? second.AsText()
                              : second.IsNumber() ? xb::Str(second.AsNumber())
                                                  : std::string();
    return xb::Upper(xb::AllTrim(first.AsText())) == xb::Upper(xb::AllTrim(other));
  }
  if (first.IsNumber()) {
    const double other = second.IsNumber() ? second.AsNumber()
                         : second.IsText() ? xb::Val(second.AsText())
                                           : 0;
    return first.AsNumber() == other;
  }
  if (first.type() != second.type()) return false;
  if (first.IsNil()) return true;
  if (first.IsLogical()) return first.AsLogical() == second.AsLogical();
  if (first.IsDate()) return first.AsDate() == second.AsDate();
  return false;
}

void RegisterUpdateProgramHooks(xb::FunctionRegistry& registry, const UpdateProgramHooks& hooks) {
  registry.Register(base::kHookMainWindow,
                    [window = hooks.main_window](std::span<const xb::Value>) {
                      return window ? window() : xb::Value();
                    });
  registry.Register(base::kHookProduct,
                    [](std::span<const xb::Value>) { return xb::Value("ZELMAR"); });
  registry.Register(base::kHookMainExeName,
                    [](std::span<const xb::Value>) { return xb::Value("ZELMARW.EXE"); });
  registry.Register(base::kHookIndexExt,
                    [](std::span<const xb::Value>) { return xb::Value(".CDX"); });
  registry.Register(base::kHookLook07, [look07 = hooks.look07](std::span<const xb::Value>) {
    return xb::Value(look07);
  });
  registry.Register(base::kHookLogo, [](std::span<const xb::Value>) { return xb::Value(); });
  registry.Register(base::kHookListWindows,
                    [](std::span<const xb::Value>) { return xb::Value::NewArray(); });
  // Without this flag both names stay untouched in the registry, so whatever was registered for
  // them before still answers.
  if (hooks.empty_lists) {
    registry.Register(base::kHookIndexChain,
                      [](std::span<const xb::Value>) { return xb::Value(); });
    registry.Register(base::kHookConfigFields,
                      [](std::span<const xb::Value>) { return xb::Value(); });
  }
  registry.Register(base::kHookCompare, [](std::span<const xb::Value> args) {
    // Missing arguments become default values, so a call with fewer than two never reads past the
    // span.
    return xb::Value(TI_COMPARE(args.size() > 0 ? args[0] : xb::Value(),
                                args.size() > 1 ? args[1] : xb::Value()));
  });
}

}  // namespace services

// The desktop program's action texts: "x#@#name or expression#@#argument", turned into one call
// and run. Only a call of a registered function whose arguments are literals or plain names is
// run; anything else, and any failure to compile or run, goes to the output window and is dropped
// (the desktop program is another process: nothing it sends may end this one).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace desktop {

// The expression the action text asks for; none when it asks for nothing (fewer than three
// fields, an argument beginning with "WorkingArea.", an empty name).
std::optional<std::string> DashboardActionExpression(std::string_view text);

// True when the expression is one call of a function the registry holds, each argument a
// literal (number, text, logical, NIL, empty) or a plain name.
bool IsPlainRegisteredCall(std::string_view expression, const xb::FunctionRegistry& functions);

// TDashbord:Action: runs the action text's expression once, compiled as "{ ||" + expression +
// "}"; true when it ran. A refused or failing expression is written to the output window.
bool RunDashboardAction(std::string_view text);

}  // namespace desktop

// The error policy of the application: the handler ERRORSYS installs turns the table engine's
// expected failures into results, and ends the program on anything else.
//
//   - division by zero: the operation gives 0;
//   - a failed open (codes 2, 3, 4, 5, 32) or create (2, 3, 4, 5 and 32): the failure flag NETERR
//     is set, the code is kept as the open-error code (NERRORCODE) and the operation gives false;
//   - a failed append lock: NETERR is set and the operation gives false;
//   - anything else: written to Error.log in the current folder, then the program ends with
//     error level 1 (an error raised while that happens ends it at once).
// The engine's own numbers 7004, 7008, 5004 and 7040 are read as the codes 4, 5, 2 and 5.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "xbase/error.h"
#include "xbase/registry_fwd.h"

namespace base {

// The open-error code (0 when unset). Setting 0 also sets QZ_LPRIMERO true. Answers the NEW value.
int NERRORCODE(std::optional<int> code = {});
// The re-entrancy flag of the company-use counter and the logout (true by default).
bool QZ_LPRIMERO(std::optional<bool> on = {});

// The handler: the decision about one error (see above).
xb::ErrorAnswer ERRORDIALOG(xb::Error& error);
// Installs ERRORDIALOG as the process's error handler, for the table engine's errors, for the
// kit's errors and for whatever a window or dialog procedure catches.
void ERRORSYS();

// The error message of a report: "(Error DOS n) " / "Error " / "Atención", subsystem, "/" +
// sub-code, description, ": " + file name or operation.
std::string ERRORMESSAGE(const xb::Error& error);

// How the program ends after an error it cannot go on from (the default ends the process with
// the level; tests install one that throws). Answers the previous one.
using ProgramEnd = std::function<void(int level)>;
ProgramEnd SetProgramEnd(ProgramEnd end);

void RegisterErrorPolicyFunctions(xb::FunctionRegistry& registry);

}  // namespace base

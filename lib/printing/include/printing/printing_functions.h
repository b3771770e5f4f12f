// The device layer's functions other layers call by name (the flag file's, the mail run's).
#pragma once

#include "xbase/registry.h"

namespace printing {

// Registers SETUSER, FLAGFILE and QZFLAGC; _EMAILPDFBEGIN (cDocument) and _EMAILPDFEND (a mail
// run of the print-command layer begun and ended: true; _EMAILPDFEND false without one) and
// CERRORCODE (nCode).
void RegisterPrintingFunctions(xb::FunctionRegistry& registry);

}  // namespace printing

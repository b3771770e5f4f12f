// The printer-driver warning offered after login: shown when the user's printer flag file was
// left behind by a driver that never returned, or while the user's entry in ".\InitPrn.QZ"
// (section "INFO", "SHOW" + user code) reads "SI"; ticking its check box turns it off.
#pragma once

#include "xbase/registry_fwd.h"

namespace base {

// The dialog's resource and control ids.
inline constexpr int kPrinterWarningDialog = 27002;
inline constexpr int kPrinterWarningText = 90;
inline constexpr int kPrinterWarningCheck = 200;
inline constexpr int kPrinterWarningClose = 400;
inline constexpr int kPrinterWarningLogo = 600;

// INITPRNMSG: asks for and deletes the flag file (FLAGFILE and QZFLAGC of the printing layer,
// called by name when linked), shows the warning when due and records the user's choice. True.
bool INITPRNMSG();

void RegisterPrinterWarningFunctions(xb::FunctionRegistry& registry);

}  // namespace base

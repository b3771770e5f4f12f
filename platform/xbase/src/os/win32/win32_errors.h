// The OS code of the last failed C runtime call (mingw-w64's CRT keeps the Windows error
// number in _doserrno; errno serves when the CRT detected the fault itself).
#pragma once

namespace xb::os {

// Call right before a C runtime call whose failure is to be reported.
void ClearCrtError();
// The OS code of the failure that call left behind.
int CrtError();

}  // namespace xb::os

#include "kit/sys_wait.h"

#include <windows.h>

#include "kit/message_loop.h"

namespace kit {

void SYSWAIT(double nSeconds) {
  if (!(nSeconds > 0)) return;
  const ULONGLONG start = GetTickCount64();
  const auto span = static_cast<ULONGLONG>(nSeconds * 1000.0);
  while (GetTickCount64() - start < span) {
    SYSREFRESH();
    // A millisecond's rest between checks keeps the wait off a whole core.
    Sleep(1);
  }
}

}  // namespace kit

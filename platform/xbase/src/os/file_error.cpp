// The thread's last OS error of the file layer.
#include "xbase/file_error.h"

namespace xb {
namespace {
thread_local int last_os_error = kOsOk;
}  // namespace

int LastOsError() { return last_os_error; }

OsStatus SetLastOsError(int code) {
  last_os_error = code;
  return OsStatus(code);
}

}  // namespace xb

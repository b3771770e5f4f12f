// OS codes from the C runtime's error state.
#include "win32_errors.h"

#include <cerrno>
#include <cstdlib>

#include "xbase/file_error.h"

namespace xb::os {

// Boils the C runtime's two error variables down to one OS code: both are zeroed before a call,
// and after a failure a nonzero _doserrno wins over the translated errno.
void ClearCrtError() {
  _doserrno = 0;
  errno = 0;
}

int CrtError() {
  if (const unsigned long os_code = _doserrno; os_code != 0) return static_cast<int>(os_code);
  switch (errno) {
    case ENOENT:
      return kOsFileNotFound;
    case EACCES:
      return kOsAccessDenied;
    case EEXIST:
      return kOsFileExists;
    case EMFILE:
      return kOsTooManyOpenFiles;
    case EBADF:
      return kOsInvalidHandle;
    case ENOMEM:
      return kOsNotEnoughMemory;
    case ENOSPC:
      return kOsDiskFull;
    case EINVAL:
      return kOsInvalidParameter;
    case ENOTEMPTY:
      return kOsFolderNotEmpty;
    case EXDEV:
      return kOsNotSameDevice;
    // Also taken when errno is still 0, so a failure that set neither variable is reported as
    // kOsGeneralFailure.
    default:
      return kOsGeneralFailure;
  }
}

}  // namespace xb::os

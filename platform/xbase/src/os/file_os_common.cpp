// The OS-independent part of the file layer's OS interface.
#include "os/file_os.h"

#include "xbase/file_error.h"
#include "xbase/file_path.h"

namespace xb::os {

int MissingPathCode(const std::string& path) {
  const std::string folder = WithoutTrailingSeparator(FolderOf(WithoutTrailingSeparator(path)));
  if (folder.empty()) return kOsFileNotFound;  // a bare name: its folder is the current one
  return IsFolder(folder) ? kOsFileNotFound : kOsPathNotFound;
}

}  // namespace xb::os

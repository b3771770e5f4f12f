/*
 * Joins a folder to a root and ends it with a separator, so that callers can append a file name
 * directly.
 */
#include "migration/installation_paths.h"

#include "xbase/file_path.h"

namespace migration {

std::string FolderBelow(std::string_view root, std::string_view folder) {
  return xb::WithTrailingSeparator(xb::PathJoin(root, folder));
}

}  // namespace migration

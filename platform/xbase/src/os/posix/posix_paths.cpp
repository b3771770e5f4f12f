// Case-insensitive name resolution and errno mapping of the POSIX file layer.
#include "posix_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "../file_os.h"
#include "xbase/file_error.h"
#include "xbase/file_path.h"

namespace xb::os {
namespace {

// Finds the real spelling of a path whose case may differ from what is on disk, and maps errno
// values to the OS codes the layer answers with. ResolvePath tries the path as given, then walks
// it component by component, searching a folder only where the exact name is missing. Existence is
// judged by lstat, so a dangling link counts as present.
bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of folder that equals name without regard to case ("" when none); the first in
// byte order when several do.
std::string FindIgnoringCase(const std::string& folder, std::string_view name) {
  // An empty folder is the start of a relative path, hence the current folder.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    // readdir has no set order, so the whole folder is read; stopping at the first match could
    // give different answers for the same name.
    if (SameFileName(candidate, name) && (found.empty() || candidate < found)) {
      found = std::string(candidate);
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  std::string slashed(path);
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  // An exact spelling wins over other cases and costs a single lstat.
  if (slashed.empty() || Exists(slashed)) return slashed;
  std::string resolved = slashed.front() == '/' ? "/" : "";
  size_t pos = resolved.size();
  while (pos < slashed.size()) {
    size_t next = slashed.find('/', pos);
    if (next == std::string::npos) next = slashed.size();
    const std::string_view component = std::string_view(slashed).substr(pos, next - pos);
    if (!component.empty()) {
      std::string candidate = resolved + std::string(component);
      if (component != "." && component != ".." && !Exists(candidate)) {
        const std::string match = FindIgnoringCase(resolved, component);
        // The rest is kept as asked for, so a new file can be created under it: if only "data"
        // exists, "DATA/Sub/New.dbf" gives "data/Sub/New.dbf".
        if (match.empty()) return resolved + slashed.substr(pos);
        candidate = resolved + match;
      }
      resolved = std::move(candidate);
      // Added only where a separator followed, so a trailing one survives while doubled ones
      // shrink to one.
      if (next < slashed.size()) resolved += '/';
    }
    pos = next + 1;
  }
  return resolved;
}

// The path matters for ENOENT alone; calls on an open descriptor pass an empty one.
int CodeFromErrno(int error, const std::string& native_path) {
  switch (error) {
    // UnlockRange passes its lock result straight in, so success must map to kOsOk.
    case 0:
      return kOsOk;
    case ENOENT:
      return MissingPathCode(native_path);
    case ENOTDIR:
    case ELOOP:
      return kOsPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return kOsAccessDenied;
    case EMFILE:
    case ENFILE:
      return kOsTooManyOpenFiles;
    case EEXIST:
      return kOsAlreadyExists;
    case ENOTEMPTY:
      return kOsFolderNotEmpty;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kOsDiskFull;
    case EROFS:
      return kOsWriteProtect;
    case ENAMETOOLONG:
      return kOsNameTooLong;
    case EINVAL:
      return kOsInvalidParameter;
    case EBADF:
      return kOsInvalidHandle;
    case ENOMEM:
      return kOsNotEnoughMemory;
    case EXDEV:
      return kOsNotSameDevice;
    case EBUSY:
    case ETXTBSY:
      return kOsSharingViolation;
    case EAGAIN:
      return kOsLockViolation;
    default:
      return kOsGeneralFailure;
  }
}

}  // namespace xb::os

// The POSIX file layer: folders, names, the current folder, full paths and times.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "../file_os.h"
#include "posix_open_files.h"
#include "posix_paths.h"
#include "xbase/file_error.h"
#include "xbase/file_path.h"

namespace xb::os {
namespace {

// Gives POSIX folders and names the behaviour of Windows: paths are first resolved without regard
// to case, errno becomes an OS code, and a regular file that is open through this layer is neither
// erased, renamed nor replaced. Queries read stat data into a RawEntry through Fill, following
// links, while calls that remove or move a name use lstat and so act on the link itself. Apart
// from the process's current folder, no state is kept between calls.
void Fill(const struct stat& info, RawEntry* entry) {
  entry->folder = S_ISDIR(info.st_mode);
  entry->size = entry->folder ? 0 : info.st_size;
  entry->modified = info.st_mtime;
  // Only the owner's write bit counts, the same bit MakeWritable sets; whether this process may
  // write is not asked.
  entry->read_only = (info.st_mode & S_IWUSR) == 0;
}

// The resolved path of a folder named with or without its trailing separator.
std::string NativeFolder(const std::string& path) {
  return ResolvePath(WithoutTrailingSeparator(path));
}

// What stat tells of a resolved path.
int StatOf(const std::string& native, RawEntry* entry) {
  struct stat info;
  if (::stat(native.c_str(), &info) != 0) return CodeFromErrno(errno, native);
  Fill(info, entry);
  return kOsOk;
}

}  // namespace

// Leaves link, hidden and name untouched; Stat is the call that also sets the first two.
int StatKind(const std::string& path, RawEntry* entry) { return StatOf(NativeFolder(path), entry); }

int Stat(const std::string& path, RawEntry* entry) {
  const std::string native = NativeFolder(path);
  if (const int code = StatOf(native, entry); code != kOsOk) return code;
  struct stat own;
  // StatOf has followed the link, so a dangling one has already failed above; lstat now looks at
  // the name itself.
  entry->link = ::lstat(native.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
  const std::string name = NameOf(native);
  entry->hidden = !name.empty() && name.front() == '.' && name != "." && name != "..";
  return kOsOk;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(NativeFolder(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int ListFolder(const std::string& folder, std::vector<RawEntry>* entries) {
  entries->clear();
  // An empty name lists the current folder, since opendir refuses an empty path.
  const std::string native = folder.empty() ? std::string(".") : NativeFolder(folder);
  DIR* dir = ::opendir(native.c_str());
  if (dir == nullptr) {
    // A listing of a folder that is missing (or is a file) answers "path not found".
    return (errno == ENOENT || errno == ENOTDIR) ? kOsPathNotFound : CodeFromErrno(errno, native);
  }
  // readdir answers null both at the end and on a failure, and only errno tells them apart.
  errno = 0;
  while (const dirent* found = ::readdir(dir)) {
    const std::string name = found->d_name;
    if (name == "." || name == "..") continue;
    const std::string full = native + "/" + name;
    RawEntry entry;
    entry.name = name;
    entry.hidden = name.front() == '.';
    struct stat info;
    if (::lstat(full.c_str(), &info) != 0) continue;  // gone meanwhile
    if (S_ISLNK(info.st_mode)) {
      entry.link = true;
      struct stat target;
      // The target's data replaces the link's, so a link to a folder lists as a folder with link
      // set.
      if (::stat(full.c_str(), &target) == 0) info = target;  // a dangling link lists as a file
    }
    Fill(info, &entry);
    entries->push_back(std::move(entry));
    errno = 0;
  }
  // Saved first, because closedir may change errno.
  const int error = errno;
  ::closedir(dir);
  return error == 0 ? kOsOk : CodeFromErrno(error, native);
}

int EraseFile(const std::string& path) {
  const std::string native = ResolvePath(path);
  struct stat info;
  if (::lstat(native.c_str(), &info) != 0) return CodeFromErrno(errno, native);
  if (S_ISDIR(info.st_mode)) return kOsAccessDenied;
  // Links skip the check, as opening one would ask about its target, which unlink leaves alone.
  if (S_ISREG(info.st_mode)) {
    if (const int open = IsOpenAnywhere(native); open != kOsOk) return open;
  }
  return ::unlink(native.c_str()) == 0 ? kOsOk : CodeFromErrno(errno, native);
}

int RenameFile(const std::string& from, const std::string& to) {
  const std::string source = NativeFolder(from);
  struct stat info;
  if (::lstat(source.c_str(), &info) != 0) return CodeFromErrno(errno, source);
  // The target's folder as this file system spells it, and its name as asked for.
  const std::string to_trimmed = WithoutTrailingSeparator(to);
  const std::string to_folder = FolderOf(to_trimmed);
  // Only the folder is resolved, so the new name keeps the case asked for: with a folder "data"
  // present, "DATA/New.dbf" becomes "data/New.dbf".
  std::string target = to_folder.empty() ? std::string() : ResolvePath(to_folder);
  if (!target.empty() && target.back() != '/') target += '/';
  target += NameOf(to_trimmed);
  // An entry that answers to the target's name without regard to case: the source itself (a
  // change of case, or no change) or another file, which is never replaced.
  const std::string existing = ResolvePath(target);
  struct stat other;
  if (::lstat(existing.c_str(), &other) == 0) {
    // Device and inode together identify a file. Renaming "a.dbf" to "A.dbf" finds "a.dbf" itself
    // here and goes on; a different file stops the rename.
    if (other.st_dev != info.st_dev || other.st_ino != info.st_ino) return kOsAlreadyExists;
    // Without this, an unchanged name would fail below, because RENAME_NOREPLACE finds the target
    // existing.
    if (target == source) return kOsOk;
  }
  if (S_ISREG(info.st_mode)) {
    if (const int open = IsOpenAnywhere(source); open != kOsOk) return open;
  }
  // The kernel checks and renames in one step, so a target created since the lookup above is not
  // overwritten.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return kOsOk;
  if (errno != EINVAL && errno != ENOSYS) return CodeFromErrno(errno, target);
  // A file system without RENAME_NOREPLACE: the target was looked for above.
  return ::rename(source.c_str(), target.c_str()) == 0 ? kOsOk : CodeFromErrno(errno, target);
}

// Unlike RenameFile, this overwrites an existing target. The source must be a regular file, and
// neither side may be open.
int MoveOver(const std::string& from, const std::string& to) {
  const std::string source = ResolvePath(from);
  struct stat info;
  if (::lstat(source.c_str(), &info) != 0) return CodeFromErrno(errno, source);
  if (!S_ISREG(info.st_mode)) return kOsAccessDenied;
  // The target as this file system spells it when it exists (found without regard to case).
  const std::string target = ResolvePath(to);
  struct stat other;
  if (::lstat(target.c_str(), &other) == 0) {
    if (S_ISDIR(other.st_mode)) return kOsAccessDenied;
    if (S_ISREG(other.st_mode)) {
      if (const int open = IsOpenAnywhere(target); open != kOsOk) return open;
    }
  }
  if (const int open = IsOpenAnywhere(source); open != kOsOk) return open;
  // rename swaps the target in one step, so others see the old file or the new one, never a gap.
  // It cannot cross file systems; that answers kOsNotSameDevice.
  return ::rename(source.c_str(), target.c_str()) == 0 ? kOsOk : CodeFromErrno(errno, target);
}

int MakeFolder(const std::string& path) {
  const std::string native = NativeFolder(path);
  // A folder that exists in another case was resolved to its own spelling, so mkdir fails and the
  // answer is kOsAlreadyExists. The umask narrows 0777.
  return ::mkdir(native.c_str(), 0777) == 0 ? kOsOk : CodeFromErrno(errno, native);
}

int RemoveFolder(const std::string& path) {
  const std::string native = NativeFolder(path);
  struct stat info;
  if (::lstat(native.c_str(), &info) != 0) return CodeFromErrno(errno, native);
  // rmdir refuses a link, so the link is unlinked and what it points to stays.
  if (S_ISLNK(info.st_mode))
    return ::unlink(native.c_str()) == 0 ? kOsOk : CodeFromErrno(errno, native);
  if (!S_ISDIR(info.st_mode)) return kOsNotAFolder;
  if (::rmdir(native.c_str()) == 0) return kOsOk;
  // POSIX lets rmdir report a folder with entries as EEXIST or ENOTEMPTY; CodeFromErrno would turn
  // the first into kOsAlreadyExists.
  return errno == EEXIST ? kOsFolderNotEmpty : CodeFromErrno(errno, native);
}

int MakeWritable(const std::string& path) {
  const std::string native = NativeFolder(path);
  struct stat info;
  if (::stat(native.c_str(), &info) != 0) return CodeFromErrno(errno, native);
  return ::chmod(native.c_str(), info.st_mode | S_IWUSR) == 0 ? kOsOk
                                                              : CodeFromErrno(errno, native);
}

int GetCurrentFolder(std::string* folder) {
  std::vector<char> buffer(512);
  // ERANGE means the buffer is too short, so it doubles (512, 1024, 2048) until the path fits.
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      folder->clear();
      return CodeFromErrno(errno, {});
    }
    buffer.resize(buffer.size() * 2);
  }
  *folder = buffer.data();
  return kOsOk;
}

int SetCurrentFolder(const std::string& path) {
  const std::string native = NativeFolder(path);
  // The current folder belongs to the whole process, so this changes how relative paths resolve in
  // every thread.
  return ::chdir(native.c_str()) == 0 ? kOsOk : CodeFromErrno(errno, native);
}

// Works on the text alone, without resolving case or links or asking whether the path exists. From
// "/srv/app", "..\x//y/" becomes "/srv/app/../x//y/" and then "/srv/x/y/".
std::string FullPath(const std::string& path) {
  std::string slashed = path;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  if (slashed.empty() || slashed.front() != '/') {
    std::string current;
    // Without a current folder the path comes back still relative, with only its separators
    // changed.
    if (GetCurrentFolder(&current) != kOsOk) return slashed;
    slashed = current + "/" + slashed;
  }
  // Drop "." and empty components, and let ".." take the component before it.
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= slashed.size()) {
    size_t next = slashed.find('/', pos);
    if (next == std::string::npos) next = slashed.size();
    const std::string part = slashed.substr(pos, next - pos);
    if (part == "..") {
      // At the root there is nothing to take away, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = next + 1;
  }
  std::string full;
  for (const std::string& part : parts) full += "/" + part;
  // No parts left means the root, "/"; otherwise a trailing separator is kept if the input had
  // one.
  if (full.empty() || (slashed.back() == '/' && full.back() != '/')) full += '/';
  return full;
}

std::string TempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  if (tmpdir != nullptr && *tmpdir != '\0') return WithoutTrailingSeparator(tmpdir);
  return "/tmp";
}

int ProcessId() { return static_cast<int>(::getpid()); }

bool ToLocalTime(int64_t seconds, std::tm* local) {
  const time_t when = static_cast<time_t>(seconds);
  // localtime_r fills the caller's struct rather than a shared one, so threads do not disturb each
  // other.
  return ::localtime_r(&when, local) != nullptr;
}

}  // namespace xb::os

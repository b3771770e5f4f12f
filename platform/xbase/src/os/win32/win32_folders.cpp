// The Windows file layer over the C runtime: folders, names, the current folder, full paths
// and times. Windows names are case-insensitive already; paths go to the ANSI runtime
// functions as they are (code page 1252 bytes).
#include <direct.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "../file_os.h"
#include "win32_errors.h"
#include "xbase/file_error.h"
#include "xbase/file_path.h"

// Two kernel32 calls the C runtime has no counterpart for, declared here so that the data core
// stays free of <windows.h>.
extern "C" __declspec(dllimport) int __stdcall MoveFileExA(const char* existing, const char* target,
                                                           unsigned long flags);
extern "C" __declspec(dllimport) unsigned long __stdcall GetLastError();

namespace xb::os {
namespace {

// File attribute bits as _finddata64_t reports them (the Windows attribute word).
constexpr unsigned kAttributeReadOnly = 0x01;
constexpr unsigned kAttributeHidden = 0x02;
constexpr unsigned kAttributeSystem = 0x04;
constexpr unsigned kAttributeFolder = 0x10;
constexpr unsigned kAttributeReparsePoint = 0x400;  // a junction or symbolic link

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

RawEntry FromFindData(const __finddata64_t& found) {
  RawEntry entry;
  entry.name = found.name;
  entry.folder = (found.attrib & kAttributeFolder) != 0;
  entry.link = (found.attrib & kAttributeReparsePoint) != 0;
  entry.read_only = (found.attrib & kAttributeReadOnly) != 0;
  entry.hidden = (found.attrib & (kAttributeHidden | kAttributeSystem)) != 0;
  entry.size = entry.folder ? 0 : found.size;
  entry.modified = found.time_write;
  return entry;
}

// A missing path reported without its Windows code (runtime checks) gets 2 or 3 by its folder.
int PathError(const std::string& path) {
  const int code = CrtError();
  return (code == kOsFileNotFound && _doserrno == 0) ? MissingPathCode(path) : code;
}

// What _stat64 tells of a path without its trailing separator.
int StatOf(const std::string& trimmed, RawEntry* entry) {
  struct _stat64 info;
  ClearCrtError();
  if (_stat64(trimmed.c_str(), &info) != 0) return PathError(trimmed);
  entry->folder = (info.st_mode & _S_IFDIR) != 0;
  entry->size = entry->folder ? 0 : info.st_size;
  entry->modified = info.st_mtime;
  entry->read_only = (info.st_mode & _S_IWRITE) == 0;
  return kOsOk;
}

}  // namespace

int StatKind(const std::string& path, RawEntry* entry) {
  return StatOf(WithoutTrailingSeparator(path), entry);
}

int Stat(const std::string& path, RawEntry* entry) {
  const std::string trimmed = WithoutTrailingSeparator(path);
  if (const int code = StatOf(trimmed, entry); code != kOsOk) return code;
  // The attributes that _stat64 leaves out, where a search can give them (not for a root).
  if (!HasWildcards(trimmed)) {
    __finddata64_t found;
    const intptr_t search = _findfirst64(trimmed.c_str(), &found);
    if (search != -1) {
      const RawEntry attributes = FromFindData(found);
      entry->link = attributes.link;
      entry->hidden = attributes.hidden;
      entry->read_only = attributes.read_only;
      _findclose(search);
    }
  }
  return kOsOk;
}

bool IsFolder(const std::string& path) {
  struct _stat64 info;
  return _stat64(WithoutTrailingSeparator(path).c_str(), &info) == 0 &&
         (info.st_mode & _S_IFDIR) != 0;
}

int ListFolder(const std::string& folder, std::vector<RawEntry>* entries) {
  entries->clear();
  const std::string spec = folder.empty() ? std::string("*") : PathJoin(folder, "*");
  __finddata64_t found;
  ClearCrtError();
  const intptr_t search = _findfirst64(spec.c_str(), &found);
  if (search == -1) {
    const int code = CrtError();
    if (!folder.empty() && !IsFolder(folder)) return kOsPathNotFound;
    // An existing folder without entries (a drive's root has no "." and "..").
    return (code == kOsFileNotFound || code == 18 /* no more files */) ? kOsOk : code;
  }
  do {
    const std::string name = found.name;
    if (name != "." && name != "..") entries->push_back(FromFindData(found));
  } while (_findnext64(search, &found) == 0);
  _findclose(search);
  return kOsOk;
}

int EraseFile(const std::string& path) {
  ClearCrtError();
  return _unlink(path.c_str()) == 0 ? kOsOk : PathError(path);
}

int RenameFile(const std::string& from, const std::string& to) {
  const std::string source = WithoutTrailingSeparator(from);
  const std::string target = WithoutTrailingSeparator(to);
  ClearCrtError();
  if (source == target || !SameFileName(source, target)) {
    return std::rename(source.c_str(), target.c_str()) == 0 ? kOsOk : PathError(source);
  }
  // A change of case only: through a name of its own, as wine keeps the old spelling otherwise.
  const std::string between = target + ".~xb";
  if (std::rename(source.c_str(), between.c_str()) != 0) return PathError(source);
  ClearCrtError();
  if (std::rename(between.c_str(), target.c_str()) != 0) {
    const int code = PathError(target);
    (void)std::rename(between.c_str(), source.c_str());
    return code;
  }
  return kOsOk;
}

int MoveOver(const std::string& from, const std::string& to) {
  constexpr unsigned long kReplaceExisting = 0x1;  // MOVEFILE_REPLACE_EXISTING
  constexpr unsigned long kWriteThrough = 0x8;     // MOVEFILE_WRITE_THROUGH
  if (MoveFileExA(from.c_str(), to.c_str(), kReplaceExisting | kWriteThrough) != 0) return kOsOk;
  const int code = static_cast<int>(GetLastError());  // Windows numbers are ours (file_error.h)
  return code != kOsOk ? code : kOsGeneralFailure;
}

int MakeFolder(const std::string& path) {
  ClearCrtError();
  return _mkdir(WithoutTrailingSeparator(path).c_str()) == 0 ? kOsOk : PathError(path);
}

int RemoveFolder(const std::string& path) {
  ClearCrtError();
  return _rmdir(WithoutTrailingSeparator(path).c_str()) == 0 ? kOsOk : PathError(path);
}

int MakeWritable(const std::string& path) {
  ClearCrtError();
  return _chmod(WithoutTrailingSeparator(path).c_str(), _S_IREAD | _S_IWRITE) == 0
             ? kOsOk
             : PathError(path);
}

int GetCurrentFolder(std::string* folder) {
  ClearCrtError();
  const std::unique_ptr<char, FreeDeleter> current(_getcwd(nullptr, 0));
  if (current == nullptr) {
    folder->clear();
    return CrtError();
  }
  *folder = current.get();
  return kOsOk;
}

int SetCurrentFolder(const std::string& path) {
  ClearCrtError();
  return _chdir(WithoutTrailingSeparator(path).c_str()) == 0 ? kOsOk : PathError(path);
}

std::string FullPath(const std::string& path) {
  const std::unique_ptr<char, FreeDeleter> full(_fullpath(nullptr, path.c_str(), 0));
  return full == nullptr ? path : std::string(full.get());
}

std::string TempFolder() {
  for (const char* name : {"TMP", "TEMP", "USERPROFILE"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return WithoutTrailingSeparator(value);
  }
  const char* windows = std::getenv("SystemRoot");
  return PathJoin(windows != nullptr ? windows : "C:\\Windows", "Temp");
}

int ProcessId() { return _getpid(); }

bool ToLocalTime(int64_t seconds, std::tm* local) {
  const __time64_t when = seconds;
  return _localtime64_s(local, &when) == 0;
}

}  // namespace xb::os

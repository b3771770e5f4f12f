// The file layer's OS interface: the few calls that differ between Windows (C runtime of
// mingw-w64, src/os/win32) and POSIX (src/os/posix). Everything above it is portable.
//
// Each call answers an OS code as file_error.h numbers them (0 = success) and leaves the
// thread's last OS error alone: the public functions set it. Paths are taken as the caller gave
// them; the POSIX side resolves them (case-insensitive names, "\" as separator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "xbase/file_handle.h"

namespace xb::os {

using Descriptor = intptr_t;

// One folder entry as the OS gives it. A link (symbolic link, junction) reports its target's
// kind and size; `link` says it is one, so that tree removal never follows it.
struct RawEntry {
  std::string name;
  bool folder = false;
  bool link = false;
  bool read_only = false;
  bool hidden = false;
  int64_t size = 0;
  int64_t modified = 0;  // seconds since 1970-01-01 UTC
};

// Open with the share mode checked before anything is truncated.
int OpenFile(const std::string& path, const FileOpenOptions& options, Descriptor* descriptor);
int CloseFile(Descriptor descriptor);
int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size, size_t* count_read);
int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size);
int GetSize(Descriptor descriptor, int64_t* size);
int SetSize(Descriptor descriptor, int64_t size);
int Commit(Descriptor descriptor);
int GetModificationTime(Descriptor descriptor, int64_t* seconds);
int SetModificationTime(Descriptor descriptor, int64_t seconds);
// The last-write time in 100-ns ticks since 1601-01-01 UTC, as finely as the file system keeps it.
int GetWriteTicks(Descriptor descriptor, int64_t* ticks);
int SetWriteTicks(Descriptor descriptor, int64_t ticks);
// Exclusive non-blocking lock of [offset, offset + length) (range already validated).
int LockRange(Descriptor descriptor, int64_t offset, int64_t length);
int UnlockRange(Descriptor descriptor, int64_t offset, int64_t length);

int Stat(const std::string& path, RawEntry* entry);  // entry->name is left empty
// Stat's cheap part: only `folder` and `read_only` are filled, with the same answers. On
// Windows the other attributes cost a folder search, which a probe for existence never needs.
int StatKind(const std::string& path, RawEntry* entry);
bool IsFolder(const std::string& path);
// The entries of a folder ("" = the current one), "." and ".." left out.
int ListFolder(const std::string& folder, std::vector<RawEntry>* entries);
int EraseFile(const std::string& path);
// Renames a file or folder; never replaces an existing target (183).
int RenameFile(const std::string& from, const std::string& to);
// Puts `from` in the place of `to` in one step, replacing `to` when it exists (32 while either
// is open).
int MoveOver(const std::string& from, const std::string& to);
int MakeFolder(const std::string& path);
// Removes an empty folder, or a link to a folder (the link only).
int RemoveFolder(const std::string& path);
int MakeWritable(const std::string& path);  // clears the read-only attribute
int GetCurrentFolder(std::string* folder);
int SetCurrentFolder(const std::string& path);
std::string FullPath(const std::string& path);
std::string TempFolder();
int ProcessId();

// The local calendar time of seconds since 1970-01-01 UTC; false when it has none.
bool ToLocalTime(int64_t seconds, std::tm* local);

// Portable (src/file_os_common.cpp): the code for a missing path: 2 when its folder exists
// (the file is missing), 3 when the folder is missing too.
int MissingPathCode(const std::string& path);

}  // namespace xb::os

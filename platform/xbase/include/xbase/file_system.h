// xb::FileSystem: the OS calls under every FileHandle and under the file services that erase,
// rename and ask whether a file exists, as one swappable object (a storage engine's environment).
// The process uses the OS's one; a test installs its own (derived from it, overriding a few calls)
// to fail a write, cut one short or stop writing at a chosen step, and so show what a full disk or
// a crash leaves behind.
//
// Every call answers an OS code as file_error.h numbers them (0 = success) and leaves the
// thread's last OS error alone (FileHandle and the file services set it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "xbase/file_handle.h"

namespace xb {

// What a path names, as far as whole-file services need to know.
struct FileProbe {
  bool folder = false;
  bool read_only = false;
};

class FileSystem {
 public:
  using Descriptor = intptr_t;

  virtual ~FileSystem() = default;

  // Open with the share mode checked before anything is truncated.
  virtual int Open(const std::string& path, const FileOpenOptions& options, Descriptor* descriptor);
  virtual int Close(Descriptor descriptor);
  virtual int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
                     size_t* count_read);
  virtual int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size);
  virtual int GetSize(Descriptor descriptor, int64_t* size);
  virtual int SetSize(Descriptor descriptor, int64_t size);
  virtual int Commit(Descriptor descriptor);
  virtual int GetModificationTime(Descriptor descriptor, int64_t* seconds);
  virtual int SetModificationTime(Descriptor descriptor, int64_t seconds);
  // The last-write time in 100-ns ticks since 1601-01-01 UTC (as finely as the file system keeps
  // it); every write of the file changes it.
  virtual int GetWriteTicks(Descriptor descriptor, int64_t* ticks);
  virtual int SetWriteTicks(Descriptor descriptor, int64_t ticks);
  virtual int LockRange(Descriptor descriptor, int64_t offset, int64_t length);
  virtual int UnlockRange(Descriptor descriptor, int64_t offset, int64_t length);
  virtual int Erase(const std::string& path);
  // Renames; never replaces an existing target (183).
  virtual int Rename(const std::string& from, const std::string& to);
  // Puts `from` in the place of `to` in one step (the target, when it exists, is replaced; at
  // no moment is there no file under the name `to`). 32 while either is open.
  virtual int Replace(const std::string& from, const std::string& to);
  // What is at `path` (*probe filled), or 2/3 when nothing is there.
  virtual int Probe(const std::string& path, FileProbe* probe);
};

// The OS's file system (the default).
FileSystem& OsFileSystem();

// The file system in force for the process.
FileSystem& CurrentFileSystem();

// Installs `file_system` for the whole process (nullptr: the OS's) and answers the one it
// replaces. Files opened from then on use it; an open handle keeps the one it was opened with
// until it closes.
FileSystem* InstallFileSystem(FileSystem* file_system);

}  // namespace xb

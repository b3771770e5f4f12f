// xb::FileHandle: one open file (RAII, movable, not copyable) with Windows share modes and
// non-blocking exclusive byte-range locks; the table engine's only way to its files.
//
// Share modes and locks behave alike on every build. Under Windows (and wine) the OS enforces
// them between handles and between processes. Natively the POSIX layer emulates them with
// open-file-description locks, so two handles of one process conflict as two processes do (see
// src/os/posix for how). Natively a name is also found without regard to case ("EMPRESA.DBF"
// opens "Empresa.dbf") and "\" is accepted as a folder separator.
//
// The OS is reached through the process's FileSystem (file_system.h) as it was when the file was
// opened. Every call answers an OsStatus and keeps the code as the thread's LastOsError(). A handle
// is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/file_error.h"

namespace xb {

class FileSystem;

enum class FileAccess { kRead, kReadWrite };

// What other openers of the same file may do while this handle is open (Windows share modes).
// A new open fails with 32 (sharing violation) when its access is denied by an open handle, or
// when it would deny what an open handle already does (deny write while another handle writes).
enum class FileShare {
  kDenyNone,   // shared
  kDenyWrite,  // others may only read
  kDenyAll,    // exclusive
};

enum class FileDisposition {
  kOpenExisting,  // 2 (or 3) when missing
  kCreateNew,     // create; 80 when it exists
  kCreateAlways,  // create, or truncate the existing file to 0 (after the share check passed)
  kOpenAlways,    // open, or create when missing
};

struct FileOpenOptions {
  FileAccess access = FileAccess::kReadWrite;
  FileShare share = FileShare::kDenyNone;
  FileDisposition disposition = FileDisposition::kOpenExisting;
};

enum class SeekFrom { kStart, kCurrent, kEnd };

// A locked byte range [offset, offset + length).
struct ByteRange {
  int64_t offset = 0;
  int64_t length = 0;
  friend constexpr bool operator==(const ByteRange&, const ByteRange&) = default;
};

// Lock ranges must lie within [0, kLockRangeEnd): every lock offset of the DBF/CDX table
// family lies below 2 GiB, and the Windows C runtime locks only there. A range outside is
// refused with 87 (never silently moved).
inline constexpr int64_t kLockRangeEnd = int64_t{1} << 31;

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Opens or creates path (closing what this handle held). Codes: 2 file not found, 3 folder not
  // found, 4 too many open files, 5 access denied (also a folder or a read-only file opened for
  // writing), 32 sharing violation, 80 file exists (kCreateNew).
  OsStatus Open(std::string_view path, const FileOpenOptions& options);

  bool IsOpen() const { return descriptor_ >= 0; }
  const std::string& path() const { return path_; }  // as given to Open
  FileAccess access() const { return access_; }

  // Positional I/O; the sequential position below is not moved.
  // Reads up to size bytes at offset; *count_read is less than size only at end of file.
  OsStatus ReadAt(int64_t offset, void* data, size_t size, size_t* count_read);
  // Reads exactly size bytes at offset; 38 when the file ends first.
  OsStatus ReadExactAt(int64_t offset, void* data, size_t size);
  // Writes all size bytes at offset (a gap past the end reads as zeros); 5 on a read-only handle.
  OsStatus WriteAt(int64_t offset, const void* data, size_t size);

  // Sequential I/O at the handle's own position (starts at 0).
  OsStatus Read(void* data, size_t size, size_t* count_read);
  OsStatus Write(const void* data, size_t size);
  // Moves the position; *position (optional) receives the new one. 87 before the start.
  OsStatus Seek(int64_t offset, SeekFrom from, int64_t* position = nullptr);
  int64_t position() const { return position_; }

  OsStatus GetSize(int64_t* size) const;
  // Truncates or extends (with zeros) to size bytes; 5 on a read-only handle.
  OsStatus SetSize(int64_t size);
  // Writes the file's buffers through to the disk.
  OsStatus Commit();
  // Modification time in seconds since 1970-01-01 UTC.
  OsStatus GetModificationTime(int64_t* seconds) const;
  OsStatus SetModificationTime(int64_t seconds);
  // The last-write time in 100-ns ticks since 1601-01-01 UTC, as finely as the file system keeps
  // it (FileSystem::GetWriteTicks).
  OsStatus GetWriteTicks(int64_t* ticks) const;
  OsStatus SetWriteTicks(int64_t ticks);

  // Exclusive, non-blocking lock of a byte range (it may lie past the end of the file). 33 when
  // another handle holds any byte of it, or when it overlaps a range this handle holds (Windows
  // locks do not nest); 87 for an empty range or one outside [0, kLockRangeEnd).
  OsStatus Lock(int64_t offset, int64_t length);
  // Unlocks a range exactly as it was locked; 158 when this handle does not hold it.
  OsStatus Unlock(int64_t offset, int64_t length);
  // Unlocks every range this handle holds (the first failure is answered, the rest still tried).
  OsStatus UnlockAll();
  const std::vector<ByteRange>& locks() const { return locks_; }
  bool HoldsLock(int64_t offset, int64_t length) const;

  // Closes the file; every lock and the share mode end with it. Closing a closed handle is a no-op.
  OsStatus Close();

 private:
  OsStatus CheckOpen() const;
  OsStatus CheckWritable() const;
  void Reset();

  intptr_t descriptor_ = -1;           // C runtime descriptor on Windows, POSIX descriptor natively
  FileSystem* file_system_ = nullptr;  // the one it was opened with (file_system.h)
  std::string path_;
  FileAccess access_ = FileAccess::kRead;
  int64_t position_ = 0;
  std::vector<ByteRange> locks_;
};

}  // namespace xb

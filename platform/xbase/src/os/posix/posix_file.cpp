// The POSIX file layer: open files, I/O, byte-range locks, and Windows share modes emulated.
//
// How the share modes are emulated. Every handle takes shared open-file-description locks
// (F_OFD_SETLK, F_RDLCK) on marker bytes far above any lock offset a table uses:
//   kReading        every handle (all handles read)
//   kWriting        a handle opened for writing
//   kDenyingRead    a handle that denies reading (deny all)
//   kDenyingWrite   a handle that denies writing (deny write, deny all)
// It takes its own markers first and then looks (F_OFD_GETLK) for markers of other handles
// that exclude it: a reader is excluded by kDenyingRead, a writer also by kDenyingWrite; a
// handle that denies reading is excluded by any kReading, one that denies writing by any
// kWriting. Either of two conflicting openers looks after the other has taken its markers, so
// both can never succeed (both may fail, answering 32 as a busy file does; callers retry). The
// locks belong to the open file description, so two handles of one process conflict just as two
// processes do, and they vanish when the handle closes or its process ends.
//
// Byte-range locks are F_OFD_SETLK write locks, with the same per-description semantics as
// Windows locks. The portable layer keeps ranges from nesting, as Windows does. Erasing or
// renaming a file that any handle holds open fails with 32, as under Windows (see
// posix_folders.cpp, which asks IsOpenAnywhere).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "../file_os.h"
#include "posix_open_files.h"
#include "posix_paths.h"
#include "xbase/file_error.h"

namespace xb::os {
namespace {

constexpr off_t kShareMarkers = off_t{0x7FFFFFFF00000000};
constexpr off_t kReading = kShareMarkers + 0;
constexpr off_t kWriting = kShareMarkers + 1;
constexpr off_t kDenyingRead = kShareMarkers + 2;
constexpr off_t kDenyingWrite = kShareMarkers + 3;

struct flock Range(short type, off_t start, off_t length) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return lock;
}

// 0 or the errno of an F_OFD_SETLK.
int SetLock(int fd, short type, off_t start, off_t length) {
  struct flock lock = Range(type, start, length);
  int result;
  do {
    result = ::fcntl(fd, F_OFD_SETLK, &lock);
  } while (result == -1 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// Whether another open file description holds a lock on [start, start + length): 0 no,
// kOsSharingViolation yes, or the OS code of a failure.
int HeldElsewhere(int fd, off_t start, off_t length) {
  struct flock lock = Range(F_WRLCK, start, length);
  if (::fcntl(fd, F_OFD_GETLK, &lock) == -1) return CodeFromErrno(errno, {});
  return lock.l_type == F_UNLCK ? kOsOk : kOsSharingViolation;
}

int TakeShareMode(int fd, const FileOpenOptions& options) {
  const bool writes = options.access == FileAccess::kReadWrite;
  const bool denies_read = options.share == FileShare::kDenyAll;
  const bool denies_write = options.share != FileShare::kDenyNone;
  const off_t mine[] = {kReading, writes ? kWriting : -1, denies_read ? kDenyingRead : -1,
                        denies_write ? kDenyingWrite : -1};
  for (off_t marker : mine) {
    if (marker < 0) continue;
    if (const int error = SetLock(fd, F_RDLCK, marker, 1); error != 0)
      return CodeFromErrno(error, {});
  }
  const off_t excluding[] = {kDenyingRead, writes ? kDenyingWrite : -1, denies_read ? kReading : -1,
                             denies_write ? kWriting : -1};
  for (off_t marker : excluding) {
    if (marker < 0) continue;
    if (const int code = HeldElsewhere(fd, marker, 1); code != kOsOk) return code;
  }
  return kOsOk;
}

int OpenFlags(FileDisposition disposition) {
  switch (disposition) {
    case FileDisposition::kCreateNew:
      return O_CREAT | O_EXCL;
    case FileDisposition::kCreateAlways:
    case FileDisposition::kOpenAlways:
      return O_CREAT;
    case FileDisposition::kOpenExisting:
      break;
  }
  return 0;
}

int StatOf(Descriptor descriptor, struct stat* info) {
  return ::fstat(static_cast<int>(descriptor), info) == 0 ? kOsOk : CodeFromErrno(errno, {});
}

int CloseAndAnswer(int fd, int code) {
  ::close(fd);
  return code;
}

}  // namespace

int IsOpenAnywhere(const std::string& native_path) {
  const int fd = ::open(native_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return kOsOk;  // what cannot be opened is not held open through this layer
  return CloseAndAnswer(fd, HeldElsewhere(fd, kReading, 2));
}

int OpenFile(const std::string& path, const FileOpenOptions& options, Descriptor* descriptor) {
  *descriptor = -1;
  const std::string native = ResolvePath(path);
  const int flags = O_CLOEXEC | OpenFlags(options.disposition);
  // Read-only handles still open for writing when the file allows it: byte-range write locks
  // need it, and Windows lets a read-only handle lock.
  int fd = ::open(native.c_str(), flags | O_RDWR, 0666);
  if (fd < 0 && options.access == FileAccess::kRead &&
      (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
    fd = ::open(native.c_str(), flags | O_RDONLY, 0666);
  }
  if (fd < 0) return errno == EEXIST ? kOsFileExists : CodeFromErrno(errno, native);
  struct stat info;
  if (::fstat(fd, &info) != 0) return CloseAndAnswer(fd, CodeFromErrno(errno, native));
  if (S_ISDIR(info.st_mode)) return CloseAndAnswer(fd, kOsAccessDenied);
  if (const int code = TakeShareMode(fd, options); code != kOsOk) return CloseAndAnswer(fd, code);
  if (options.disposition == FileDisposition::kCreateAlways && ::ftruncate(fd, 0) != 0) {
    return CloseAndAnswer(fd, CodeFromErrno(errno, native));
  }
  *descriptor = fd;
  return kOsOk;
}

int CloseFile(Descriptor descriptor) {
  // Linux releases the descriptor even when close is interrupted.
  if (::close(static_cast<int>(descriptor)) != 0 && errno != EINTR) {
    return errno == EIO ? kOsWriteFault : CodeFromErrno(errno, {});
  }
  return kOsOk;
}

int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size, size_t* count_read) {
  *count_read = 0;
  auto* bytes = static_cast<char*>(data);
  while (*count_read < size) {
    const ssize_t got =
        ::pread(static_cast<int>(descriptor), bytes + *count_read, size - *count_read,
                static_cast<off_t>(offset) + static_cast<off_t>(*count_read));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno == EIO ? kOsReadFault : CodeFromErrno(errno, {});
    }
    if (got == 0) break;
    *count_read += static_cast<size_t>(got);
  }
  return kOsOk;
}

int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(static_cast<int>(descriptor), bytes + done, size - done,
                                 static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno == EIO ? kOsWriteFault : CodeFromErrno(errno, {});
    }
    if (put == 0) return kOsDiskFull;
    done += static_cast<size_t>(put);
  }
  return kOsOk;
}

int GetSize(Descriptor descriptor, int64_t* size) {
  struct stat info;
  if (const int code = StatOf(descriptor, &info); code != kOsOk) return code;
  *size = info.st_size;
  return kOsOk;
}

int SetSize(Descriptor descriptor, int64_t size) {
  int result;
  do {
    result = ::ftruncate(static_cast<int>(descriptor), static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return result == 0 ? kOsOk : CodeFromErrno(errno, {});
}

int Commit(Descriptor descriptor) {
  if (::fsync(static_cast<int>(descriptor)) != 0) {
    return errno == EIO ? kOsWriteFault : CodeFromErrno(errno, {});
  }
  return kOsOk;
}

int GetModificationTime(Descriptor descriptor, int64_t* seconds) {
  struct stat info;
  if (const int code = StatOf(descriptor, &info); code != kOsOk) return code;
  *seconds = info.st_mtime;
  return kOsOk;
}

int SetModificationTime(Descriptor descriptor, int64_t seconds) {
  struct timespec times[2] = {};
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds);
  if (::futimens(static_cast<int>(descriptor), times) != 0) return CodeFromErrno(errno, {});
  return kOsOk;
}

// 100-ns ticks from 1601 to 1970.
constexpr int64_t kTicksTo1970 = 116444736000000000;

int GetWriteTicks(Descriptor descriptor, int64_t* ticks) {
  struct stat info;
  if (const int code = StatOf(descriptor, &info); code != kOsOk) return code;
  *ticks = kTicksTo1970 + static_cast<int64_t>(info.st_mtim.tv_sec) * 10000000 +
           info.st_mtim.tv_nsec / 100;
  return kOsOk;
}

int SetWriteTicks(Descriptor descriptor, int64_t ticks) {
  const int64_t since = ticks - kTicksTo1970;
  struct timespec times[2] = {};
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec =
      static_cast<time_t>(since >= 0 ? since / 10000000 : (since - 9999999) / 10000000);
  times[1].tv_nsec = static_cast<long>((since - int64_t{times[1].tv_sec} * 10000000) * 100);
  if (::futimens(static_cast<int>(descriptor), times) != 0) return CodeFromErrno(errno, {});
  return kOsOk;
}

int LockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  const int error = SetLock(static_cast<int>(descriptor), F_WRLCK, offset, length);
  if (error == EAGAIN || error == EACCES) return kOsLockViolation;
  if (error == EBADF) return kOsAccessDenied;  // a handle on a file this process may not write
  return CodeFromErrno(error, {});
}

int UnlockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  return CodeFromErrno(SetLock(static_cast<int>(descriptor), F_UNLCK, offset, length), {});
}

}  // namespace xb::os

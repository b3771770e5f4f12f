// The Windows file layer over the C runtime of mingw-w64 (no <windows.h>): _sopen_s gives the
// share modes, _locking the byte-range locks; Windows enforces both between handles and between
// processes. Handles are not inherited by started programs (_O_NOINHERIT), so a program we
// start and wait for never keeps our tables open.
//
// Each transfer is a seek and a read or write, and under wine every one of them is a trip into
// the emulated kernel. The layer remembers where each descriptor's file pointer stands after a
// transfer it made, and leaves the seek out when the next transfer starts there (a table read or
// written in sequence, a memo appended after the last). Whatever else may move the pointer, or
// leave it unknown, forgets it: a failed or short transfer, a size change, a lock (which seeks),
// the close; the next transfer then seeks again.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/locking.h>
#include <sys/stat.h>
#include <sys/utime.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdio>

#include "../file_os.h"
#include "win32_errors.h"
#include "xbase/file_error.h"

// The last-write time to 100 ns, which the C runtime gives only to the second: two kernel32
// calls declared here so that the data core stays free of <windows.h>.
struct XbFileTime {
  unsigned long low;
  unsigned long high;
};
extern "C" __declspec(dllimport) int __stdcall GetFileTime(void* file, XbFileTime* created,
                                                           XbFileTime* accessed,
                                                           XbFileTime* written);
extern "C" __declspec(dllimport) int __stdcall SetFileTime(void* file, const XbFileTime* created,
                                                           const XbFileTime* accessed,
                                                           const XbFileTime* written);

namespace xb::os {
namespace {

// Largest count one _read or _write call is given.
constexpr size_t kChunk = size_t{1} << 30;

int ShareFlag(FileShare share) {
  switch (share) {
    case FileShare::kDenyWrite:
      return _SH_DENYWR;
    case FileShare::kDenyAll:
      return _SH_DENYRW;
    case FileShare::kDenyNone:
      break;
  }
  return _SH_DENYNO;
}

int DispositionFlags(FileDisposition disposition) {
  switch (disposition) {
    case FileDisposition::kCreateNew:
      return _O_CREAT | _O_EXCL;
    case FileDisposition::kCreateAlways:
      return _O_CREAT | _O_TRUNC;
    case FileDisposition::kOpenAlways:
      return _O_CREAT;
    case FileDisposition::kOpenExisting:
      break;
  }
  return 0;
}

int Fd(Descriptor descriptor) { return static_cast<int>(descriptor); }

// The file pointer of each descriptor as the last transfer left it, plus one; 0 when something
// else may have moved it (so that the table starts out knowing nothing). The C runtime numbers its
// descriptors below 2,048; one above is never remembered. A descriptor is used by one thread at a
// time (its handle's); the entries are atomic so that a descriptor closed on one thread and opened
// again on another never races.
constexpr int kRememberedDescriptors = 2048;
std::array<std::atomic<int64_t>, kRememberedDescriptors> file_pointers;

std::atomic<int64_t>* FilePointer(int fd) {
  return fd >= 0 && fd < kRememberedDescriptors ? &file_pointers[static_cast<size_t>(fd)] : nullptr;
}

void Remember(int fd, int64_t position) {
  if (std::atomic<int64_t>* pointer = FilePointer(fd))
    pointer->store(position + 1, std::memory_order_relaxed);
}

void Forget(int fd) {
  if (std::atomic<int64_t>* pointer = FilePointer(fd)) pointer->store(0, std::memory_order_relaxed);
}

int SeekTo(int fd, int64_t offset) {
  Forget(fd);
  ClearCrtError();
  return _lseeki64(fd, offset, SEEK_SET) < 0 ? CrtError() : kOsOk;
}

// Seeks only when the file pointer is not known to stand at offset already. The pointer is
// forgotten until the transfer that follows has ended well.
int MoveTo(int fd, int64_t offset) {
  std::atomic<int64_t>* pointer = FilePointer(fd);
  if (pointer != nullptr && pointer->load(std::memory_order_relaxed) == offset + 1) {
    pointer->store(0, std::memory_order_relaxed);
    return kOsOk;
  }
  return SeekTo(fd, offset);
}

// _locking takes a 32-bit count: a range longer than that (only [0, 2 GiB) is) goes in two.
int LockPiece(int fd, int mode, int64_t offset, int64_t length) {
  if (const int code = SeekTo(fd, offset); code != kOsOk) return code;
  ClearCrtError();
  if (_locking(fd, mode, static_cast<long>(length)) == 0) return kOsOk;
  // Some runtimes (wine's) leave no code behind when the range is held elsewhere.
  const int code = CrtError();
  const bool refused = code == kOsGeneralFailure || code == kOsAccessDenied;
  if (mode == _LK_UNLCK) return refused ? kOsNotLocked : code;
  return refused ? kOsLockViolation : code;
}

}  // namespace

int OpenFile(const std::string& path, const FileOpenOptions& options, Descriptor* descriptor) {
  *descriptor = -1;
  const int access = options.access == FileAccess::kReadWrite ? _O_RDWR : _O_RDONLY;
  int fd = -1;
  ClearCrtError();
  if (_sopen_s(&fd, path.c_str(),
               access | _O_BINARY | _O_NOINHERIT | DispositionFlags(options.disposition),
               ShareFlag(options.share), _S_IREAD | _S_IWRITE) != 0) {
    return CrtError();
  }
  Remember(fd, 0);
  *descriptor = fd;
  return kOsOk;
}

int CloseFile(Descriptor descriptor) {
  Forget(Fd(descriptor));
  ClearCrtError();
  return _close(Fd(descriptor)) == 0 ? kOsOk : CrtError();
}

int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size, size_t* count_read) {
  *count_read = 0;
  if (const int code = MoveTo(Fd(descriptor), offset); code != kOsOk) return code;
  auto* bytes = static_cast<char*>(data);
  while (*count_read < size) {
    const auto chunk = static_cast<unsigned>(std::min(size - *count_read, kChunk));
    ClearCrtError();
    const int got = _read(Fd(descriptor), bytes + *count_read, chunk);
    if (got < 0) return CrtError();
    if (got == 0) return kOsOk;  // the end of the file: the pointer stays unknown
    *count_read += static_cast<size_t>(got);
  }
  Remember(Fd(descriptor), offset + static_cast<int64_t>(size));
  return kOsOk;
}

int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) {
  if (const int code = MoveTo(Fd(descriptor), offset); code != kOsOk) return code;
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const auto chunk = static_cast<unsigned>(std::min(size - done, kChunk));
    ClearCrtError();
    const int put = _write(Fd(descriptor), bytes + done, chunk);
    if (put < 0) return CrtError();
    if (put == 0) return kOsDiskFull;
    done += static_cast<size_t>(put);
  }
  Remember(Fd(descriptor), offset + static_cast<int64_t>(size));
  return kOsOk;
}

// _filelengthi64 seeks to the end and back.
int GetSize(Descriptor descriptor, int64_t* size) {
  Forget(Fd(descriptor));
  ClearCrtError();
  const int64_t length = _filelengthi64(Fd(descriptor));
  if (length < 0) return CrtError();
  *size = length;
  return kOsOk;
}

int SetSize(Descriptor descriptor, int64_t size) {
  Forget(Fd(descriptor));
  ClearCrtError();
  return _chsize_s(Fd(descriptor), size) == 0 ? kOsOk : CrtError();
}

int Commit(Descriptor descriptor) {
  ClearCrtError();
  return _commit(Fd(descriptor)) == 0 ? kOsOk : CrtError();
}

int GetModificationTime(Descriptor descriptor, int64_t* seconds) {
  struct _stat64 info;
  ClearCrtError();
  if (_fstat64(Fd(descriptor), &info) != 0) return CrtError();
  *seconds = info.st_mtime;
  return kOsOk;
}

int SetModificationTime(Descriptor descriptor, int64_t seconds) {
  struct _stat64 info;
  ClearCrtError();
  if (_fstat64(Fd(descriptor), &info) != 0) return CrtError();
  struct __utimbuf64 times = {};
  times.actime = info.st_atime;
  times.modtime = seconds;
  ClearCrtError();
  return _futime64(Fd(descriptor), &times) == 0 ? kOsOk : CrtError();
}

int GetWriteTicks(Descriptor descriptor, int64_t* ticks) {
  const intptr_t handle = _get_osfhandle(Fd(descriptor));
  XbFileTime written = {};
  if (handle == -1) return kOsInvalidHandle;
  if (GetFileTime(reinterpret_cast<void*>(handle), nullptr, nullptr, &written) == 0) {
    return kOsAccessDenied;
  }
  *ticks = static_cast<int64_t>((uint64_t{written.high} << 32) | written.low);
  return kOsOk;
}

int SetWriteTicks(Descriptor descriptor, int64_t ticks) {
  const intptr_t handle = _get_osfhandle(Fd(descriptor));
  if (handle == -1) return kOsInvalidHandle;
  const XbFileTime written = {
      static_cast<unsigned long>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu),
      static_cast<unsigned long>(static_cast<uint64_t>(ticks) >> 32)};
  if (SetFileTime(reinterpret_cast<void*>(handle), nullptr, nullptr, &written) == 0) {
    return kOsAccessDenied;
  }
  return kOsOk;
}

int LockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  if (length <= LONG_MAX) return LockPiece(Fd(descriptor), _LK_NBLCK, offset, length);
  if (const int code = LockPiece(Fd(descriptor), _LK_NBLCK, offset, LONG_MAX); code != kOsOk)
    return code;
  const int code = LockPiece(Fd(descriptor), _LK_NBLCK, offset + LONG_MAX, length - LONG_MAX);
  if (code != kOsOk) (void)LockPiece(Fd(descriptor), _LK_UNLCK, offset, LONG_MAX);
  return code;
}

int UnlockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  if (length <= LONG_MAX) return LockPiece(Fd(descriptor), _LK_UNLCK, offset, length);
  const int first = LockPiece(Fd(descriptor), _LK_UNLCK, offset, LONG_MAX);
  const int second = LockPiece(Fd(descriptor), _LK_UNLCK, offset + LONG_MAX, length - LONG_MAX);
  return first != kOsOk ? first : second;
}

}  // namespace xb::os

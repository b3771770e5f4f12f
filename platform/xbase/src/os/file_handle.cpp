// xb::FileHandle: the portable part (argument checks, position, the held lock ranges); the OS
// calls are in src/os.
#include "xbase/file_handle.h"

#include <algorithm>
#include <utility>

#include "xbase/file_system.h"

namespace xb {
namespace {

// Both ranges are half-open, so ranges that merely touch do not overlap: a held range at 0 of
// length 10 clashes with a new one at 9, but not with one at 10. Lock checks that a range ends
// within kLockRangeEnd before it calls this, and held ranges have passed the same check.
bool Overlap(const ByteRange& a, int64_t offset, int64_t length) {
  return a.offset < offset + length && offset < a.offset + a.length;
}

}  // namespace

// Closing here leaves the thread's last OS error alone: it may hold the failure being reported.
FileHandle::~FileHandle() {
  if (IsOpen()) (void)file_system_->Close(descriptor_);
}

// The descriptor and its held lock ranges pass to the new handle together. Reset leaves other
// closed, so its destructor has nothing to close.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      file_system_(other.file_system_),
      path_(std::move(other.path_)),
      access_(other.access_),
      position_(std::exchange(other.position_, 0)),
      locks_(std::move(other.locks_)) {
  other.Reset();
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // The file this handle owns has to be closed before its descriptor is overwritten, or it would
    // leak. The close code is dropped and the last OS error stays as it was. The test above keeps
    // a handle assigned to itself from closing its own file.
    if (IsOpen()) (void)file_system_->Close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    file_system_ = other.file_system_;
    path_ = std::move(other.path_);
    access_ = other.access_;
    position_ = std::exchange(other.position_, 0);
    locks_ = std::move(other.locks_);
    other.Reset();
  }
  return *this;
}

// Only forgets the state; nothing is closed here. The caller must have closed the descriptor or
// handed it to another handle first.
void FileHandle::Reset() {
  descriptor_ = -1;
  file_system_ = nullptr;
  path_.clear();
  access_ = FileAccess::kRead;
  position_ = 0;
  locks_.clear();
}

OsStatus FileHandle::CheckOpen() const {
  return SetLastOsError(IsOpen() ? kOsOk : kOsInvalidHandle);
}

OsStatus FileHandle::CheckWritable() const {
  if (!IsOpen()) return SetLastOsError(kOsInvalidHandle);
  return SetLastOsError(access_ == FileAccess::kReadWrite ? kOsOk : kOsAccessDenied);
}

OsStatus FileHandle::Open(std::string_view path, const FileOpenOptions& options) {
  // The old file is closed before the new path is tried, so a failed Open leaves the handle
  // closed, not on its former file. If that close reports a failure, the new path is not tried at
  // all.
  if (OsStatus closed = Close(); !closed) return closed;
  FileSystem::Descriptor descriptor = -1;
  FileSystem& file_system = CurrentFileSystem();
  const int code = file_system.Open(std::string(path), options, &descriptor);
  if (code != kOsOk) return SetLastOsError(code);
  descriptor_ = descriptor;
  // Later calls go to the file system that opened the file, even if CurrentFileSystem() answers
  // another one by then. It must therefore outlive the open handle.
  file_system_ = &file_system;
  path_ = std::string(path);
  access_ = options.access;
  return SetLastOsError(kOsOk);
}

OsStatus FileHandle::ReadAt(int64_t offset, void* data, size_t size, size_t* count_read) {
  *count_read = 0;
  if (OsStatus open = CheckOpen(); !open) return open;
  if (offset < 0) return SetLastOsError(kOsInvalidParameter);
  return SetLastOsError(file_system_->ReadAt(descriptor_, offset, data, size, count_read));
}

OsStatus FileHandle::ReadExactAt(int64_t offset, void* data, size_t size) {
  size_t count = 0;
  if (OsStatus read = ReadAt(offset, data, size, &count); !read) return read;
  // A short read is a success for ReadAt but a failure here: asking for 16 bytes at offset 90 of a
  // 100-byte file yields 10 and answers kOsHandleEof.
  return SetLastOsError(count == size ? kOsOk : kOsHandleEof);
}

OsStatus FileHandle::WriteAt(int64_t offset, const void* data, size_t size) {
  if (OsStatus writable = CheckWritable(); !writable) return writable;
  if (offset < 0) return SetLastOsError(kOsInvalidParameter);
  return SetLastOsError(file_system_->WriteAt(descriptor_, offset, data, size));
}

OsStatus FileHandle::Read(void* data, size_t size, size_t* count_read) {
  OsStatus read = ReadAt(position_, data, size, count_read);
  // ReadAt zeroes the count before its checks, so a refused read does not move the position. The
  // position follows the count even when the read fails.
  position_ += static_cast<int64_t>(*count_read);
  return read;
}

OsStatus FileHandle::Write(const void* data, size_t size) {
  OsStatus written = WriteAt(position_, data, size);
  // A failed write leaves the position in place, so a retry starts at the same offset.
  if (written) position_ += static_cast<int64_t>(size);
  return written;
}

OsStatus FileHandle::Seek(int64_t offset, SeekFrom from, int64_t* position) {
  if (OsStatus open = CheckOpen(); !open) return open;
  int64_t base = 0;
  if (from == SeekFrom::kCurrent) base = position_;
  if (from == SeekFrom::kEnd) {
    if (OsStatus sized = GetSize(&base); !sized) return sized;
  }
  // The upper bound is tested by subtraction because base + offset could overflow. With base 10,
  // an offset of -11 is refused and -10 gives position 0. A position past the end of the file is
  // accepted.
  if ((offset < 0 && base + offset < 0) || (offset > 0 && base > INT64_MAX - offset)) {
    return SetLastOsError(kOsInvalidParameter);
  }
  position_ = base + offset;
  if (position != nullptr) *position = position_;
  return SetLastOsError(kOsOk);
}

OsStatus FileHandle::GetSize(int64_t* size) const {
  *size = 0;
  if (OsStatus open = CheckOpen(); !open) return open;
  return SetLastOsError(file_system_->GetSize(descriptor_, size));
}

OsStatus FileHandle::SetSize(int64_t size) {
  if (OsStatus writable = CheckWritable(); !writable) return writable;
  if (size < 0) return SetLastOsError(kOsInvalidParameter);
  return SetLastOsError(file_system_->SetSize(descriptor_, size));
}

OsStatus FileHandle::Commit() {
  if (OsStatus open = CheckOpen(); !open) return open;
  return SetLastOsError(file_system_->Commit(descriptor_));
}

OsStatus FileHandle::GetModificationTime(int64_t* seconds) const {
  *seconds = 0;
  if (OsStatus open = CheckOpen(); !open) return open;
  return SetLastOsError(file_system_->GetModificationTime(descriptor_, seconds));
}

OsStatus FileHandle::SetModificationTime(int64_t seconds) {
  if (OsStatus writable = CheckWritable(); !writable) return writable;
  return SetLastOsError(file_system_->SetModificationTime(descriptor_, seconds));
}

OsStatus FileHandle::GetWriteTicks(int64_t* ticks) const {
  *ticks = 0;
  if (OsStatus open = CheckOpen(); !open) return open;
  return SetLastOsError(file_system_->GetWriteTicks(descriptor_, ticks));
}

OsStatus FileHandle::SetWriteTicks(int64_t ticks) {
  if (OsStatus writable = CheckWritable(); !writable) return writable;
  return SetLastOsError(file_system_->SetWriteTicks(descriptor_, ticks));
}

OsStatus FileHandle::Lock(int64_t offset, int64_t length) {
  if (OsStatus open = CheckOpen(); !open) return open;
  // length is compared with kLockRangeEnd first, so that the subtraction after it cannot go below
  // zero. A range may end exactly at kLockRangeEnd, and an empty range is refused.
  if (offset < 0 || length <= 0 || length > kLockRangeEnd || offset > kLockRangeEnd - length) {
    return SetLastOsError(kOsInvalidParameter);
  }
  // An overlap with a range this handle already holds is refused here, without asking the OS. The
  // ranges in locks_ therefore never overlap one another.
  for (const ByteRange& held : locks_) {
    if (Overlap(held, offset, length)) return SetLastOsError(kOsLockViolation);
  }
  const int code = file_system_->LockRange(descriptor_, offset, length);
  if (code == kOsOk) locks_.push_back({offset, length});
  return SetLastOsError(code);
}

OsStatus FileHandle::Unlock(int64_t offset, int64_t length) {
  if (OsStatus open = CheckOpen(); !open) return open;
  // Only a range given exactly as it was locked is found: after Lock(0, 10), Unlock(0, 5) answers
  // kOsNotLocked. The entry is erased only once the OS has released the range.
  const auto held = std::find(locks_.begin(), locks_.end(), ByteRange{offset, length});
  if (held == locks_.end()) return SetLastOsError(kOsNotLocked);
  const int code = file_system_->UnlockRange(descriptor_, offset, length);
  if (code == kOsOk) locks_.erase(held);
  return SetLastOsError(code);
}

// Goes on after a failure so that as many ranges as possible are released. Those that could not be
// released stay in locks_, and the first failure code is the one returned.
OsStatus FileHandle::UnlockAll() {
  if (OsStatus open = CheckOpen(); !open) return open;
  int first_failure = kOsOk;
  std::vector<ByteRange> kept;
  for (const ByteRange& held : locks_) {
    const int code = file_system_->UnlockRange(descriptor_, held.offset, held.length);
    if (code != kOsOk) {
      kept.push_back(held);
      if (first_failure == kOsOk) first_failure = code;
    }
  }
  locks_ = std::move(kept);
  return SetLastOsError(first_failure);
}

bool FileHandle::HoldsLock(int64_t offset, int64_t length) const {
  return std::find(locks_.begin(), locks_.end(), ByteRange{offset, length}) != locks_.end();
}

OsStatus FileHandle::Close() {
  if (!IsOpen()) return OsStatus();  // a no-op: the last OS error is left alone
  const int code = file_system_->Close(descriptor_);
  Reset();  // the descriptor is gone even when closing reported a failure
  return SetLastOsError(code);
}

}  // namespace xb

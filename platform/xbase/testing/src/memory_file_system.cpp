// The in-memory file system: a map of folded names to file contents, and a map of open handles.
#include "xbase_testing/memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "xbase/file_error.h"
#include "xbase/file_path.h"

namespace xb::file_test {
namespace {

// Both ranges are half-open, so ranges that only touch do not conflict: a lock held at offset 10
// with length 10 overlaps a request at offset 19 but not one at offset 20.
bool Overlap(const ByteRange& a, int64_t offset, int64_t length) {
  return a.offset < offset + length && offset < a.offset + a.length;
}

bool Writes(FileAccess access) { return access == FileAccess::kReadWrite; }

}  // namespace

// Two spellings name the same file when they give the same key. Nothing else is normalised: "a//b"
// and "a/b" are two files, and ".." is kept as text.
std::string MemoryFileSystem::Key(std::string_view path) {
  std::string key;
  key.reserve(path.size());
  for (const char c : path) key.push_back(c == '\\' ? '/' : FoldFileNameChar(c));
  return key;
}

// Takes no lock itself, so the caller must hold mutex_, and must use the pointer only while it
// does: a Close on another thread erases the entry. Null means the descriptor was never given out
// or is closed already.
MemoryFileSystem::Handle* MemoryFileSystem::Find(Descriptor descriptor) {
  const auto it = handles_.find(descriptor);
  return it == handles_.end() ? nullptr : &it->second;
}

// Call with mutex_ held. No real clock is read, so the times a test sees depend only on the
// changes made before.
int64_t MemoryFileSystem::Tick() { return ++clock_; }

// Windows share modes: a new open must allow what every open handle does, and every open handle
// must allow what the new one asks.
bool MemoryFileSystem::ShareAllows(const Node& node, const FileOpenOptions& options) const {
  // Handles are matched by the address of their Node, since a handle does not keep the name it was
  // opened under. The caller holds mutex_.
  for (const auto& [descriptor, handle] : handles_) {
    if (handle.node.get() != &node) continue;
    if (handle.share == FileShare::kDenyAll || options.share == FileShare::kDenyAll) return false;
    if (Writes(options.access) && handle.share == FileShare::kDenyWrite) return false;
    if (Writes(handle.access) && options.share == FileShare::kDenyWrite) return false;
  }
  return true;
}

bool MemoryFileSystem::Put(const std::string& path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  // For a new name operator[] leaves an empty pointer in the map, which is filled through the
  // reference. The refusal below needs an existing node, so it never leaves an empty entry behind.
  std::shared_ptr<Node>& node = files_[Key(path)];
  if (node && node->handles > 0) return false;
  if (!node) node = std::make_shared<Node>();
  node->bytes.assign(bytes);
  node->modified = Tick();
  return true;
}

// The answer is a copy made under the lock, so later writes do not change it. An empty file and a
// missing one both give ""; Contains tells them apart.
std::string MemoryFileSystem::Get(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(Key(path));
  return it == files_.end() ? std::string() : it->second->bytes;
}

bool MemoryFileSystem::Contains(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return files_.contains(Key(path));
}

size_t MemoryFileSystem::OpenCount() const {
  std::lock_guard lock(mutex_);
  return handles_.size();
}

int MemoryFileSystem::Open(const std::string& path, const FileOpenOptions& options,
                           Descriptor* descriptor) {
  std::lock_guard lock(mutex_);
  const std::string key = Key(path);
  // Key has turned backslashes into slashes by now, so this one test refuses a name ending in
  // either.
  if (key.empty() || key.back() == '/') return kOsInvalidName;
  auto it = files_.find(key);
  if (it == files_.end()) {
    if (options.disposition == FileDisposition::kOpenExisting) return kOsFileNotFound;
    // A file made here has no handles yet, so the share modes need no check on this path.
    it = files_.emplace(key, std::make_shared<Node>()).first;
    it->second->modified = Tick();
  } else {
    if (options.disposition == FileDisposition::kCreateNew) return kOsFileExists;
    // This must come before the clearing below: a refused kCreateAlways leaves the contents that
    // other handles are using as they were.
    if (!ShareAllows(*it->second, options)) return kOsSharingViolation;
    if (options.disposition == FileDisposition::kCreateAlways) {
      it->second->bytes.clear();
      it->second->modified = Tick();
    }
  }
  // The count and the entry in handles_ change together, here and in Close. Put, Erase, Rename and
  // Replace trust the count instead of searching handles_.
  ++it->second->handles;
  *descriptor = next_descriptor_++;
  handles_[*descriptor] =
      Handle{.node = it->second, .access = options.access, .share = options.share};
  return kOsOk;
}

int MemoryFileSystem::Close(Descriptor descriptor) {
  std::lock_guard lock(mutex_);
  const auto it = handles_.find(descriptor);
  if (it == handles_.end()) return kOsInvalidHandle;
  // The count goes down first, because erasing the entry ends the iterator. The handle's locks go
  // with the entry, so a file closed while locked leaves no lock behind.
  --it->second.node->handles;
  handles_.erase(it);
  return kOsOk;
}

int MemoryFileSystem::ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
                             size_t* count_read) {
  std::lock_guard lock(mutex_);
  *count_read = 0;
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  if (offset < 0) return kOsInvalidParameter;
  const std::string& bytes = handle->node->bytes;
  // A read at or past the end succeeds with a count of zero. It also keeps the subtraction below
  // from wrapping round.
  if (static_cast<uint64_t>(offset) >= bytes.size()) return kOsOk;
  // A read across the end is cut short: 5 bytes asked at offset 8 of a 10-byte file give 2.
  const size_t count = std::min(size, bytes.size() - static_cast<size_t>(offset));
  std::memcpy(data, bytes.data() + offset, count);
  *count_read = count;
  return kOsOk;
}

int MemoryFileSystem::WriteAt(Descriptor descriptor, int64_t offset, const void* data,
                              size_t size) {
  std::lock_guard lock(mutex_);
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  if (!Writes(handle->access)) return kOsAccessDenied;
  if (offset < 0) return kOsInvalidParameter;
  // Subtracting avoids an overflow in offset + size. With a limit of 100, a write at offset 90 may
  // hold 10 bytes; 11 are refused before anything changes, so no write is done in part.
  if (offset > largest_ || static_cast<int64_t>(size) > largest_ - offset) return kOsDiskFull;
  std::string& bytes = handle->node->bytes;
  const auto end = static_cast<size_t>(offset) + size;
  // A write past the end fills the gap with zeros: 2 bytes at offset 10 of a 4-byte file make it
  // 12 long, with bytes 4 to 9 zero.
  if (bytes.size() < end) bytes.resize(end, '\0');
  // An empty write may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size > 0) std::memcpy(bytes.data() + offset, data, size);
  handle->node->modified = Tick();
  return kOsOk;
}

int MemoryFileSystem::GetSize(Descriptor descriptor, int64_t* size) {
  std::lock_guard lock(mutex_);
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  *size = static_cast<int64_t>(handle->node->bytes.size());
  return kOsOk;
}

int MemoryFileSystem::SetSize(Descriptor descriptor, int64_t size) {
  std::lock_guard lock(mutex_);
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  if (!Writes(handle->access)) return kOsAccessDenied;
  if (size < 0) return kOsInvalidParameter;
  if (size > largest_) return kOsDiskFull;
  handle->node->bytes.resize(static_cast<size_t>(size), '\0');
  handle->node->modified = Tick();
  return kOsOk;
}

// There is nothing to flush: WriteAt changes the Node that all handles of the file share, so other
// handles see a write at once.
int MemoryFileSystem::Commit(Descriptor descriptor) {
  std::lock_guard lock(mutex_);
  return Find(descriptor) == nullptr ? kOsInvalidHandle : kOsOk;
}

int MemoryFileSystem::GetModificationTime(Descriptor descriptor, int64_t* seconds) {
  std::lock_guard lock(mutex_);
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  *seconds = handle->node->modified;
  return kOsOk;
}

int MemoryFileSystem::SetModificationTime(Descriptor descriptor, int64_t seconds) {
  std::lock_guard lock(mutex_);
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  if (!Writes(handle->access)) return kOsAccessDenied;
  // The clock itself does not move, so the next write stamps its own next tick, whatever time was
  // set here.
  handle->node->modified = seconds;
  return kOsOk;
}

// No lock is taken here, because GetModificationTime takes mutex_ and a std::mutex cannot be
// locked twice by one thread.
int MemoryFileSystem::GetWriteTicks(Descriptor descriptor, int64_t* ticks) {
  return GetModificationTime(descriptor, ticks);
}

int MemoryFileSystem::SetWriteTicks(Descriptor descriptor, int64_t ticks) {
  return SetModificationTime(descriptor, ticks);
}

int MemoryFileSystem::LockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  std::lock_guard lock(mutex_);
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  // The caller's own handle is not skipped, so locking a range it already holds is refused as
  // well. A conflict answers at once, without waiting.
  for (const auto& [other_descriptor, other] : handles_) {
    if (other.node != handle->node) continue;
    for (const ByteRange& held : other.locks) {
      if (Overlap(held, offset, length)) return kOsLockViolation;
    }
  }
  handle->locks.push_back({offset, length});
  return kOsOk;
}

int MemoryFileSystem::UnlockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  std::lock_guard lock(mutex_);
  Handle* handle = Find(descriptor);
  if (handle == nullptr) return kOsInvalidHandle;
  // A lock is released only by the same offset and length it was taken with: after locking 0 for
  // 10, unlocking 0 for 5 answers kOsNotLocked.
  const auto it = std::find(handle->locks.begin(), handle->locks.end(), ByteRange{offset, length});
  if (it == handle->locks.end()) return kOsNotLocked;
  handle->locks.erase(it);
  return kOsOk;
}

int MemoryFileSystem::Erase(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(Key(path));
  if (it == files_.end()) return kOsFileNotFound;
  if (it->second->handles > 0) return kOsSharingViolation;
  files_.erase(it);
  return kOsOk;
}

int MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(Key(from));
  if (it == files_.end()) return kOsFileNotFound;
  const std::string target = Key(to);
  // This must precede the look-up of the target, which would find the file itself and answer
  // kOsAlreadyExists.
  if (target == it->first) return kOsOk;  // a change of case only
  if (files_.contains(target)) return kOsAlreadyExists;
  if (it->second->handles > 0) return kOsSharingViolation;
  // The pointer is copied before the erase ends the iterator. The same Node then goes under the
  // new name, keeping its bytes and time.
  std::shared_ptr<Node> node = it->second;
  files_.erase(it);
  files_.emplace(target, std::move(node));
  return kOsOk;
}

int MemoryFileSystem::Replace(const std::string& from, const std::string& to) {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(Key(from));
  if (it == files_.end()) return kOsFileNotFound;
  const std::string target = Key(to);
  if (target == it->first) return kOsOk;
  const auto old = files_.find(target);
  // Both files must be closed, whatever share modes their handles have; a missing target is no
  // obstacle.
  if (it->second->handles > 0 || (old != files_.end() && old->second->handles > 0)) {
    return kOsSharingViolation;
  }
  std::shared_ptr<Node> node = it->second;
  files_.erase(it);
  // Assignment drops the old target's Node, where emplace would keep it and lose the new one.
  files_[target] = std::move(node);
  return kOsOk;
}

int MemoryFileSystem::Probe(const std::string& path, FileProbe* probe) {
  std::lock_guard lock(mutex_);
  *probe = FileProbe{};
  std::string key = Key(path);
  if (files_.contains(key)) return kOsOk;
  // The root "/" goes too: every key below it then starts with the "/" added back.
  while (!key.empty() && key.back() == '/') key.pop_back();
  // Keys are sorted, so those starting with "data/" stand together and the first is found here.
  // "data/a.dbf" makes "data" a folder; "data2.dbf" does not.
  const auto after = files_.lower_bound(key + "/");
  if (after == files_.end() || !after->first.starts_with(key + "/")) return kOsFileNotFound;
  probe->folder = true;
  return kOsOk;
}

}  // namespace xb::file_test

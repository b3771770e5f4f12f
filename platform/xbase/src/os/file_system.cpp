// The OS's file system object and the process's choice of file system.
#include "xbase/file_system.h"

#include <atomic>

#include "os/file_os.h"

namespace xb {
namespace {

// Passes file calls on to the functions of the os layer and keeps the one process-wide pointer
// that decides which FileSystem callers get. While the pointer is null, CurrentFileSystem answers
// the object OsFileSystem holds; InstallFileSystem swaps another in and returns the one in force
// before, which the caller can pass back to restore it. The pointer does not own its object:
// nothing here deletes it, so the installer must keep it alive while it may be in use.
std::atomic<FileSystem*> installed{nullptr};

}  // namespace

int FileSystem::Open(const std::string& path, const FileOpenOptions& options,
                     Descriptor* descriptor) {
  return os::OpenFile(path, options, descriptor);
}

int FileSystem::Close(Descriptor descriptor) { return os::CloseFile(descriptor); }

int FileSystem::ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
                       size_t* count_read) {
  return os::ReadAt(descriptor, offset, data, size, count_read);
}

int FileSystem::WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) {
  return os::WriteAt(descriptor, offset, data, size);
}

int FileSystem::GetSize(Descriptor descriptor, int64_t* size) {
  return os::GetSize(descriptor, size);
}

int FileSystem::SetSize(Descriptor descriptor, int64_t size) {
  return os::SetSize(descriptor, size);
}

int FileSystem::Commit(Descriptor descriptor) { return os::Commit(descriptor); }

int FileSystem::GetModificationTime(Descriptor descriptor, int64_t* seconds) {
  return os::GetModificationTime(descriptor, seconds);
}

int FileSystem::SetModificationTime(Descriptor descriptor, int64_t seconds) {
  return os::SetModificationTime(descriptor, seconds);
}

int FileSystem::GetWriteTicks(Descriptor descriptor, int64_t* ticks) {
  return os::GetWriteTicks(descriptor, ticks);
}

int FileSystem::SetWriteTicks(Descriptor descriptor, int64_t ticks) {
  return os::SetWriteTicks(descriptor, ticks);
}

int FileSystem::LockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  return os::LockRange(descriptor, offset, length);
}

int FileSystem::UnlockRange(Descriptor descriptor, int64_t offset, int64_t length) {
  return os::UnlockRange(descriptor, offset, length);
}

int FileSystem::Erase(const std::string& path) { return os::EraseFile(path); }

int FileSystem::Rename(const std::string& from, const std::string& to) {
  return os::RenameFile(from, to);
}

int FileSystem::Replace(const std::string& from, const std::string& to) {
  return os::MoveOver(from, to);
}

// On failure the probe is reset to its defaults, so nothing from an earlier call or a half-filled
// entry is left in it.
int FileSystem::Probe(const std::string& path, FileProbe* probe) {
  os::RawEntry raw;
  const int code = os::StatKind(path, &raw);
  *probe =
      code == kOsOk ? FileProbe{.folder = raw.folder, .read_only = raw.read_only} : FileProbe{};
  return code;
}

FileSystem& OsFileSystem() {
  // Built at the first call, which the language makes thread-safe, so it can be used even while
  // other globals are being initialised.
  static FileSystem os_file_system;
  return os_file_system;
}

FileSystem& CurrentFileSystem() {
  // Acquire pairs with the release in InstallFileSystem: a thread that sees the new pointer also
  // sees the object behind it fully built.
  FileSystem* chosen = installed.load(std::memory_order_acquire);
  return chosen != nullptr ? *chosen : OsFileSystem();
}

FileSystem* InstallFileSystem(FileSystem* file_system) {
  // Installing null brings the OS's object back. The answer is never null, as a null predecessor
  // is turned into the OS's object.
  FileSystem* previous = installed.exchange(file_system, std::memory_order_acq_rel);
  return previous != nullptr ? previous : &OsFileSystem();
}

}  // namespace xb

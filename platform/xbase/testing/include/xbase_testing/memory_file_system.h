// A file system held in memory, for tests and fuzz targets that open many small tables: no file
// reaches the disk, so an open, a write or an erase costs a map look-up. It keeps the rules the
// engine relies on from the OS's: names found without regard to case and with "\" or "/",
// Windows share modes between handles, byte-range locks that conflict between handles and never
// nest, erase and rename refused while a file is open (32), rename never replacing a target
// (183). There are no folders of their own: a file opens in any folder, and a folder is found
// while it holds a file. Install it for the process with InstallFileSystem (file_system.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/file_system.h"

namespace xb::file_test {

class MemoryFileSystem : public FileSystem {
 public:
  // A write or size change that would make a file larger than `largest_file` bytes answers 112
  // (a full disk), as a small disk would: a damaged header never makes a test allocate
  // gigabytes.
  explicit MemoryFileSystem(int64_t largest_file = int64_t{64} << 20) : largest_(largest_file) {}

  // Puts a whole file under `path` (replacing one that is not open); false while it is open.
  bool Put(const std::string& path, std::string_view bytes);
  // The file's bytes, or "" when there is none.
  std::string Get(const std::string& path) const;
  bool Contains(const std::string& path) const;
  size_t OpenCount() const;  // handles open now (a test's check that nothing was left open)

  int Open(const std::string& path, const FileOpenOptions& options,
           Descriptor* descriptor) override;
  int Close(Descriptor descriptor) override;
  int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
             size_t* count_read) override;
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override;
  int GetSize(Descriptor descriptor, int64_t* size) override;
  int SetSize(Descriptor descriptor, int64_t size) override;
  int Commit(Descriptor descriptor) override;
  int GetModificationTime(Descriptor descriptor, int64_t* seconds) override;
  int SetModificationTime(Descriptor descriptor, int64_t seconds) override;
  // Its clock ticks stand for the write times too.
  int GetWriteTicks(Descriptor descriptor, int64_t* ticks) override;
  int SetWriteTicks(Descriptor descriptor, int64_t ticks) override;
  int LockRange(Descriptor descriptor, int64_t offset, int64_t length) override;
  int UnlockRange(Descriptor descriptor, int64_t offset, int64_t length) override;
  int Erase(const std::string& path) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Replace(const std::string& from, const std::string& to) override;
  int Probe(const std::string& path, FileProbe* probe) override;

 private:
  struct Node {
    std::string bytes;
    int64_t modified = 0;
    int handles = 0;
  };
  struct Handle {
    std::shared_ptr<Node> node;
    FileAccess access = FileAccess::kRead;
    FileShare share = FileShare::kDenyNone;
    std::vector<ByteRange> locks;
  };

  static std::string Key(std::string_view path);
  Handle* Find(Descriptor descriptor);
  bool ShareAllows(const Node& node, const FileOpenOptions& options) const;
  int64_t Tick();

  int64_t largest_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Node>> files_;
  std::map<Descriptor, Handle> handles_;
  Descriptor next_descriptor_ = 3;
  int64_t clock_ = 1'600'000'000;  // seconds: every change moves it on, so times differ
};

}  // namespace xb::file_test

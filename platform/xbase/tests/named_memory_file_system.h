// A file system in memory that knows the path each open handle names, for tests that watch the
// writes to some files.
#pragma once

#include <map>
#include <string>

#include "xbase_testing/memory_file_system.h"

namespace xb::file_test {

class NamedMemoryFileSystem : public MemoryFileSystem {
 public:
  using MemoryFileSystem::MemoryFileSystem;
  int Open(const std::string& path, const FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int code = MemoryFileSystem::Open(path, options, descriptor);
    if (code == kOsOk) paths_[*descriptor] = path;
    return code;
  }
  // The path the handle was opened with ("" for none).
  const std::string& PathOf(Descriptor descriptor) { return paths_[descriptor]; }

 private:
  std::map<Descriptor, std::string> paths_;
};

}  // namespace xb::file_test

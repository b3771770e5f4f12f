// A file system for crash and full-disk tests. It numbers the steps that change files (writes,
// size changes, creating opens, erases, renames) from 1 and, at the chosen step:
//   kFail   fails it (a full disk: 112) without changing anything, and lets later steps through;
//   kShort  performs only the first half of a write, then answers 112 (later steps go through);
//   kCrash  performs neither it nor any later step, answering success: the process goes on as if
//           its writes were lost when it ended there. Reopening the files with the OS's file
//           system then shows what a process killed at that step leaves on disk.
#pragma once

#include <string>

#include "xbase/file_error.h"
#include "xbase/file_system.h"

namespace xb::file_test {

class FaultFileSystem : public FileSystem {
 public:
  enum class Fault { kNone, kFail, kShort, kCrash };

  explicit FaultFileSystem(Fault fault = Fault::kNone, int step = 0) : fault_(fault), step_(step) {}

  int steps() const { return steps_; }  // the changing steps asked for so far
  bool crashed() const { return crashed_; }

  int Open(const std::string& path, const FileOpenOptions& options,
           Descriptor* descriptor) override {
    FileOpenOptions asked = options;
    if (asked.disposition != FileDisposition::kOpenExisting) {
      switch (Next()) {
        case Act::kPass:
          break;
        case Act::kFail:
          return kOsDiskFull;
        case Act::kDrop:  // nothing is truncated any more; the file opens as it is
          if (asked.disposition == FileDisposition::kCreateAlways) {
            asked.disposition = FileDisposition::kOpenAlways;
          }
          break;
      }
    }
    return FileSystem::Open(path, asked, descriptor);
  }

  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    switch (Next()) {
      case Act::kPass:
        return FileSystem::WriteAt(descriptor, offset, data, size);
      case Act::kFail:
        if (fault_ == Fault::kShort && size > 1) {
          (void)FileSystem::WriteAt(descriptor, offset, data, size / 2);
        }
        return kOsDiskFull;
      case Act::kDrop:
        return kOsOk;
    }
    return kOsGeneralFailure;
  }

  int SetSize(Descriptor descriptor, int64_t size) override {
    return Changing([&] { return FileSystem::SetSize(descriptor, size); });
  }
  int Erase(const std::string& path) override {
    return Changing([&] { return FileSystem::Erase(path); });
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Changing([&] { return FileSystem::Rename(from, to); });
  }
  int Replace(const std::string& from, const std::string& to) override {
    return Changing([&] { return FileSystem::Replace(from, to); });
  }

 private:
  enum class Act { kPass, kFail, kDrop };

  Act Next() {
    ++steps_;
    if (crashed_) return Act::kDrop;
    if (fault_ == Fault::kNone || steps_ != step_) return Act::kPass;
    if (fault_ == Fault::kCrash) {
      crashed_ = true;
      return Act::kDrop;
    }
    return Act::kFail;
  }

  template <typename Call>
  int Changing(Call call) {
    switch (Next()) {
      case Act::kPass:
        return call();
      case Act::kFail:
        return kOsDiskFull;
      case Act::kDrop:
        return kOsOk;
    }
    return kOsGeneralFailure;
  }

  Fault fault_;
  int step_;
  int steps_ = 0;
  bool crashed_ = false;
};

// Installs a file system for the process while it lives.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& file_system) : previous_(InstallFileSystem(&file_system)) {}
  ~ScopedFileSystem() { InstallFileSystem(previous_); }
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace xb::file_test

// A scratch folder for file-layer tests: made fresh under the system's temporary folder and
// removed with everything in it at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace xb::file_test {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string reserved;
    // A unique name: reserve it as a file, then make the folder under the same name.
    EXPECT_TRUE(CreateTempFile(TempFolder(), "xbfiles", "", &reserved));
    EXPECT_TRUE(EraseFile(reserved));
    path_ = reserved;
    EXPECT_TRUE(MakeFolder(path_)) << path_ << " code " << LastOsError();
  }
  ~ScratchFolder() { EXPECT_TRUE(RemoveTree(path_)) << path_ << " code " << LastOsError(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return PathJoin(path_, name); }

  // Writes a file in the folder (relative name) and answers its path.
  std::string Write(std::string_view name, std::string_view contents) const {
    const std::string file = *this / name;
    EXPECT_TRUE(WriteWholeFile(file, contents)) << file << " code " << LastOsError();
    return file;
  }

 private:
  std::string path_;
};

// The system's temporary folder (TempFolder) is `folder` while this lives: files the engine makes
// there (temporary indexes) are this test's alone to count, whatever other processes make.
class ScopedTempFolder {
 public:
  explicit ScopedTempFolder(const std::string& folder) {
    for (size_t i = 0; i < kNames.size(); ++i) {
      const char* value = std::getenv(kNames[i]);
      if (value != nullptr) saved_[i] = value;
      Set(kNames[i], folder.c_str());
    }
  }
  ~ScopedTempFolder() {
    for (size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : "");
  }
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

 private:
#ifdef _WIN32
  static constexpr std::array<const char*, 2> kNames = {"TMP", "TEMP"};
  static void Set(const char* name, const char* value) { _putenv_s(name, value); }
#else
  static constexpr std::array<const char*, 1> kNames = {"TMPDIR"};
  static void Set(const char* name, const char* value) {
    if (*value == '\0') {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
#endif
  std::array<std::optional<std::string>, kNames.size()> saved_;
};

inline std::string ReadAll(std::string_view path) {
  std::string contents;
  EXPECT_TRUE(ReadWholeFile(path, &contents)) << path << " code " << LastOsError();
  return contents;
}

// The bytes read at `offset` (fewer at the end of the file).
inline std::string ReadSome(FileHandle& file, int64_t offset, size_t size) {
  std::string data(size, '\0');
  size_t count = 0;
  EXPECT_TRUE(file.ReadAt(offset, data.data(), size, &count)) << "code " << LastOsError();
  data.resize(count);
  return data;
}

}  // namespace xb::file_test

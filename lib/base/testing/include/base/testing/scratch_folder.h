// base::testing::ScratchFolder: a fresh folder under the temporary folder for one test, removed
// with everything in it at the end (a folder that cannot be made or removed fails the test).
#pragma once

#include <string>
#include <string_view>

namespace base::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // The folder with a trailing backslash.
  std::string Folder() const { return path_ + "\\"; }
  // A file or folder in it.
  std::string operator/(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace base::testing

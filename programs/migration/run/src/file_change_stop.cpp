// The test seam that ends a run right after a chosen file change (run_steps.h): a file system
// over the OS's that counts the changes to files of the named pattern.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "migration/run_services.h"
#include "migration/run_steps.h"
#include "xbase/file_path.h"
#include "xbase/file_system.h"

namespace migration {
namespace {

// The last `parts` parts of the path ("DBF02\\WCabDoc.dbf" for 2).
std::string_view Tail(std::string_view path, size_t parts) {
  // For 2 parts of D:\X\DBF02\WCabDoc.dbf the search goes back to the separator before
  // WCabDoc.dbf, then to the one before DBF02, and the text after that is returned. A path with
  // too few separators comes back whole.
  size_t start = path.size();
  while (parts-- > 0 && start > 0) {
    start = path.find_last_of("\\/", start - 1);
    if (start == std::string_view::npos) return path;
  }
  return path.substr(start + 1);
}

// Lets the base class carry out a change first and only then counts it, so the process ends with
// that change already made.
class StoppingFileSystem final : public xb::FileSystem {
 public:
  StoppingFileSystem(std::string pattern, int count)
      : pattern_(std::move(pattern)),
        parts_(1 + static_cast<size_t>(
                       std::count_if(pattern_.begin(), pattern_.end(), xb::IsPathSeparator))),
        count_(count) {}

  int Open(const std::string& path, const xb::FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int code = FileSystem::Open(path, options, descriptor);
    // Opening an existing file is not counted as a change; a successful open with another
    // disposition is.
    if (options.disposition != xb::FileDisposition::kOpenExisting) Changed(code, path);
    return code;
  }
  int Erase(const std::string& path) override { return Changed(FileSystem::Erase(path), path); }
  int Rename(const std::string& from, const std::string& to) override {
    return Changed(FileSystem::Rename(from, to), from, to);
  }
  int Replace(const std::string& from, const std::string& to) override {
    return Changed(FileSystem::Replace(from, to), from, to);
  }

 private:
  bool Matches(const std::string& path) const {
    // Compares as many trailing parts as the pattern has: DBF02\*.dbf has one separator, hence two
    // parts, and matches whatever root the folder lies in.
    return xb::WildcardMatch(pattern_, Tail(path, parts_));
  }

  int Changed(int code, const std::string& path, const std::string& other = {}) {
    // The short-circuit order raises the count only for a successful change that matches, and a
    // rename whose two names both match counts once.
    if (code == xb::kOsOk && (Matches(path) || (!other.empty() && Matches(other))) &&
        ++seen_ == count_) {
      Services().EndProcess(kEndedAfterStepCode);
    }
    return code;
  }

  std::string pattern_;
  size_t parts_;  // of the pattern's path
  int count_;
  int seen_ = 0;
};

}  // namespace

void WatchFileChanges() {
  char value[512] = {};
  const DWORD length = GetEnvironmentVariableA(kEndAfterFileChangeVariable, value, sizeof value);
  // Zero means unset or empty, and a length of the buffer's size or more means the value did not
  // fit; either way nothing is watched.
  if (length == 0 || length >= sizeof value) return;
  std::string pattern(value, length);
  int count = 1;
  if (const size_t bar = pattern.find('|'); bar != std::string::npos) {
    try {
      // DBF02\*.dbf|3 ends the run after the third match; without a bar the first one does. A
      // count that does not parse, or overflows an int, leaves the run unwatched.
      count = std::stoi(pattern.substr(bar + 1));
    } catch (const std::exception&) {
      return;
    }
    pattern.erase(bar);
  }
  // Static because the installed pointer must stay valid after this function returns.
  static StoppingFileSystem watch(pattern, count);
  (void)xb::InstallFileSystem(&watch);
}

}  // namespace migration

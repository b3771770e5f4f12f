// The test seam that ends a run right after a chosen file change (run_steps.h): a file system
// over the OS's that counts the changes to files of the named pattern.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "migration/run_services.h"
#include "migration/run_steps.h"
#include "xbase/file_path.h"
#include "xbase/file_system.h"

namespace migration {
namespace {

std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : path) {
    if (xb::IsPathSeparator(c)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

class StoppingFileSystem final : public xb::FileSystem {
 public:
  StoppingFileSystem(std::string pattern, int count) : pattern_(Parts(pattern)), count_(count) {}

  int Open(const std::string& path, const xb::FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int code = FileSystem::Open(path, options, descriptor);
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
    const std::vector<std::string> parts = Parts(path);
    if (pattern_.empty() || parts.size() < pattern_.size()) return false;
    const size_t first = parts.size() - pattern_.size();
    for (size_t i = 0; i < pattern_.size(); ++i) {
      if (!xb::WildcardMatch(pattern_[i], parts[first + i])) return false;
    }
    return true;
  }

  int Changed(int code, const std::string& path, const std::string& other = {}) {
    if (code == xb::kOsOk && (Matches(path) || (!other.empty() && Matches(other))) &&
        ++seen_ == count_) {
      Services().EndProcess(kEndedAfterStepCode);
    }
    return code;
  }

  std::vector<std::string> pattern_;
  int count_;
  int seen_ = 0;
};

}  // namespace

void WatchFileChanges() {
  char value[512] = {};
  const DWORD length = GetEnvironmentVariableA(kEndAfterFileChangeVariable, value, sizeof value);
  if (length == 0 || length >= sizeof value) return;
  std::string pattern(value, length);
  int count = 1;
  if (const size_t bar = pattern.find('|'); bar != std::string::npos) {
    try {
      count = std::stoi(pattern.substr(bar + 1));
    } catch (const std::exception&) {
      return;
    }
    pattern.erase(bar);
  }
  static StoppingFileSystem watch(pattern, count);
  (void)xb::InstallFileSystem(&watch);
}

}  // namespace migration

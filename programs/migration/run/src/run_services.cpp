/*
 * Reduces the results of the file and process layers to the plain answers the migration's steps
 * act on. The methods keep no state, and Production hands out one shared instance. CanWriteIn
 * creates its probe with the same prefix and extension that IsWriteProbe looks for, so changing
 * those constants moves both together.
 */
#include "migration/run_services.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "base/program_hooks.h"
#include "kit/processes.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/table_files.h"

namespace migration {
namespace {

constexpr std::string_view kProbePrefix = "BRK";
constexpr std::string_view kProbeExtension = ".TMP";
// CreateTempFile is not given this count, so it must match the name that function makes.
constexpr size_t kProbeDigits = 8;  // the data core's unique part

}  // namespace

bool RunServices::Copy(const std::string& from, const std::string& to) {
  return xb::CopyFileTo(from, to).ok();
}

bool RunServices::CopyTable(const std::string& from, const std::string& to) {
  return xb::CopyTableFiles(from, to, {.with_index = false}).ok();
}

bool RunServices::EraseFile(const std::string& file) {
  // A file that was not there to begin with counts as erased.
  return xb::EraseFile(file).ok() || !xb::FileExists(file);
}

bool RunServices::Move(const std::string& from, const std::string& to) {
  return base::MOVEFILE(from, to);
}

bool RunServices::RemoveTree(const std::string& folder) {
  return xb::RemoveTree(folder).ok() && !xb::FolderExists(folder);
}

bool RunServices::CanWriteIn(const std::string& folder) {
  std::string probe;
  // Creating a real file is the test. A failure to erase it does not change the answer, and
  // IsWriteProbe can recognise what stays behind.
  if (!xb::CreateTempFile(folder, kProbePrefix, kProbeExtension, &probe)) return false;
  (void)xb::EraseFile(probe);
  return true;
}

int RunServices::RunAndWait(const std::string& command) {
  return kit::WAITRUN(command, SW_SHOWNORMAL);
}

void RunServices::EndProcess(unsigned exit_code) {
  // Ends the process at once, with no destructors or exit handlers run.
  TerminateProcess(GetCurrentProcess(), exit_code);
}

bool IsWriteProbe(std::string_view name) {
  // 3 + 8 + 4 = 15 characters, as in "BRK0012AB9F.TMP"; checking the length first keeps substr in
  // range.
  if (name.size() != kProbePrefix.size() + kProbeDigits + kProbeExtension.size()) return false;
  const std::string upper = xb::Upper(name);
  const std::string_view digits = std::string_view(upper).substr(kProbePrefix.size(), kProbeDigits);
  return upper.starts_with(kProbePrefix) && upper.ends_with(kProbeExtension) &&
         std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

RunServices& RunServices::Production() {
  static RunServices services;
  return services;
}

}  // namespace migration

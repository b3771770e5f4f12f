#include "migration/run_services.h"

#include <windows.h>

#include "base/program_hooks.h"
#include "kit/processes.h"
#include "xbase/file_services.h"

namespace migration {

bool RunServices::Copy(const std::string& from, const std::string& to) {
  return xb::CopyFileTo(from, to).ok();
}

bool RunServices::EraseFile(const std::string& file) {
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
  if (!xb::CreateTempFile(folder, "BRK", ".TMP", &probe)) return false;
  (void)xb::EraseFile(probe);
  return true;
}

int RunServices::RunAndWait(const std::string& command) {
  return kit::WAITRUN(command, SW_SHOWNORMAL);
}

void RunServices::EndProcess(unsigned exit_code) {
  TerminateProcess(GetCurrentProcess(), exit_code);
}

RunServices& RunServices::Production() {
  static RunServices services;
  return services;
}

}  // namespace migration

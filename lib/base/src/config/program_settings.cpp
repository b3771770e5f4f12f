/*
 * Reads program settings from one INI file, whose path is worked out afresh at each read: the one
 * named through UseProgramSettingsFile, else kSettingsFileName in the running program's folder.
 */
#include "base/program_settings.h"

#include "kit/ini_file.h"
#include "kit/processes.h"

namespace base {
namespace {

std::optional<std::string>& NamedFile() {
  static std::optional<std::string> file;
  return file;
}

}  // namespace

std::string ProgramSettingsFile() {
  if (NamedFile()) return *NamedFile();
  return kit::RunningProgramFolder() + kSettingsFileName;
}

void UseProgramSettingsFile(std::optional<std::string> file) { NamedFile() = std::move(file); }

std::string ProgramSetting(const std::string& entry) {
  return kit::TIni(ProgramSettingsFile()).Get(kSettingsSection, entry);
}

}  // namespace base

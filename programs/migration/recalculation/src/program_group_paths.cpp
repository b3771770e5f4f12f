/*
 * Builds the paths of two ini files and looks for a program name inside a third, all by appending
 * file names to a program group folder. The capitalised functions apply these helpers to the
 * folder base::CQZPGPATH returns.
 */
#include "migration/program_group_paths.h"

#include "base/program_group.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"

namespace migration {

// Plain concatenation: the folder must already end in its separator, or its last name would run
// into the file name.
std::string ConfigMailPath(const std::string& program_group) {
  return program_group + "mailConf.ini";
}
std::string ConfigSuitePath(const std::string& program_group) {
  return program_group + "suiteConf.ini";
}

bool CentralInstalledIn(const std::string& program_group) {
  // Without a folder there is no file to read (not one of the working folder).
  if (program_group.empty()) return false;
  std::string contents;
  const std::string icons = program_group + "ICONOS_P.INI";
  if (!xb::FileExists(icons) || !xb::ReadWholeFile(icons, &contents).ok()) return false;
  return xb::Upper(contents).find("QZCENTRO.EXE") != std::string::npos;
}

std::string GETPATHQZPG() { return base::CQZPGPATH(); }
std::string GETPATHCONFIGMAIL() { return ConfigMailPath(GETPATHQZPG()); }
std::string GETPATHCONFIGSUITE() { return ConfigSuitePath(GETPATHQZPG()); }
bool ISIBRASTCENTRALINSTALLED() { return CentralInstalledIn(GETPATHQZPG()); }

}  // namespace migration

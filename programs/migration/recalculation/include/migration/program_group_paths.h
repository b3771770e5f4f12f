// Files of the maker's program-group folder: the mail and suite configuration and whether the
// communication centre is installed.
#pragma once

#include <string>

namespace migration {

// The program-group folder (upper case, trailing "\"), "" when it cannot be found.
std::string GETPATHQZPG();
// That folder + "mailConf.ini" / "suiteConf.ini".
std::string GETPATHCONFIGMAIL();
std::string GETPATHCONFIGSUITE();
// True when "ICONOS_P.INI" of that folder exists and names "QZCENTRO.EXE" (any case).
bool ISIBRASTCENTRALINSTALLED();

// The same answers for a given program-group folder (with a trailing "\"; "" is none).
std::string ConfigMailPath(const std::string& program_group);
std::string ConfigSuitePath(const std::string& program_group);
bool CentralInstalledIn(const std::string& program_group);

}  // namespace migration

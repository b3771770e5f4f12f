// The addresses of the e-invoicing platform written into the converted "CECA" format: settings of
// the deliverable (the settings file beside the programs), not constants of the code.
#pragma once

#include <string>

namespace migration {

inline constexpr const char* kCecaWebSetting = "WebPlataformaCeca";
inline constexpr const char* kCecaServiceSetting = "ServicioPlataformaCeca";

// The platform's web and service addresses as the settings file gives them ("" when missing).
std::string CecaPlatformWeb();
std::string CecaPlatformService();

}  // namespace migration

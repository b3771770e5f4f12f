/*
 * Reads the CECA platform's web and service values from the program settings on each call.
 */
#include "migration/einvoicing_platform.h"

#include "base/program_settings.h"

namespace migration {

std::string CecaPlatformWeb() { return base::ProgramSetting(kCecaWebSetting); }

std::string CecaPlatformService() { return base::ProgramSetting(kCecaServiceSetting); }

}  // namespace migration

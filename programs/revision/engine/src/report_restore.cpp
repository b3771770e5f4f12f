/*
 * Lists the report codes a version text calls for and hands them one by one to the caller's
 * function. The gates are tested independently, so a text that fires both gives 4 + 12 = 16 codes.
 */
#include "revision/report_restore.h"

#include "revision/version_text.h"

namespace revision {

std::vector<std::string> ReportsToRestore(std::string_view version_text) {
  std::vector<std::string> codes;
  if (GateFires(version_text, kGate2012R05)) {
    codes.insert(codes.end(), {"LSTCOBC", "LSTFACPAG", "ASECOBC", "ASEFACPAG"});
  }
  if (GateFires(version_text, kGate2012R06)) {
    codes.insert(codes.end(),
                 {"LSTCOBANTI", "ASECOBANTI", "LSTPAGANTI", "ASEPAGANTI", "LSTCOBP", "ASECOBP",
                  "LSTFACPAGP", "ASEFACPAGP", "LSTREMCOB", "ASEREMCOB", "ESTPARTC", "ESTPARTP"});
  }
  return codes;
}

void RestoreReports(std::string_view version_text, const RestoreReport& restore) {
  for (const std::string& code : ReportsToRestore(version_text)) restore(code);
}

}  // namespace revision

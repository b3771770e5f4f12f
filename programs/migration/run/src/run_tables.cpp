#include "migration/run_tables.h"

#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "migration/progress.h"
#include "xbase/work_area.h"

namespace migration {

bool OpenOriginTable(const std::string& file, const std::string& alias, double seconds) {
  return base::RetryEveryHalfSecond(seconds, [&] {
    return base::_DBUSEAREA(true, file, alias, /*shared=*/true, /*read_only=*/true);
  }, [] { LCAMBIAICO(); });
}

bool OpenDestinationTable(const std::string& file, const std::string& alias) {
  return base::LNETUSE(file, {.exclusive = true, .seconds = 2, .alias = alias});
}

void CloseAlias(const std::string& alias) {
  xb::AreaSet& areas = xb::Areas();
  if (const int area = areas.AreaOfAlias(alias); area != 0) areas.Area(area).Close();
}

void SkipStep(const std::string& step, const std::string& reason, bool tell_user) {
  if (tell_user) {
    kit::ShowBox(kit::BoxKind::Alert,
                 "No se ha podido completar: " + step + "\n\r" + reason +
                     "\n\r\n\rEl proceso continúa sin este paso.",
                 "Atención");
  }
  RecordSkipped(step, reason);
}

}  // namespace migration

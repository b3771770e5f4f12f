/*
 * Helpers the run's steps share for closing a table by its alias and for telling the user that a
 * step is skipped or the run refused.
 */
#include "migration/run_tables.h"

#include "kit/message_boxes.h"
#include "migration/progress.h"
#include "xbase/area_guard.h"
#include "xbase/work_area.h"

namespace migration {

void CloseAlias(const std::string& alias) {
  if (xb::WorkArea* area = xb::AreaOf(alias)) area->Close();
}

void SkipStep(const std::string& step, const std::string& reason, bool tell_user) {
  if (tell_user) {
    kit::ShowBox(kit::BoxKind::Alert,
                 "No se ha podido completar: " + step + "\n\r" + reason +
                     "\n\r\n\rEl proceso continúa sin este paso.",
                 "Atención");
  }
  // Recorded even when the user is not told now.
  RecordSkipped(step, reason);
}

bool RefuseRun(const std::string& what) {
  kit::ShowBox(kit::BoxKind::Stop, "Imposible actualizar. " + what + "\n\rProceso cancelado",
               "Atención");
  // The constant false lets a caller refuse and return in one statement.
  return false;
}

}  // namespace migration

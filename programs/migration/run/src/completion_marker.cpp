#include "migration/completion_marker.h"

#include "migration/company_list.h"
#include "migration/company_loop.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_steps.h"
#include "migration/run_tables.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {

std::string CompletionMarkerPath() { return State().destination_root + "\\Exe\\Correcto.txt"; }

bool RemoveEarlierMarker() {
  const std::string marker = CompletionMarkerPath();
  return !xb::FileExists(marker) || Services().EraseFile(marker);
}

bool WriteSuccessMarker() { return xb::WriteWholeFile(CompletionMarkerPath(), "").ok(); }

void FinishRun() {
  if (xb::WorkArea* list = xb::AreaOf(kCompanyListAlias); list != nullptr && !list->Commit()) {
    SkipStep("DBF\\Empresa.dbf", "la lista de empresas no se ha podido guardar");
  }
  StepDone(RunStep::kCompanyListWritten);
  WriteVersionRecord();
  StepDone(RunStep::kVersionRecorded);
  if (SkippedSteps().empty() && !WriteSuccessMarker()) {
    SkipStep("Exe\\Correcto.txt", "la marca de actualización completada no se ha podido crear");
  }
  StepDone(RunStep::kMarkerWritten);
}

}  // namespace migration

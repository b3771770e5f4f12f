#include "migration/completion_marker.h"

#include "migration/company_list.h"
#include "migration/company_loop.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_steps.h"
#include "migration/run_tables.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {

std::string CompletionMarkerPath() {
  return xb::PathJoin(State().destination_root, "Exe\\Correcto.txt");
}

bool RemoveEarlierMarker() {
  const std::string marker = CompletionMarkerPath();
  return !xb::FileExists(marker) || Services().EraseFile(marker);
}

bool WriteSuccessMarker() { return xb::WriteWholeFile(CompletionMarkerPath(), "").ok(); }

namespace {

// Writes the company list whole, its records, header and index, by closing it (a commit leaves
// the header's date and the index's change counter to the close), and opens it again in the same
// area, on the same order and record, for the dialog's browse. False when it could not be written
// or opened again.
bool WriteCompanyListWhole() {
  xb::WorkArea* list = xb::AreaOf(kCompanyListAlias);
  if (list == nullptr) return true;
  const std::string path = list->table()->path();
  const int order = xb::OrderNumber(*list);
  const uint32_t recno = list->RecNo();
  if (!list->Close()) return false;
  if (!list->Use(path, {.alias = kCompanyListAlias, .shared = false})) return false;
  xb::OrderSetFocus(*list, order);
  list->GoTo(recno);
  return true;
}

}  // namespace

void FinishRun() {
  if (!WriteCompanyListWhole()) {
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

#include "migration/run.h"

#include <algorithm>
#include <string>

#include "base/call_frames.h"
#include "kit/message_boxes.h"
#include "migration/company_list.h"
#include "migration/completion_marker.h"
#include "migration/destination_folders.h"
#include "migration/disk_full.h"
#include "migration/migration_state.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_steps.h"
#include "migration/run_tables.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// Ends the run: Tamblor, or the closing message; the catalogue's notice is shown with the message
// of skipped steps, or on its own before the hand-over.
void HandOver() {
  const std::string programs = xb::PathJoin(State().destination_root, "EXE");
  const Catalogue& catalogue = InstalledCatalogue();
  const std::string notice = catalogue.closing_notice ? catalogue.closing_notice() : std::string();
  if (!SkippedSteps().empty()) {
    kit::ShowBox(kit::BoxKind::Alert,
                 SkippedStepsMessage() + (notice.empty() ? "" : "\n\r\n\r" + notice), "Atención");
    return;
  }
  if (!notice.empty()) kit::ShowBox(kit::BoxKind::Alert, notice, "Atención");
  if (xb::FileExists(xb::PathJoin(programs, "Tamblor.exe"))) {
    CloseAlias(kCompanyListAlias);
    Services().RunAndWait(TamblorCommand(programs));
  } else {
    kit::ShowBox(kit::BoxKind::Info, "Actualización Completada");
  }
}

// A run without origin ("VACIO"): the company list re-indexed again while the dialog shows it
// (the check before the dialog indexed it to open it), every company ticked as done, the meters at
// their end and the closing message. Tamblor is not started: nothing was migrated, and its
// after-migration run would restore the reports and rebuild every company as if the installation
// had just been migrated (and Tamblor run on its own brings an installation to its revision).
void ReindexOnScreen(RunView& view) {
  Progress().SetTables(0, 1, "");  // one table: the company list
  ReindexCompanyList();
  xb::WorkArea* list = xb::AreaOf(kCompanyListAlias);
  const double companies = list != nullptr ? list->RecCount() : 0;
  if (list != nullptr) {
    // The list ticks every code up to the current company's: the greatest code ticks them all.
    std::string last = State().current_company;
    for (list->GoTop(); !list->Eof(); list->Skip()) {
      last = std::max(last, std::string(list->FieldGet(list->FieldPos("CODEMP")).TextOr()));
    }
    list->GoTop();  // where the re-index left it
    State().current_company = last;
  }
  view.Refresh();
  Progress().SetCompanies(companies, companies, "ACTUALIZANDO EMPRESAS");
  Progress().EndTables();
  kit::ShowBox(kit::BoxKind::Info, "Actualización Completada");
}

}  // namespace

void INICIODLG() {
  xb::WorkArea* const found = xb::AreaOf(kCompanyListAlias);
  std::string text;
  double companies = 0;
  if (found != nullptr) {
    xb::WorkArea& list = *found;
    companies = list.RecCount();
    if (!list.Eof()) {
      text = std::string(list.FieldGet(list.FieldPos("CODEMP")).TextOr()) + " - " +
             xb::Upper(xb::AllTrim(list.FieldGet(list.FieldPos("CNOMBRE")).TextOr()));
    }
  }
  Progress().SetTables(0, 100, text);
  Progress().SetCompanies(0, companies, "ACTUALIZANDO EMPRESAS");
}

namespace {

// START's steps, the dialog closed at their end.
void RunSteps(RunView& view, bool lBorrarDestino) {
  const base::CallFrame frame("START");
  if (State().origin_level != 0) {
    if (lBorrarDestino) {
      BORRAREMPRESASDESTINO();
    } else {
      RENOMBRADIRECTORIOSDESTINO();
    }
    StepDone(RunStep::kOldFoldersSetAside);
    ACTUA(view);
    StepDone(RunStep::kCompanyLoopEnded);
    if (const Catalogue& catalogue = InstalledCatalogue(); catalogue.restore_reports) {
      catalogue.restore_reports(State());
    }
    StepDone(RunStep::kReportsRestored);
    FinishRun();
    HandOver();
  } else {
    ReindexOnScreen(view);
  }
  view.Close();
}

}  // namespace

void START(RunView& view, bool lBorrarDestino) {
  // A full disk stops the run where it happens, said once; the tables it left open are closed
  // with the layer still in force, so that nothing more is said.
  const DiskFullStop stop;
  const RunTableChecks checks;
  try {
    RunSteps(view, lBorrarDestino);
  } catch (const DiskFull& full) {
    kit::ShowBox(kit::BoxKind::Stop, DiskFullMessage(full), "Atención");
    xb::Areas().CloseAll();
    view.Close();
  }
}

std::string TamblorCommand(const std::string& program_folder) {
  return "\"" + xb::PathJoin(program_folder, "Tamblor.exe") + "\" \"" + program_folder + "\" /V";
}

}  // namespace migration

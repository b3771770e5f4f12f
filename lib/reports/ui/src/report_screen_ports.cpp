// The report screens' ports and the actions installed with them at start-up.
#include "reports_ui/report_screen_ports.h"

#include "kit/seam.h"
#include "reports_ui/designer_screens.h"
#include "reports_ui/destination_dialog.h"
#include "reports_ui/dictionary_catalogue_actions.h"
#include "reports_ui/report_run_engine.h"

namespace reports_ui {

// Connects a report run to the screens. The destination is chosen in TI_SELDESTINO, the progress
// calls go to the one progress_ object, and RunEngine hands that same object to ReportInforme, so
// preparation and printing share a dialog.
reports::DestinationRecord ReportScreenPorts::SelectDestination(std::string_view code,
                                                                std::string_view category,
                                                                std::string_view title) {
  return TI_SELDESTINO(code, category, title);
}
void ReportScreenPorts::ProgressBegin(int rows) { progress_.Begin(rows); }
void ReportScreenPorts::StageDone(reports::RunStage stage) { progress_.StageDone(stage); }
void ReportScreenPorts::MeterStep() { progress_.Step(); }
bool ReportScreenPorts::Cancelled() { return progress_.Cancelled(); }
void ReportScreenPorts::ProgressEnd() { progress_.End(); }
bool ReportScreenPorts::RunEngine(reports::TInforme& run,
                                  const std::vector<reports::EngineColumn>& columns,
                                  const std::vector<reports::EngineGroup>& groups) {
  const bool reached = ReportInforme(run, columns, groups, &progress_);
  // Closes the dialog whether or not the engine was reached; a later ProgressEnd then finds
  // nothing to close.
  progress_.End();
  return reached;
}

void InstallReportScreenPorts() {
  // Install receives a plain pointer, so the object has to outlive this function; being static, it
  // is also the same one on a repeated call.
  static ReportScreenPorts ports;
  kit::Seam<reports::ReportRunPorts>::Install(&ports);
  InstallDictionaryCatalogueActions();
  InstallReportDesigner();
}

}  // namespace reports_ui

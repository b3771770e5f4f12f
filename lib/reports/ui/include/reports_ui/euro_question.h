// The euro question of a report run and the run's ports that reach the report screens.
#pragma once

#include "reports/report_run_ports.h"
#include "reports_ui/report_run_progress.h"

namespace reports_ui {

// PIDEEUROS: the euro question (dialog 20159, one check box, unticked when it opens). Accepting
// sets *go_on true, cancelling false; the check box's value is answered either way.
bool PIDEEUROS(bool* go_on);

// The run's ports with the report screens: the euro question is PIDEEUROS, the destination
// TI_SELDESTINO, the progress dialog 20167 and the report engine (ReportInforme).
class ReportScreenPorts : public reports::ReportRunPorts {
 public:
  reports::DestinationRecord SelectDestination(std::string_view code, std::string_view category,
                                               std::string_view title) override;
  bool AskEuros(bool* go_on) override { return PIDEEUROS(go_on); }
  void ProgressBegin(int rows) override;
  void StageDone(reports::RunStage stage) override;
  void MeterStep() override;
  bool Cancelled() override;
  void ProgressEnd() override;
  bool RunEngine(reports::TInforme& run, const std::vector<reports::EngineColumn>& columns,
                 const std::vector<reports::EngineGroup>& groups) override;

 private:
  RunProgress progress_;
};

// Installs the report screens' ports for the whole process (at start-up).
void InstallReportScreenPorts();

}  // namespace reports_ui

// The run's ports that reach the report screens, and the start-up that installs them with the
// designer's and the dictionary catalogue's actions.
#pragma once

#include "reports/report_run_ports.h"
#include "reports_ui/euro_question.h"
#include "reports_ui/report_run_progress.h"

namespace reports_ui {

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

// Installs the report screens' ports for the whole process, with the dictionary catalogue's
// actions and the report designer (at start-up).
void InstallReportScreenPorts();

}  // namespace reports_ui

// The euro question and the ports that reach it.
#include "reports_ui/euro_question.h"

#include "reports_ui/designer_screens.h"

#include "controls/tmeter.h"
#include "kit/seam.h"
#include "report_dialog_run.h"
#include "reports_ui/destination_dialog.h"
#include "stock/tcheckbox.h"

namespace reports_ui {
namespace {

constexpr int kEuroDialog = 20159;
constexpr int kEuroCheck = 101;

reports::ReportRunPorts& DataLayerPorts() { return reports::ReportRunPorts::Production(); }

}  // namespace

bool PIDEEUROS(bool* go_on) {
  const window::SetGetBlock euros = controls::HeldValue(xb::Value(false));
  auto dialog = NewReportDialog(kEuroDialog);
  auto check = stock::TCheckBox::ReDefine(kEuroCheck, euros, dialog.get());
  const bool accepted = RunReportDialog(*dialog);
  if (go_on != nullptr) *go_on = accepted;
  const xb::Value answer = euros(std::nullopt);
  return answer.IsLogical() && answer.AsLogical();
}

reports::DestinationRecord ReportScreenPorts::SelectDestination(std::string_view code, std::string_view category,
                                                                std::string_view title) {
  return TI_SELDESTINO(code, category, title);
}
void ReportScreenPorts::ProgressBegin(int rows) { DataLayerPorts().ProgressBegin(rows); }
void ReportScreenPorts::StageDone(reports::RunStage stage) { DataLayerPorts().StageDone(stage); }
void ReportScreenPorts::MeterStep() { DataLayerPorts().MeterStep(); }
bool ReportScreenPorts::Cancelled() { return DataLayerPorts().Cancelled(); }
void ReportScreenPorts::ProgressEnd() { DataLayerPorts().ProgressEnd(); }
bool ReportScreenPorts::RunEngine(reports::TInforme& run, const std::vector<reports::EngineColumn>& columns,
                                  const std::vector<reports::EngineGroup>& groups) {
  return DataLayerPorts().RunEngine(run, columns, groups);
}

void InstallReportScreenPorts() {
  static ReportScreenPorts ports;
  kit::Seam<reports::ReportRunPorts>::Install(&ports);
  InstallReportDesigner();
}

}  // namespace reports_ui

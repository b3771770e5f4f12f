// The ports before the report screens install theirs: no destination is accepted.
#include "reports/report_run_ports.h"

namespace reports {
namespace {

// Progress calls do nothing and the engine call reports failure, so callers need no test for a
// missing port.
class NoScreens : public ReportRunPorts {
 public:
  DestinationRecord SelectDestination(std::string_view, std::string_view,
                                      std::string_view) override {
    return {};
  }
  // Two answers are given: the result is the euro choice, while the flag tells the caller whether
  // to continue.
  bool AskEuros(bool* go_on) override {
    *go_on = false;
    return false;
  }
  void ProgressBegin(int) override {}
  void StageDone(RunStage) override {}
  void MeterStep() override {}
  bool Cancelled() override { return false; }
  void ProgressEnd() override {}
  bool RunEngine(TInforme&, const std::vector<EngineColumn>&,
                 const std::vector<EngineGroup>&) override {
    return false;
  }
};

}  // namespace

ReportRunPorts& ReportRunPorts::Production() {
  // Built on the first call and shared by the whole process, so the returned reference stays valid
  // between runs.
  static NoScreens ports;
  return ports;
}

}  // namespace reports

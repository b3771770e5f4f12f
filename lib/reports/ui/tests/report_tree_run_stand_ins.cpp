// TEMPORARY STAND-INS, to be removed when the report runs' own definitions join this module:
// the tests hand runs over through ReportRunHandOver (report_tree.h) and never reach these; they
// only let the test program link meanwhile, recording what reached them.
#include <string>
#include <vector>

#include "reports_ui/report_tree_links.h"

namespace reports_ui {
namespace {

std::vector<std::string>& StandInCalls() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace

void RunGenInforme(reports::TInforme&, std::string_view code, RunningTree*) {
  StandInCalls().push_back("RunGenInforme(" + std::string(code) + ")");
}

bool RunDirectInforme(reports::TInforme&, std::string_view code, int, std::string_view,
                      std::string_view) {
  StandInCalls().push_back("RunDirectInforme(" + std::string(code) + ")");
  return false;
}

void EndPreviewReport(reports::TInforme&) { StandInCalls().push_back("EndPreviewReport"); }

}  // namespace reports_ui

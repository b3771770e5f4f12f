// The fixture of the report-run tests: a report folder with the dictionary tables indexed, a
// company folder with small master tables (Clientes, Vendedores, Zonas), helpers that add
// dictionary rows and report definitions, and ports that accept the destination and capture what
// reaches the engine: its columns, groups and every printed value through BuildColumna.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reports/testing/dictionary_fixture.h"
#include "kit/seam.h"
#include "reports/informe.h"
#include "reports/report_run_ports.h"

namespace reports::testing {

using Fields = std::vector<std::pair<std::string, xb::Value>>;

class CapturingPorts : public ReportRunPorts {
 public:
  bool accept = true;       // the destination dialog's answer
  bool euros_go_on = true;  // the euro question's continue flag
  bool euros_answer = false;
  int euros_asked = 0;
  int cancel_after_rows = -1;  // the cancel button pressed after that many rows
  int steps = 0;
  bool engine_reached = false;
  std::vector<std::vector<std::string>> rows;  // printed values, row by row
  std::vector<std::vector<double>> totals;     // the values for totals, row by row
  std::vector<EngineColumn> columns;
  std::vector<EngineGroup> groups;
  std::string master_alias, index_key, desde, hasta, condition_text;
  bool direct = false;
  std::vector<RunStage> stages;

  DestinationRecord SelectDestination(std::string_view, std::string_view,
                                      std::string_view) override;
  bool AskEuros(bool* go_on) override;
  void ProgressBegin(int) override {}
  void StageDone(RunStage stage) override { stages.push_back(stage); }
  void MeterStep() override { ++steps; }
  bool Cancelled() override { return cancel_after_rows >= 0 && steps > cancel_after_rows; }
  void ProgressEnd() override {}
  bool RunEngine(TInforme& run, const std::vector<EngineColumn>& columns,
                 const std::vector<EngineGroup>& groups) override;
};

class ReportRunTest : public DictionaryTest {
 protected:
  ReportRunTest();
  ~ReportRunTest() override;

  // Appends one row to the dictionary table (opened with its index, so its tags stay current).
  void AddRow(std::string_view table, const Fields& fields) const;
  // Appends one row to a table of the company folder.
  void AddDataRow(std::string_view table, const Fields& fields) const;
  // An Informes row over the master table.
  void AddReport(std::string_view code, std::string_view master = "CLIENTES",
                 const Fields& more = {}) const;
  // A column: kind, CAMPOREL, type, width; more fields override.
  void AddColumn(std::string_view code, int idcol, int kind, std::string_view camporel, char type,
                 int width, const Fields& more = {}) const;
  // A Condicio row.
  void AddCondition(std::string_view code, char kind, char orden, const Fields& fields) const;
  // Runs the report standalone; true when it reached the engine.
  bool Run(std::string_view code, const xb::ArrayPtr& parameters = nullptr);
  // The first printed value of every captured row.
  std::vector<std::string> Codes() const;

  std::string Data() const { return folder_ / "DATA\\"; }

  bool debug_ = false;  // runs in the dictionary's full-access mode
  CapturingPorts ports_;
  kit::ScopedOverride<ReportRunPorts> ports_override_{ports_};
};

}  // namespace reports::testing

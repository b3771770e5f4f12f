// The report run's benchmark: a stored report of ten columns grouped on two levels (zone, then
// seller) over a table of ROWS rows (100,000 by default), run through the production ports and
// the real report engine to a text file. Prints the whole run's time, the engine's part of it
// (from the hand-over to the last page), the process's working set before the run and its peak.
//
//   scripts/with-display scripts/wine-run build/windows/lib/reports/ui/report_run_bench.exe [ROWS]
#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/table_access.h"
#include "reports/testing/report_run_fixture.h"
#include "reports_ui/report_screen_ports.h"
#include "xbase/date_functions.h"
#include "xbase/work_area.h"

namespace {

using Clock = std::chrono::steady_clock;
using reports::testing::Fields;

// Converts to a floating-point second count, so fractions survive: 1500 ms gives 1.5.
double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// The API needs cb set to the structure's size before the call.
PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

double Megabytes(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The production ports with the destination answered (a text file) and the engine timed.
class TimedTextFilePorts : public reports_ui::ReportScreenPorts {
 public:
  std::string file;
  // Stays zero when the run never gets to RunEngine; a second engine run would overwrite it, not
  // add to it.
  Clock::duration engine{};
  // Answers at once with an accepted record, so no dialog waits for a user during the timed run.
  reports::DestinationRecord SelectDestination(std::string_view, std::string_view,
                                               std::string_view) override {
    reports::DestinationRecord record;
    record.lOk = true;
    record.nDestino = 2;
    record.lPreview = false;
    record.cFileDst = file;
    return record;
  }
  bool AskEuros(bool* go_on) override {
    *go_on = true;
    return false;
  }
  // The qualified base call does the real work; unqualified, it would call this override again
  // without end. The time is stored whether or not the engine reports success.
  bool RunEngine(reports::TInforme& run, const std::vector<reports::EngineColumn>& columns,
                 const std::vector<reports::EngineGroup>& groups) override {
    const Clock::time_point start = Clock::now();
    const bool reached = ReportScreenPorts::RunEngine(run, columns, groups);
    engine = Clock::now() - start;
    return reached;
  }
};

// Borrows the test fixture's folder, table helpers and recorded boxes without a test runner: the
// empty TestBody only makes the class instantiable. Build must come before Measure, which runs the
// stored report by its code.
class ReportRunBench : public reports::testing::ReportRunTest {
 public:
  explicit ReportRunBench(int rows) : rows_(rows) { timed_.file = folder_ / "informe.txt"; }
  void TestBody() override {}

  // The movements table, its dictionary rows and the report "BENCH".
  void Build() {
    // The order of these fields fixes the numbers 1 to 10 used by FieldPut below.
    MakeTable(Data() + "Movimien.dbf", {{"ZONA", 'C', 2, 0},
                                        {"VENDEDOR", 'C', 3, 0},
                                        {"CODIGO", 'C', 8, 0},
                                        {"NOMBRE", 'C', 24, 0},
                                        {"FECHA", 'D', 8, 0},
                                        {"CANTIDAD", 'N', 10, 2},
                                        {"PRECIO", 'N', 12, 2},
                                        {"IMPORTE", 'N', 12, 2},
                                        {"REFEREN", 'C', 10, 0},
                                        {"NOTA", 'C', 16, 0}});
    base::LNETUSE(Data() + "Movimien.dbf", {.exclusive = true, .alias = "Movimien"});
    xb::WorkArea& area = xb::Areas().Current();
    for (int n = 0; n < rows_; ++n) {
      area.AppendBlank();
      // Dividing by 10 before taking the seller makes it vary independently of the zone, so each
      // 200 consecutive rows hold all 200 zone and seller pairs once. Row 137 gets zone 7 and
      // seller 13, stored as "Z7" and "V23".
      const int zone = n % 10, seller = (n / 10) % 20;
      // Prices are multiples of 0.25, so amounts fit two decimals exactly: row 20 has quantity 7
      // at 11.75, which makes 82.25.
      const double quantity = 1 + n % 7, price = 10 + (n % 13) * 0.25;
      area.FieldPut(1, xb::Value("Z" + std::to_string(zone)));
      area.FieldPut(2, xb::Value("V" + std::to_string(10 + seller)));
      // The offset keeps the number at seven digits, filling the eight-character field, for up to
      // 9,000,000 rows.
      area.FieldPut(3, xb::Value("M" + std::to_string(1000000 + n)));
      area.FieldPut(4, xb::Value("Movimiento " + std::to_string(n)));
      // Days stop at 28, so every month, February included, gets a valid date.
      area.FieldPut(5, xb::Value(xb::MakeDate(2012, 1 + n % 12, 1 + n % 28)));
      area.FieldPut(6, xb::Value(quantity));
      area.FieldPut(7, xb::Value(price));
      area.FieldPut(8, xb::Value(quantity * price));
      area.FieldPut(9, xb::Value("R" + std::to_string(n % 997)));
      area.FieldPut(10, xb::Value(n % 3 == 0 ? "urgente" : "normal"));
    }
    // Indexes the current area, so it must precede Close. The tag and its expression must match
    // the Indices row added below.
    base::LIB_INDEXDATA("Codigo", "Upper(Codigo)");
    area.Close();
    AddRow("Tablas", {{"TABLA", xb::Value("MOVIMIEN")}, {"FICHERO", xb::Value("MOVIMIEN")}});
    AddRow("Indices", {{"TABLA", xb::Value("MOVIMIEN")},
                       {"ORDEN", xb::Value(1)},
                       {"TAG", xb::Value("Codigo")},
                       {"EXPRESION", xb::Value("Upper(Codigo)")}});

    AddReport("BENCH", "MOVIMIEN", {{"HASTA", xb::Value("Total general")}});
    struct Column {
      const char* field;
      char type;
      int width;
      int decimals;
      bool total;
    };
    // Names, types and widths repeat the table's fields. Position matters too: the group
    // conditions name the first two columns as Colum1 and Colum2.
    const Column columns[] = {{"ZONA", 'C', 2, 0, false},     {"VENDEDOR", 'C', 3, 0, false},
                              {"CODIGO", 'C', 8, 0, false},   {"NOMBRE", 'C', 24, 0, false},
                              {"FECHA", 'D', 8, 0, false},    {"CANTIDAD", 'N', 10, 2, true},
                              {"PRECIO", 'N', 12, 2, false},  {"IMPORTE", 'N', 12, 2, true},
                              {"REFEREN", 'C', 10, 0, false}, {"NOTA", 'C', 16, 0, false}};
    int idcol = 0, start = 0;
    for (const Column& c : columns) {
      AddColumn("BENCH", ++idcol, 1, c.field, c.type, c.width,
                {{"CODEXPR", xb::Value("MOVIMIEN")},
                 {"PINICIAL", xb::Value(start)},
                 {"DECIMAL", xb::Value(c.decimals)},
                 {"TOTAL", xb::Value(c.total)}});
      // One blank separates columns: ZONA starts at 0, VENDEDOR at 3, CODIGO at 7, NOMBRE at 16.
      start += c.width + 1;
    }
    // The outer group, on the first column, ZONA; the next condition nests VENDEDOR within it.
    AddCondition("BENCH", 'B', 'A',
                 {{"CAMPO", xb::Value("Colum1")},
                  {"IMPRIME", xb::Value("Colum1")},
                  {"VALOR", xb::Value("1")},
                  {"TEXTOTIT", xb::Value("Zona")},
                  {"TEXTOPIE", xb::Value("Total zona")}});
    AddCondition("BENCH", 'B', 'B',
                 {{"CAMPO", xb::Value("Colum2")},
                  {"IMPRIME", xb::Value("Colum2")},
                  {"VALOR", xb::Value("1")},
                  {"TEXTOTIT", xb::Value("Vendedor")},
                  {"TEXTOPIE", xb::Value("Total vendedor")}});
  }

  // Both memory readings fall outside the timed span, and the output file is read only after them,
  // so counting lines affects no figure.
  int Measure() {
    const PROCESS_MEMORY_COUNTERS before = Memory();
    const Clock::time_point start = Clock::now();
    const bool reached = Run("BENCH");
    const Clock::duration whole = Clock::now() - start;
    const PROCESS_MEMORY_COUNTERS after = Memory();
    // If the run left no file, the count stays 0 and the bench fails.
    std::ifstream file(timed_.file, std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    std::printf("report_run_bench: %d rows, 10 columns, 2 group levels, to a text file\n", rows_);
    std::printf("  %-44s %s\n", "reached the engine", reached ? "yes" : "NO");
    std::printf("  %-44s %ld\n", "lines written", lines);
    std::printf("  %-44s %8.2f s\n", "whole run (collection, order, engine)", Seconds(whole));
    std::printf("  %-44s %8.2f s\n", "of which the engine (hand-over to last page)",
                Seconds(timed_.engine));
    std::printf("  %-44s %8.1f MB\n", "working set before the run",
                Megabytes(before.WorkingSetSize));
    // This peak covers the process's whole life, so it may stem from Build rather than from the
    // run.
    std::printf("  %-44s %8.1f MB\n", "peak working set of the process",
                Megabytes(after.PeakWorkingSetSize));
    for (const kit::BoxRequest& box : boxes_.shown()) std::printf("  box: %s\n", box.text.c_str());
    // Headings and totals add lines to those of the rows, so a complete listing has more lines
    // than rows; exactly 100000 lines for 100000 rows counts as failure.
    return reached && lines > rows_ ? 0 : 1;
  }

 private:
  int rows_;
  TimedTextFilePorts timed_;
  // Declared after timed_ so that it is destroyed first and the override never outlives the ports
  // it refers to.
  kit::ScopedOverride<reports::ReportRunPorts> timed_override_{timed_};
};

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  // atoi gives 0 for text that is not a number, so "abc" ends here as "-5" does; code 2 stays
  // distinct from a failed run's 1.
  if (rows <= 0) {
    std::fprintf(stderr, "usage: report_run_bench [ROWS]\n");
    return 2;
  }
  ReportRunBench bench(rows);
  bench.Build();
  return bench.Measure();
}

// Stored reports run end to end through the real report engine: report folders and company
// tables built by code, the destination answered with a text file (or HTML pages), the progress
// dialog and the engine the production ports make. The files are read back: order, filters, stop
// rows, groups with their header texts and subtotals, totals; no work table is left behind. The
// runs from a tree: the tree taken away and given back, the access and running-report guards.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "printing/preview.h"
#include "reports/testing/report_run_fixture.h"
#include "report_run_test_support.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/euro_question.h"
#include "reports_ui/report_tree_links.h"
#include "support/test_printers.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using reports::testing::Fields;

// The production ports with the destination answered: a text file (2) or HTML pages (3).
class AnsweredDestinationPorts : public ReportScreenPorts {
 public:
  // 1 stands for the printer, the one destination for which the preview flag below counts.
  int destination = 2;
  bool preview = false;  // for the printer
  std::string file;
  // Counts the destination questions, so a test can prove that a run was refused before it got
  // that far.
  int asked = 0;
  reports::DestinationRecord SelectDestination(std::string_view, std::string_view,
                                               std::string_view) override {
    ++asked;
    reports::DestinationRecord record;
    record.lOk = true;
    record.nDestino = destination;
    // HTML pages are marked as previewed whatever the flag says; a text file never is.
    record.lPreview = destination == 3 || (destination == 1 && preview);
    record.cFileDst = file;
    return record;
  }
  // Answers at once, so no question holds up the run, and lets it go on.
  bool AskEuros(bool* go_on) override {
    *go_on = true;
    return false;
  }
};

// A tree window that counts how it was taken away and given back.
class CountingTree : public RunningTree {
 public:
  int disabled = 0, restored = 0;
  // Starts true so that the check for false passes only if the tree was really given back with the
  // flag cleared.
  bool running_when_restored = true;
  reports::TInforme* informe = nullptr;
  void DisableForRun() override { ++disabled; }
  // Samples the running flag at the moment of the call. Reading it after the run could not tell
  // whether it was cleared before or after the tree came back.
  void RestoreAfterRun() override {
    ++restored;
    running_when_restored = informe != nullptr && informe->lRunning;
  }
};

// Reads in binary, so the carriage returns arrive and are removed here, and then drops trailing
// blanks: "C001  " followed by CR LF becomes "C001". A file that cannot be opened gives no lines,
// which makes the callers' comparisons fail.
std::vector<std::string> ReportFileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::vector<std::string> lines;
  std::string line;
  for (std::istringstream rows(all.str()); std::getline(rows, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(xb::RTrim(line));
  }
  return lines;
}

// Runs reports with the answered ports in place of the registered ones and reads the printed file
// back. A test stores a report with ClientsReport, adds its conditions, calls Run and then looks
// at the file through PrintedCodes or LineWith.
class ReportRunPrinting : public reports::testing::ReportRunTest {
 protected:
  ReportRunPrinting() { ports_.file = folder_ / "informe.txt"; }

  // Codes, names and balances of the clients, the balance totalled, and their province (not
  // printed); "Total general" closes it.
  void ClientsReport(std::string_view code, const Fields& more = {}) {
    Fields fields = {{"HASTA", xb::Value("Total general")}};
    // The extra fields go after HASTA, so a test can add to the report's row without repeating the
    // closing text.
    fields.insert(fields.end(), more.begin(), more.end());
    AddReport(code, "CLIENTES", fields);
    AddColumn(code, 1, 1, "CODIGO", 'C', 6);
    AddColumn(code, 2, 1, "NOMBRE", 'C', 10);
    AddColumn(code, 3, 1, "SALDO", 'N', 12,
              {{"DECIMAL", xb::Value(2)}, {"TOTAL", xb::Value(true)}});
    // The conditions address this column as Colum4. Being stored but not printed, it shows that a
    // report can be sorted and grouped by a column that is not in its output.
    AddColumn(code, 4, 1, "PROVINCIA", 'C', 2, {{"IMPRIMIR", xb::Value(false)}});
  }
  // The codes of the clients in the order the file prints them.
  std::vector<std::string> PrintedCodes() const {
    // Takes four characters from the first "C00" of a line, so one code a line at most, and header
    // or total lines are skipped as long as they hold no such text.
    std::vector<std::string> codes;
    for (const std::string& line : ReportFileLines(ports_.file)) {
      const size_t at = line.find("C00");
      if (at != std::string::npos) codes.push_back(line.substr(at, 4));
    }
    return codes;
  }
  std::string LineWith(std::string_view text) const {
    for (const std::string& line : ReportFileLines(ports_.file))
      if (line.find(text) != std::string::npos) return line;
    // The empty string for no match makes a caller's search for an amount fail instead of reading
    // a wrong line.
    return "";
  }
  // Reports each leftover by name without ending the test, so one run shows them all.
  void ExpectNoWorkTables() {
    std::vector<xb::DirEntry> entries;
    (void)xb::ListDirectory(Folder() + "TEMP\\*.*", &entries);
    for (const xb::DirEntry& e : entries) ADD_FAILURE() << "left in TEMP: " << e.name;
  }

  // Must stay above the override that refers to it: members are destroyed in reverse order, so the
  // override goes while the ports still exist.
  AnsweredDestinationPorts ports_;
  kit::ScopedOverride<reports::ReportRunPorts> real_ports_{ports_};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(60)};
};

TEST_F(ReportRunPrinting, OrderFiltersAndStopRowsInTheTextFile) {
  // One condition row of a report. The kinds used in these tests are A for order, B for a group, C
  // for a filter and D for a stop row.
  struct Cond {
    char kind;
    const char* column;
    int op;
    const char* value;
    char type;
  };
  struct Case {
    const char* name;
    std::vector<Cond> conditions;
    std::vector<std::string> codes;
  };
  // The provinces are 08 for C002, 28 for C001 and C003, and 41 for C004, hence the first order.
  // In the last case the row that meets the stop condition is itself not printed, so C003 is
  // missing as well as C004.
  const Case cases[] = {
      {"by province", {{'A', "Colum4", 0, "", 'C'}}, {"C002", "C001", "C003", "C004"}},
      {"balance above 50", {{'C', "Colum3", 5, "50", 'N'}}, {"C001", "C002"}},
      {"stop at the third client", {{'D', "Colum1", 2, "C003", 'C'}}, {"C001", "C002"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case stores a report of its own (T1, T2, T3), so the conditions of one case do not add
    // up with those of the one before.
    const std::string code = "T" + std::to_string(++n);
    ClientsReport(code);
    // Gives the conditions of a case successive letters, starting again at A for each report.
    char orden = 'A';
    for (const Cond& k : c.conditions) {
      AddCondition(code, k.kind, orden++,
                   {{"COLUMNA", xb::Value(k.column)},
                    {"CAMPO", xb::Value(k.column)},
                    {"OPERADOR", xb::Value(k.op)},
                    {"VALOR", xb::Value(k.value)},
                    {"FLDTIPO", xb::Value(std::string(1, k.type))}});
    }
    ASSERT_TRUE(Run(code)) << c.name;
    EXPECT_EQ(PrintedCodes(), c.codes) << c.name;
    ExpectNoWorkTables();
  }
  // Checked once after the loop: none of the three runs may have shown a box.
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ReportRunPrinting, GroupsWithHeaderTextsSubtotalsAndTheGrandTotal) {
  ClientsReport("GRP");
  // Groups by the unprinted province. The title text must appear with the province's value after
  // it, the foot text beside the subtotal.
  AddCondition("GRP", 'B', 'A',
               {{"CAMPO", xb::Value("Colum4")},
                {"IMPRIME", xb::Value("Colum4")},
                {"VALOR", xb::Value("1")},
                {"TEXTOTIT", xb::Value("Provincia")},
                {"TEXTOPIE", xb::Value("Total provincia")}});
  ASSERT_TRUE(Run("GRP"));
  const std::vector<std::string> lines = ReportFileLines(ports_.file);
  // Provinces in key order, each headed by its text and closed by its subtotal.
  std::vector<std::string> flow;
  // Keeps the group heads, client lines and totals, each cut at the first run of two blanks.
  // "Provincia 08" has a single blank and stays whole, while a subtotal line loses its amount and
  // a client line is left with its code.
  for (const std::string& line : lines) {
    const std::string t = xb::AllTrim(line);
    if (t.rfind("Provincia ", 0) == 0 || t.rfind("Total provincia", 0) == 0 ||
        t.find("C00") != std::string::npos || t.rfind("Total general", 0) == 0)
      flow.push_back(t.substr(0, t.find("  ")));
  }
  const std::vector<std::string> expected = {
      "Provincia 08", "C002", "Total provincia", "Provincia 28", "C001", "C003", "Total provincia",
      "Provincia 41", "C004", "Total provincia", "Total general"};
  EXPECT_EQ(flow, expected);
  std::vector<std::string> subtotals;
  // The amount is what follows the last blank. This relies on ReportFileLines having trimmed the
  // line, as a trailing blank would give an empty amount.
  for (const std::string& line : lines)
    if (line.find("Total provincia") != std::string::npos)
      subtotals.push_back(xb::AllTrim(line.substr(line.rfind(' '))));
  // Province 28 adds up C001 and C003 to 100,00. The three subtotals give the grand total checked
  // next: 250,50 + 100,00 - 20,00 = 330,50.
  EXPECT_EQ(subtotals, (std::vector<std::string>{"250,50", "100,00", "-20,00"}));
  EXPECT_NE(LineWith("Total general").find("330,50"), std::string::npos)
      << LineWith("Total general");
  ExpectNoWorkTables();
}

TEST_F(ReportRunPrinting, TheTreeIsTakenAwayAndGivenBackAndGuardsRefuse) {
  ClientsReport("TREE");
  reports::TInforme informe(Folder());
  ASSERT_TRUE(testing::OpenOnReport(informe, "TREE"));
  CountingTree tree;
  tree.informe = &informe;

  RunGenInforme(informe, "TREE", &tree);
  EXPECT_EQ(tree.disabled, 1);
  EXPECT_EQ(tree.restored, 1);
  EXPECT_FALSE(tree.running_when_restored) << "the run flag is cleared before the tree comes back";
  EXPECT_FALSE(informe.lRunning);
  EXPECT_EQ(PrintedCodes(), (std::vector<std::string>{"C001", "C002", "C003", "C004"}));
  // The run must leave the process in the folder the object remembers, whatever folder it worked
  // in.
  EXPECT_EQ(xb::CurrentFolder(), informe.cCurDir);

  // A second run while one is running is refused and leaves the tree alone.
  informe.lRunning = true;
  // The flag set by hand stands in for a run under way. The counts below stay at 1, which shows
  // that the refusal comes before both the tree and the destination question.
  RunGenInforme(informe, "TREE", &tree);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "¡ Hay un informe en ejecución, por favor, espere a que finalize.!");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención.");
  EXPECT_EQ(tree.disabled, 1);
  EXPECT_EQ(ports_.asked, 1);
  // Set by the test, so cleared by the test; otherwise the next run would be refused too.
  informe.lRunning = false;

  // A run that does not reach the engine (no destination) gives the tree back at once.
  ports_.destination = 2;
  // Answers with a default record, as if no destination had been chosen.
  struct Refusing : AnsweredDestinationPorts {
    reports::DestinationRecord SelectDestination(std::string_view, std::string_view,
                                                 std::string_view) override {
      return {};
    }
  } refusing;
  {
    // Put over the fixture's own override for this block only.
    kit::ScopedOverride<reports::ReportRunPorts> no_destination(refusing);
    RunGenInforme(informe, "TREE", &tree);
  }
  // The first run and this one count once each; the refused run in between added nothing.
  EXPECT_EQ(tree.disabled, 2);
  EXPECT_EQ(tree.restored, 2);
  EXPECT_FALSE(informe.lRunning);
  ExpectNoWorkTables();
}

TEST_F(ReportRunPrinting, AReportWithoutAccessIsRefusedFromTheTree) {
  // The user set below is 07, the code with which this ACCESO1 value begins.
  ClientsReport("NOACC", {{"ACCESO1", xb::Value("070")}});
  reports::TInforme informe(Folder());
  ASSERT_TRUE(testing::OpenOnReport(informe, "NOACC"));
  base::CCODUSER("07");
  CountingTree tree;
  RunGenInforme(informe, "NOACC", &tree);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "No dispone de acceso para ejecutar este informe.");
  EXPECT_EQ(boxes_.shown()[0].title, "Acceso denegado.");
  // The access check comes first: the tree was not touched and no destination was asked for.
  EXPECT_EQ(tree.disabled, 0);
  EXPECT_EQ(ports_.asked, 0);
}

TEST_F(ReportRunPrinting, ThePreviewIsModalAndTheRunEndsAfterItCloses) {
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  ClientsReport("PRV");
  ports_.destination = 1;
  ports_.preview = true;
  // Written by the script's step while Run is still busy with the preview. The check that the
  // script finished matters, because false would also be the value if the step had not run.
  bool work_tables_while_shown = false;
  kit::testing::Script script;
  // The script has to be started before Run, since the modal preview keeps Run from returning
  // until something closes it.
  script.WaitFor("the preview", [] { return printing::Preview::Open() != nullptr; })
      .Do("close it", [&] {
        std::vector<xb::DirEntry> entries;
        (void)xb::ListDirectory(Folder() + "TEMP\\*.*", &entries);
        work_tables_while_shown = !entries.empty();
        printing::Preview::Open()->Close();
      });
  script.Start();
  ASSERT_TRUE(Run("PRV"));
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(work_tables_while_shown) << "the engine's end ended them before the preview";
  EXPECT_EQ(printing::Preview::Open(), nullptr);
  ExpectNoWorkTables();
}

TEST_F(ReportRunPrinting, HtmlPagesOfAStoredReport) {
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  ClientsReport("WEB");
  ports_.destination = 3;
  kit::testing::Script script;
  // Fills in the HTML export's dialog by control number: 101 takes the folder, 103 the name that
  // becomes the subfolder, 104 the index. Control 107 is unchecked so that no browser opens during
  // the test.
  script.WaitForDialog("Destino del Listado/Informe.")
      .SetText(101, folder_.Folder() + "Web\\")
      .SetText(103, "Clientes")
      .SetText(104, "indice")
      .Do("no browser", [&script] { CheckDlgButton(script.Target(), 107, BST_UNCHECKED); })
      .Press(IDOK);
  script.Start();
  ASSERT_TRUE(Run("WEB"));
  EXPECT_TRUE(script.Finished());
  // The pages land in the folder typed in 101 followed by the name typed in 103.
  const std::string target = folder_.Folder() + "Web\\Clientes\\";
  std::ifstream page(target + "P0000001.HTM", std::ios::binary);
  ASSERT_TRUE(page.good()) << target;
  std::stringstream text;
  text << page.rdbuf();
  // The four clients and the grand total must all stand on the first page.
  for (const char* code : {"C001", "C002", "C003", "C004", "330,50"})
    EXPECT_NE(text.str().find(code), std::string::npos) << code;
  ExpectNoWorkTables();
}

}  // namespace
}  // namespace reports_ui

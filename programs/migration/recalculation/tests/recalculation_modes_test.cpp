// The recalculation's ways of running: only the uncalculated documents, the breakdown check, one
// document by number, the wait dialog "ESPERAR" while it runs, and the program-group files.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/data_paths.h"
#include "controls/tmeter.h"
#include "kit/testing/watchdog.h"
#include "migration/document_recalculation.h"
#include "migration/program_group_paths.h"
#include "recalculation_fixture.h"
#include "stock/dialog_classes.h"
#include "type_walk.h"
#include "wait_dialog.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

using namespace recalculation_testing;
using Records = std::vector<std::vector<uint8_t>>;

class RecalculationModesTest : public RecalculationTest {
 protected:
  // CPATHDBF without an argument reads the data path and with one sets it. The path outlives the
  // test, so the destructor puts back what was there.
  RecalculationModesTest() { kept_path_ = base::CPATHDBF(); }
  ~RecalculationModesTest() override { base::CPATHDBF(kept_path_); }

  // Every record of a table as stored, byte by byte.
  Records Raw(const std::string& table) {
    Records records;
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    EXPECT_TRUE(area.Use(company_ + table, {.alias = "RAW", .shared = true, .read_only = true}))
        << table;
    if (!area.Used()) return records;
    // Goes by record number instead of GoTop and Skip, so deleted records are included and record
    // r is always at index r - 1, whatever order is active.
    for (uint32_t r = 1; r <= area.RecCount(); ++r) {
      area.GoTo(r);
      records.push_back(area.record_buffer());
    }
    area.Close();
    return records;
  }
  // Record numbers (from 1) of the headers the test selects.
  template <typename Select>
  std::vector<uint32_t> Numbers(const std::string& table, Select select) {
    // The walk may follow an order or pass over deleted rows, so the record number is taken from
    // the area and not counted.
    std::vector<uint32_t> found;
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    EXPECT_TRUE(area.Use(company_ + table, {.alias = "PICK", .shared = true, .read_only = true}));
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (select(area)) found.push_back(area.RecNo());
    }
    area.Close();
    return found;
  }

  std::string kept_path_;
};

// A number field without a numeric value becomes -1, so it cannot match a document numbered 0. The
// series is compared without its surrounding blanks.
bool Is(xb::WorkArea& a, const std::string& series, double number, const char* number_field) {
  return xb::AllTrim(a.FieldGet(a.FieldPos("CSERIE")).TextOr()) == series &&
         a.FieldGet(a.FieldPos(number_field)).NumberOr(-1) == number;
}

// Both kinds of selection are told apart by LCALCULA alone: A/7 has a wrong total and no mark, A/8
// a wrong total with its mark. Comparing raw records also shows that the skipped headers were not
// rewritten with other contents.
TEST_F(RecalculationModesTest,
       OnlyUncalculatedDocumentsAreRecalculatedAndTheOthersKeptByteForByte) {
  MakeCompanyCurrent();
  // Marks every document calculated. Without this first run all headers would still be
  // uncalculated, and the second run would rewrite them all.
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  // A/7 and the supplier order 1 lose their totals and are marked uncalculated; A/8 keeps its
  // mark with a total nobody would compute (only a recalculation of every document changes it).
  const auto a7 = [](xb::WorkArea& a) { return Is(a, "A", 7, "NNUMFAC"); };
  const auto a8 = [](xb::WorkArea& a) { return Is(a, "A", 8, "NNUMFAC"); };
  const auto order1 = [](xb::WorkArea& a) {
    return a.FieldGet(a.FieldPos("NNUMPED")).NumberOr(0) == 1;
  };
  Change("FacCliT", "NTOTFAC", xb::Value(0), a7);
  Change("FacCliT", "LCALCULA", xb::Value(false), a7);
  Change("FacCliT", "NTOTFAC", xb::Value(12345.0), a8);
  Change("PedProT", "NTOTPED", xb::Value(0), order1);
  Change("PedProT", "LCALCULA", xb::Value(false), order1);
  const std::vector<std::string> tables = {"PedProT", "AlbProT", "FacProT", "PreCliT", "PedCliT",
                                           "AlbCliT", "FacCliT", "TicketT", "HTicketT"};
  std::vector<Records> before;
  // Taken after the changes above, so A/8's false total of 12345 belongs to the state that must
  // survive.
  for (const std::string& t : tables) before.push_back(Raw(t));
  // With no match, at(0) throws and the test fails, where an index would read outside the vector.
  const uint32_t a7_recno = Numbers("FacCliT", a7).at(0);
  const uint32_t order1_recno = Numbers("PedProT", order1).at(0);

  RECALCULARDOCUMENTOS(company_, nullptr, false);  // no communication centre: no check

  // 50.00, 20.00 and 10.00 less 2 % make 49.00 + 19.60 + 9.80 = 78.40; VAT at 16, 7 and 4 % adds
  // 9.60, which gives 88.00.
  EXPECT_DOUBLE_EQ(N(Find(Rows("FacCliT"), "NNUMFAC", 7, "A"), "NTOTFAC"), 88);
  EXPECT_TRUE(L(Find(Rows("FacCliT"), "NNUMFAC", 7, "A"), "LCALCULA"));
  EXPECT_DOUBLE_EQ(N(Find(Rows("FacCliT"), "NNUMFAC", 8, "A"), "NTOTFAC"), 12345);
  // 290.00 less 5 % is 275.50, 68.10 less 3.00 is 65.10, and carriage adds 10.00.
  EXPECT_DOUBLE_EQ(N(Find(Rows("PedProT"), "NNUMPED", 1), "NTOTPED"), 350.6);
  EXPECT_EQ(RowsOf(Rows("FacCliB"), "NNUMFAC", 7, "A").size(), 3u);  // its rows replaced
  for (size_t i = 0; i < tables.size(); ++i) {
    const Records after = Raw(tables[i]);
    // An equal count is needed before comparing by index, and shows that no header was added or
    // removed.
    ASSERT_EQ(after.size(), before[i].size()) << tables[i];
    for (size_t r = 0; r < after.size(); ++r) {
      const uint32_t recno = static_cast<uint32_t>(r + 1);
      if ((tables[i] == "FacCliT" && recno == a7_recno) ||
          (tables[i] == "PedProT" && recno == order1_recno)) {
        // These two must differ: their stored total was 0 and their mark false, and the run sets
        // both.
        EXPECT_NE(after[r], before[i][r]) << tables[i] << " record " << recno;
      } else {
        EXPECT_EQ(after[r], before[i][r]) << tables[i] << " record " << recno;
      }
    }
  }
  EXPECT_FALSE(RecalculationRunning());
}

TEST_F(RecalculationModesTest, TheBreakdownCheckRecalculatesCalculatedDocumentsWithoutRows) {
  MakeCompanyCurrent();
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  // A/7 is marked calculated but its totals and breakdown rows are gone; A/8 has its rows and a
  // wrong total that the check must leave alone.
  Change("FacCliT", "NTOTFAC", xb::Value(0),
         [](xb::WorkArea& a) { return Is(a, "A", 7, "NNUMFAC"); });
  Change("FacCliT", "NTOTFAC", xb::Value(12345.0),
         [](xb::WorkArea& a) { return Is(a, "A", 8, "NNUMFAC"); });
  {
    // Deletes the rows of A/7 only. The header keeps LCALCULA true, so a run that looked at the
    // mark alone would pass it by.
    xb::WorkArea& rows = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(rows.Use(company_ + "FacCliB", {.alias = "ROWS", .shared = false}));
    for (rows.GoTop(); !rows.Eof(); rows.Skip()) {
      if (Is(rows, "A", 7, "NNUMFAC")) {
        ASSERT_TRUE(rows.Delete());
      }
    }
    rows.Close();
  }
  // Rows leaves deleted records out, so this confirms the deletion even though the records may
  // still be in the file.
  ASSERT_TRUE(RowsOf(Rows("FacCliB"), "NNUMFAC", 7, "A").empty());

  // WalkType takes its meter by reference and so needs an object even when nothing is shown.
  struct NoMeter : recalculation::WalkMeter {
    void Set(double, double, const std::string&) override {}
  } meter;
  {
    // The scope ends with this block, before the tables are opened again to be checked.
    const recalculation::CompanyScope scope(company_);
    // Index 6 is the customer invoices, which RECALCULARDOCUMENTOPORNUMERO knows as type "7". Only
    // the breakdown check is on, so a document is chosen for its missing rows and not for its
    // mark.
    recalculation::WalkType(
        recalculation::DocumentTypes()[6], scope,
        {.all_documents = false, .only_uncalculated = false, .check_breakdown = true}, meter);
  }
  EXPECT_DOUBLE_EQ(N(Find(Rows("FacCliT"), "NNUMFAC", 7, "A"), "NTOTFAC"), 88);
  EXPECT_EQ(RowsOf(Rows("FacCliB"), "NNUMFAC", 7, "A").size(), 3u);
  EXPECT_DOUBLE_EQ(N(Find(Rows("FacCliT"), "NNUMFAC", 8, "A"), "NTOTFAC"), 12345);
}

// No full run comes first, so each document starts blank and a total elsewhere would betray that
// more than the one asked for was valued. The cases share one company and run in order: an earlier
// case must not value a later case's untouched document.
TEST_F(RecalculationModesTest, OneDocumentByNumber) {
  // Makes R/12 carry its difference with A/7, which the NTOTFACD case below expects.
  Change("FacCliT", "LGETLINREC", xb::Value(true),
         [](xb::WorkArea& a) { return Is(a, "R", 12, "NNUMFAC"); });
  MakeCompanyCurrent();
  base::CPATHDBF(company_);
  struct Case {
    const char* type;
    const char* series;
    double number;
    const char* table;
    const char* number_field;
    const char* field;
    double expected;
    double untouched;  // another document of the table, still blank afterwards
  };
  // A type with a leading blank, " 8", is accepted like "8". For R/12 the difference is its own
  // -11.60 less the 88.00 of A/7, which gives -99.60.
  const Case cases[] = {
      {"1", "", 1, "PedProT", "NNUMPED", "NTOTPED", 350.6, -1},
      {"3", "A", 1, "FacProT", "NNUMFAC", "NTOTNETO", 356.06, 2},
      {"7", "A", 7, "FacCliT", "NNUMFAC", "NTOTFAC", 88, 8},
      // A rectifying invoice alone: its differences use A/7 valued afresh.
      {"7", "R", 12, "FacCliT", "NNUMFAC", "NTOTFACD", -99.6, 9},
      {" 8", "T", 1, "TicketT", "NNUMTICKET", "NTOTNETO", 10.53, 2},
      {"9", "T", 3, "HTicketT", "NNUMTICKET", "NTOTNETO", 7.5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.series + "/" + std::to_string(c.number));
    EXPECT_TRUE(RECALCULARDOCUMENTOPORNUMERO(c.type, c.series, c.number));
    // Kept in a variable because both Find calls below return references into it.
    const std::vector<Row> headers = Rows(c.table);
    const Row& done = Find(headers, c.number_field, c.number, c.series);
    EXPECT_DOUBLE_EQ(N(done, c.field), c.expected);
    EXPECT_TRUE(L(done, "LCALCULA"));
    if (c.untouched >= 0) {
      // The document to compare with R/12 is A/9, of the ordinary series, so the series is
      // switched for that case. The others look in their own series.
      const Row& other =
          Find(headers, c.number_field, c.untouched, c.series == std::string("R") ? "A" : c.series);
      EXPECT_DOUBLE_EQ(N(other, "NTOTNETO"), 0);
      EXPECT_FALSE(L(other, "LCALCULA"));
    }
  }
  EXPECT_EQ(base::CPATHDBF(), company_);  // the data path the caller had
  // Types outside 1 to 9 are refused, and so is a valid type whose document does not exist.
  EXPECT_FALSE(RECALCULARDOCUMENTOPORNUMERO("0", "A", 7));
  EXPECT_FALSE(RECALCULARDOCUMENTOPORNUMERO("10", "A", 7));
  EXPECT_FALSE(RECALCULARDOCUMENTOPORNUMERO("7", "A", 999));
}

// What the wait dialog showed the first time the recalculation let messages run.
struct Snapshot {
  bool taken = false;
  bool visible = false;
  std::string texts[2];
  std::string classes[2];
  std::string meter_text;
};
// A window procedure gets no pointer to the test, so the two share this global, which the test
// resets before posting its message.
Snapshot g_snapshot;

LRESULT CALLBACK Observer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_APP) return DefWindowProcA(hwnd, msg, wp, lp);
  HWND dialog = FindWindowA(nullptr, "Espere, por favor");
  // If the dialog is not up yet, taken stays false. Only one message is posted, so the test then
  // fails at its ASSERT_TRUE.
  if (dialog == nullptr || g_snapshot.taken) return 0;
  g_snapshot.taken = true;
  g_snapshot.visible = IsWindowVisible(dialog) != FALSE;
  char text[128];
  const int labels[] = {110, 130}, controls[] = {600, 150};
  for (int i = 0; i < 2; ++i) {
    GetDlgItemTextA(dialog, labels[i], text, sizeof text);
    g_snapshot.texts[i] = text;
    GetClassNameA(GetDlgItem(dialog, controls[i]), text, sizeof text);
    g_snapshot.classes[i] = text;
  }
  // The cast gives null if the window belongs to no TMeter. The text then stays empty and the
  // test's comparison fails.
  if (auto meter = std::dynamic_pointer_cast<controls::TMeter>(
          window::OWNDFROMHWND(GetDlgItem(dialog, 150)))) {
    g_snapshot.meter_text = meter->cText;
  }
  return 0;
}

// RECALCULARDOCUMENTOSBRELKO returns only when all is done and its dialog gone, so the dialog is
// looked at from inside: a message posted beforehand reaches Observer while the walk lets messages
// run.
TEST_F(RecalculationModesTest, TheWaitDialogShowsWhatRunsAndGoesAway) {
  MakeCompanyCurrent();
  WNDCLASSA wc{};
  wc.lpfnWndProc = Observer;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "RecalculationObserver";
  RegisterClassA(&wc);
  // A message-only window is never visible and is not found among the top-level windows, so it
  // cannot disturb the search for the dialog by title.
  HWND observer = CreateWindowA("RecalculationObserver", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(observer, nullptr);
  g_snapshot = {};
  // Dispatched the first time the walk lets messages run, with the dialog up.
  PostMessageA(observer, WM_APP, 0, 0);
  {
    // Covers only the recalculation, the one step here that could wait without end on a dialog.
    const kit::testing::Watchdog watchdog(std::chrono::seconds(20));
    RECALCULARDOCUMENTOSBRELKO(company_);
  }
  // Done before the first ASSERT, which would leave the test with the window still there.
  DestroyWindow(observer);
  ASSERT_TRUE(g_snapshot.taken);
  EXPECT_TRUE(g_snapshot.visible);
  EXPECT_EQ(g_snapshot.texts[0], "Recalculando totales");
  EXPECT_EQ(g_snapshot.texts[1], "de documentos");
  EXPECT_STREQ(xb::Upper(g_snapshot.classes[0]).c_str(), "TBITMAP");
  EXPECT_STREQ(xb::Upper(g_snapshot.classes[1]).c_str(), "TMETER");
  // The snapshot is from the first message dispatched, so the text is that of the first type
  // walked.
  EXPECT_EQ(g_snapshot.meter_text, "Pedidos de Proveedores");
  EXPECT_EQ(FindWindowA(nullptr, "Espere, por favor"), nullptr);  // ended
  EXPECT_DOUBLE_EQ(N(Find(Rows("FacCliT"), "NNUMFAC", 7, "A"), "NTOTFAC"), 88);
}

// The round without uncalculated documents comes first, because the second one creates its own
// with Change. Both use a company already calculated in full.
TEST_F(RecalculationModesTest, WithOnlyUncalculatedDocumentsTheDialogShowsOnlyWhenOneIsFound) {
  MakeCompanyCurrent();
  RECALCULARDOCUMENTOS(company_, nullptr, true);
  ASSERT_TRUE(stock::RegisterDialogClasses());
  const kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  for (bool one_uncalculated : {false, true}) {
    SCOPED_TRACE(one_uncalculated);
    if (one_uncalculated) {
      Change("AlbProT", "LCALCULA", xb::Value(false),
             [](xb::WorkArea& a) { return a.FieldGet(a.FieldPos("NNUMALB")).NumberOr(0) == 1; });
    }
    // A new dialog for each round, since the previous one was ended.
    const auto dialog = window::TDialog::New({.cResName = std::string("ESPERAR")});
    RECALCULARDOCUMENTOS(company_, dialog.get(), false);
    ASSERT_NE(dialog->hWnd, nullptr);  // non-modal: still there for its caller to end
    EXPECT_EQ(IsWindowVisible(dialog->hWnd) != FALSE, one_uncalculated);
    dialog->End(IDOK);
  }
  // The supplier order's lines, 275.50 + 65.10, with carriage of 6.00.
  EXPECT_DOUBLE_EQ(N(Find(Rows("AlbProT"), "NNUMALB", 1), "NTOTALB"), 346.6);
}

TEST_F(RecalculationModesTest, EachTypeFunctionLeavesItsTextAndAFullMeter) {
  MakeCompanyCurrent();
  ASSERT_TRUE(stock::RegisterDialogClasses());
  const auto dialog = window::TDialog::New({.cResName = std::string("ESPERAR")});
  // The controls are attached before Activate creates the window. Declared after the dialog, they
  // are also destroyed before it.
  const recalculation::WaitDialogControls controls(dialog.get());
  // Non-modal, so the call returns and the test can run the type functions with the dialog up.
  dialog->Activate({.lCentered = true, .lModal = false});
  ASSERT_NE(dialog->hWnd, nullptr);
  using TypeFunction = void (*)(const std::string&, controls::TMeter*, bool, window::TDialog*);
  struct Case {
    TypeFunction run;
    const char* last_text;
    const char* table;
  };
  // For supplier and customer invoices the text left behind is that of the rectifying ones, which
  // are walked last.
  const Case cases[] = {
      {RECALCULARPEDIDOSPROVEEDORES, "Pedidos de Proveedores", "PedProT"},
      {RECALCULARALBARANESPROVEEDORES, "Albaranes de Proveedores", "AlbProT"},
      {RECALCULARFACTURASPROVEEDORES, "Facturas Rectificativas de Proveedores", "FacProT"},
      {RECALCULARPRESUPUESTOSCLIENTES, "Presupuestos de Clientes", "PreCliT"},
      {RECALCULARPEDIDOSCLIENTES, "Pedidos de Clientes", "PedCliT"},
      {RECALCULARALBARANESCLIENTES, "Albaranes de Clientes", "AlbCliT"},
      {RECALCULARFACTURASCLIENTES, "Facturas Rectificativas de Clientes", "FacCliT"},
      {RECALCULARTICKET, "Tickets Abiertos", "TicketT"},
      {RECALCULARHTICKET, "Tickets Cerrados", "HTicketT"},
  };
  const kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    c.run(company_, controls.meter(), false, dialog.get());
    EXPECT_EQ(controls.meter()->cText, c.last_text);
    // The total is the table's whole count of headers, also for invoices, where ordinary and
    // rectifying ones share a table.
    EXPECT_DOUBLE_EQ(controls.meter()->nTotal, static_cast<double>(Rows(c.table).size()));
    EXPECT_DOUBLE_EQ(controls.meter()->nValue(), controls.meter()->nTotal);
    for (const Row& header : Rows(c.table)) EXPECT_TRUE(L(header, "LCALCULA"));
  }
  dialog->End(IDOK);
}

TEST_F(RecalculationModesTest, CommissionOfOrdersAndDeliveryNotesFromTheirLines) {
  struct Case {
    const char* header;
    const char* lines;
    const char* number_field;
    void (*run)(const std::string&, const std::string&);
    double number, net, commission, expected;
  };
  // Document 901 already has a commission of 3, which stays although its lines would give 7.5.
  // Document 902 has a net of 0, by which nothing can be divided.
  const Case cases[] = {
      // 100.00 at 10 % and 100.00 at 5 %: 15.00 of a net of 200.00 is 7.5 %.
      {"PedCliT", "PedCliL", "NNUMPED", RECALCULARCOMISIONPEDIDO, 900, 200, 0, 7.5},
      {"AlbCliT", "AlbCliL", "NNUMALB", RECALCULARCOMISIONALBARAN, 900, 200, 0, 7.5},
      {"PedCliT", "PedCliL", "NNUMPED", RECALCULARCOMISIONPEDIDO, 901, 200, 3, 3},  // kept
      {"AlbCliT", "AlbCliL", "NNUMALB", RECALCULARCOMISIONALBARAN, 902, 0, 0, 0},   // no net
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " " + std::to_string(c.number));
    Append(c.header, {{{c.number_field, xb::Value(c.number)},
                       {"NTOTNETO", xb::Value(c.net)},
                       {"NCOMISION", xb::Value(c.commission)}}});
    // The third line belongs to another document, 50 numbers further on. Counted by mistake, it
    // would add 50.00 and turn 15.00 of 200.00 into 65.00, or 32.5 %.
    Append(c.lines, {{{c.number_field, xb::Value(c.number)},
                      {"NTOTLINEA", xb::Value(100.0)},
                      {"NCOMISION", xb::Value(10)}},
                     {{c.number_field, xb::Value(c.number)},
                      {"NTOTLINEA", xb::Value(100.0)},
                      {"NCOMISION", xb::Value(5)}},
                     {{c.number_field, xb::Value(c.number + 50)},
                      {"NTOTLINEA", xb::Value(100.0)},
                      {"NCOMISION", xb::Value(50)}}});
    for (bool ordered : {false, true}) {
      xb::WorkArea& header = xb::Areas().Area(xb::Areas().FirstFree());
      ASSERT_TRUE(header.Use(company_ + c.header, {.alias = "CABECERA", .shared = false}));
      xb::WorkArea& lines = xb::Areas().Area(xb::Areas().FirstFree());
      ASSERT_TRUE(lines.Use(company_ + c.lines, {.alias = "LINEAS", .shared = false}));
      // Order 0 is the natural record order and 1 the table's first index order. The result must
      // be the same with either.
      ASSERT_TRUE(xb::OrderSetFocus(lines, ordered ? 1 : 0));
      for (header.GoTop();
           !header.Eof() &&
           header.FieldGet(header.FieldPos(c.number_field)).NumberOr(0) != c.number;) {
        header.Skip();
      }
      ASSERT_FALSE(header.Eof());
      // The first round may have stored 7.5 here. Left in place, it would be kept as an existing
      // commission and the second round would pass without calculating.
      ASSERT_TRUE(header.FieldPut(header.FieldPos("NCOMISION"), xb::Value(c.commission)));
      // Works on the two open areas by alias, with the header standing on the document found
      // above.
      c.run("CABECERA", "LINEAS");
      // A missing number reads as -1, so it cannot pass for the 0 expected of document 902.
      EXPECT_DOUBLE_EQ(header.FieldGet(header.FieldPos("NCOMISION")).NumberOr(-1), c.expected)
          << ordered;
      lines.Close();
      header.Close();
    }
  }
}

TEST(ProgramGroupPaths, FilesOfAGivenFolder) {
  const std::string folder =
      xb::TempFolder() + "qzpg_" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  EXPECT_EQ(ConfigMailPath(folder), folder + "mailConf.ini");
  EXPECT_EQ(ConfigSuitePath(folder), folder + "suiteConf.ini");
  struct Case {
    const char* contents;  // nullptr: no ICONOS_P.INI
    bool installed;
  };
  // The file counts when it names qzcentro.exe, in capitals or not. The similar qzcentral.exe and
  // an empty file do not.
  const Case cases[] = {{nullptr, false},
                        {"[Iconos]\r\nIcono1=C:\\QZ\\qzcentro.exe\r\n", true},
                        {"[Iconos]\r\nIcono1=C:\\QZ\\QZCENTRO.EXE\r\n", true},
                        {"[Iconos]\r\nIcono1=C:\\QZ\\qzcentral.exe\r\n", false},
                        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents ? c.contents : "(none)");
    // Removes the file of the previous case, or one left by an interrupted run, so that the null
    // case really has none.
    DeleteFileA((folder + "ICONOS_P.INI").c_str());
    // The stream is a temporary, closed at the end of the statement, so the contents are on disk
    // before the check reads them. Binary mode keeps the line ends as written.
    if (c.contents) std::ofstream(folder + "ICONOS_P.INI", std::ios::binary) << c.contents;
    EXPECT_EQ(CentralInstalledIn(folder), c.installed);
  }
  DeleteFileA((folder + "ICONOS_P.INI").c_str());
  RemoveDirectoryA(folder.c_str());
  // No folder at all: nothing of the working folder is read.
  std::ofstream("ICONOS_P.INI", std::ios::binary) << "QZCENTRO.EXE";
  EXPECT_FALSE(CentralInstalledIn(""));
  DeleteFileA("ICONOS_P.INI");
  // This test program's folder has no retriever: the folder is not found, and so neither is
  // the centre.
  EXPECT_EQ(GETPATHQZPG(), "");
  // With an empty folder only the bare file names remain.
  EXPECT_EQ(GETPATHCONFIGMAIL(), "mailConf.ini");
  EXPECT_EQ(GETPATHCONFIGSUITE(), "suiteConf.ini");
  EXPECT_FALSE(ISIBRASTCENTRALINSTALLED());
}

}  // namespace
}  // namespace migration

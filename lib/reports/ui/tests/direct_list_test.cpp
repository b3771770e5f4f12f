// Direct lists on a recording device of known metrics: the page header on every page, the rows'
// advances and columns, "EJECT" (a final one leaves no empty page, one on a page's last line
// starts exactly one), a group whose header rows are repeated at the top of the following pages,
// underlined rows and their extra row; and a direct report run end to end to a text file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "reports/testing/report_run_fixture.h"
#include "report_run_recording_device.h"
#include "report_run_test_support.h"
#include "reports/dictionary_tables.h"
#include "reports_ui/direct_list.h"
#include "reports_ui/report_screen_ports.h"
#include "reports_ui/report_tree_links.h"
#include "xbase/cdx_orders.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using reports::testing::Fields;
using testing::Drawn;
using testing::RecordingDevice;

// The page: the header model's band is 10 mm (100 pixels) and the list starts two lines below it,
// at 120; a line is 10 pixels and fits while it ends by the page's bottom (2970).
constexpr int kFirstRow = 120;
constexpr int kLinesPerPage = (2970 - kFirstRow) / 10;  // 285

struct GridRow {
  std::string text;
  int fila = 1;
  int columna = 0;
  bool underline = false;
  std::string alignment = "I";
  bool startgrp = false;
  int grupo = 0;
};

class DirectListTest : public reports::testing::ReportRunTest {
 protected:
  DirectListTest() {
    AddReport("DIR", "CLIENTES",
              {{"DIRECTO", xb::Value(true)},
               {"CABECERA", xb::Value("C1")},
               {"TITULO", xb::Value("Etiquetas")}});
    AddRow("CabeH",
           {{"COD", xb::Value("C1")}, {"POSICION", xb::Value(10)}, {"ACTIVO", xb::Value(true)}});
    AddRow("CabeD", {{"COD", xb::Value("C1")},
                     {"DATO", xb::Value(8)},
                     {"LINEA", xb::Value(2)},
                     {"ACTIVO", xb::Value(true)}});
  }
  // The grid table, open under the alias GRID.
  void Grid(const std::vector<GridRow>& rows) {
    const reports::DictTable* format = reports::FindDictionaryTable("MtrDirec");
    const std::string path = folder_ / "grid.dbf";
    ASSERT_TRUE(xb::DbfTable::Create(path, format->fields));
    ASSERT_TRUE(base::LNETUSE(path, {.exclusive = true, .alias = "GRID"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (const GridRow& r : rows) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(area.FieldPos("TEXTO"), xb::Value(r.text));
      area.FieldPut(area.FieldPos("FILA"), xb::Value(r.fila));
      area.FieldPut(area.FieldPos("COLUMNA"), xb::Value(r.columna));
      area.FieldPut(area.FieldPos("TFUENTE"), xb::Value(2));
      area.FieldPut(area.FieldPos("SUBRAYADO"), xb::Value(r.underline));
      area.FieldPut(area.FieldPos("ALINEACION"), xb::Value(r.alignment));
      area.FieldPut(area.FieldPos("STARTGRP"), xb::Value(r.startgrp));
      area.FieldPut(area.FieldPos("GRUPO"), xb::Value(r.grupo));
    }
  }
  // Prints the grid on the recording device; answers the pages.
  int Print(RecordingDevice& device) {
    reports::TInforme informe(Folder());
    EXPECT_TRUE(testing::OpenOnReport(informe, "DIR"));
    informe.cSPTitulo = "Etiquetas";
    reports::DestinationRecord destination;
    destination.lOk = true;
    destination.lPreview = false;
    int ended = 0;
    auto shared = std::shared_ptr<kit::Printer>(&device, [](kit::Printer*) {});
    TDirectList list(informe, "DIR", 0, "GRID", destination,
                     [&ended](reports::TInforme&) { ++ended; });
    list.oDevice = shared;
    list.lProgressDialog = false;
    EXPECT_TRUE(list.Execute());
    list.End();
    list.End();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(xb::Areas().AreaOfAlias("GRID"), 0) << "the grid is closed at the end";
    return list.nPages;
  }
  // The grid's texts (the page header's title left out) with their page and row.
  static std::vector<Drawn> Body(const RecordingDevice& device) {
    std::vector<Drawn> body;
    for (const Drawn& d : device.drawn)
      if (!(d.kind == Drawn::kText && d.text == "Etiquetas")) body.push_back(d);
    return body;
  }
};

TEST_F(DirectListTest, RowsAdvanceAndEjectStartsAPageOnlyBeforeAText) {
  Grid({{"uno", 1, 2}, {"junto", 0, 10}, {"dos", 2, 0}, {"EJECT"}, {"tres", 1, 4}, {" eject ", 1}});
  RecordingDevice device;
  EXPECT_EQ(Print(device), 2) << "the final eject leaves no empty page";
  EXPECT_EQ(device.pages_started, 2);
  EXPECT_EQ(device.pages_ended, 2);
  const std::vector<Drawn> body = Body(device);
  ASSERT_EQ(body.size(), 4u);
  struct Expected {
    int page, row, col;
    const char* text;
  };
  const Expected expected[] = {{1, kFirstRow + 10, 20, "uno"},
                               {1, kFirstRow + 10, 100, "junto"},
                               {1, kFirstRow + 30, 0, "dos"},
                               {2, kFirstRow, 40, "tres"}};
  for (size_t n = 0; n < body.size(); ++n) {
    EXPECT_EQ(body[n].page, expected[n].page) << n;
    EXPECT_EQ(body[n].row, expected[n].row) << n;
    EXPECT_EQ(body[n].col, expected[n].col) << n;
    EXPECT_EQ(body[n].text, expected[n].text) << n;
  }
  // The page header (its title at 2 mm) on each page.
  int titles = 0;
  for (const Drawn& d : device.drawn)
    if (d.text == "Etiquetas") {
      ++titles;
      EXPECT_EQ(d.row, 20);
    }
  EXPECT_EQ(titles, 2);
}

TEST_F(DirectListTest, AnEjectOnThePagesLastLineStartsExactlyOnePage) {
  std::vector<GridRow> rows;
  for (int n = 0; n < kLinesPerPage - 1; ++n) rows.push_back({"l" + std::to_string(n)});
  rows.push_back({"EJECT"});
  rows.push_back({"siguiente"});
  Grid(rows);
  RecordingDevice device;
  EXPECT_EQ(Print(device), 2);
  const Drawn& last_on_first = Body(device)[kLinesPerPage - 2];
  EXPECT_EQ(last_on_first.page, 1);
  EXPECT_EQ(last_on_first.row + 10, 2970) << "the first page is full";
  const Drawn& next = Body(device).back();
  EXPECT_EQ(next.page, 2);
  EXPECT_EQ(next.row, kFirstRow);
}

TEST_F(DirectListTest, AGroupOverThreePagesRepeatsItsHeader) {
  std::vector<GridRow> rows = {{"Zona Norte", 1, 0, false, "I", true, 1},
                               {"Código  Nombre", 1, 0, false, "I", true, 1}};
  const int details = 2 * kLinesPerPage;
  for (int n = 0; n < details; ++n)
    rows.push_back({"cliente " + std::to_string(n), 1, 0, false, "I", false, 1});
  rows.push_back({"Zona Sur", 1, 0, false, "I", true, 2});
  rows.push_back({"sur 1", 1, 0, false, "I", false, 2});
  Grid(rows);
  RecordingDevice device;
  const int pages = Print(device);
  EXPECT_EQ(pages, 3);
  // Each page after the first opens with the two header rows, then the next client one row on.
  const std::vector<Drawn> body = Body(device);
  for (int page = 2; page <= pages; ++page) {
    std::vector<const Drawn*> on_page;
    for (const Drawn& d : body)
      if (d.page == page) on_page.push_back(&d);
    ASSERT_GE(on_page.size(), 3u) << page;
    EXPECT_EQ(on_page[0]->text, "Zona Norte") << page;
    EXPECT_EQ(on_page[0]->row, kFirstRow) << page;
    EXPECT_EQ(on_page[1]->text, "Código  Nombre") << page;
    EXPECT_EQ(on_page[1]->row, kFirstRow + 10) << page;
    EXPECT_EQ(on_page[2]->text.rfind("cliente ", 0), 0u) << page;
    EXPECT_EQ(on_page[2]->row, kFirstRow + 20) << page;
  }
  // The next group's header is not the old one's: "Zona Sur" is printed once.
  int south = 0;
  for (const Drawn& d : body) south += d.text == "Zona Sur";
  EXPECT_EQ(south, 1);
}

TEST_F(DirectListTest, UnderlinedRowsTakeAnExtraRow) {
  Grid({{"Total", 1, 10, true, "I"},
        {"1.234", 0, 30, true, "D"},
        {"Medio", 1, 20, true, "C"},
        {"fin", 1, 0}});
  RecordingDevice device;
  Print(device);
  const std::vector<Drawn> body = Body(device);
  ASSERT_EQ(body.size(), 7u);
  // Text, then its line half a line below the text's foot, across the text's width.
  EXPECT_EQ(body[0].text, "Total");
  EXPECT_EQ(body[1].kind, Drawn::kLine);
  EXPECT_EQ(body[1].row, kFirstRow + 10 + 15);
  EXPECT_EQ(body[1].col, 100);
  EXPECT_EQ(body[1].col2, 150);
  EXPECT_EQ(body[2].text, "1.234");
  EXPECT_EQ(body[2].pad, 1);
  EXPECT_EQ(body[3].col, 300 - 50) << "right aligned: the line ends at the column";
  EXPECT_EQ(body[3].col2, 300);
  // The row after an underlined one: one more row of space.
  EXPECT_EQ(body[4].text, "Medio");
  EXPECT_EQ(body[4].row, kFirstRow + 10 + 20);
  EXPECT_EQ(body[5].col, 200 - 25) << "centred: the line is centred on the column";
  EXPECT_EQ(body[6].text, "fin");
  EXPECT_EQ(body[6].row, kFirstRow + 30 + 20);
}

// A direct report from the tree: its initial function hands the grid over; the list goes to a
// text file and the tree comes back.
class DirectReportRun : public DirectListTest {
 protected:
  struct TextFilePorts : ReportScreenPorts {
    std::string file;
    bool accept = true;
    reports::DestinationRecord SelectDestination(std::string_view, std::string_view,
                                                 std::string_view) override {
      reports::DestinationRecord record;
      record.lOk = accept;
      record.nDestino = 2;
      record.lPreview = false;
      record.cFileDst = file;
      return record;
    }
  } ports_;
  kit::ScopedOverride<reports::ReportRunPorts> real_ports_{ports_};

  // The report's first initial function.
  void InitialFunction(const char* function) {
    AddRow("Inicial", {{"INFORME", xb::Value("DIR")},
                       {"ORDEN", xb::Value(1)},
                       {"FUNCION", xb::Value(function)},
                       {"INFDOC", xb::Value("I")}});
  }
};

TEST_F(DirectReportRun, TheInitialFunctionsGridGoesToTheTextFile) {
  ports_.file = folder_ / "directo.txt";
  InitialFunction("REJILLA( nEntorno )");
  Grid({{"Etiqueta 1", 1, 2}, {"Etiqueta 2", 1, 2}});
  base::ScopedHook grid("REJILLA", [](std::span<const xb::Value>) {
    return xb::Value::ArrayOf({xb::Value(0), xb::Value("GRID"), xb::Value("de prueba")});
  });
  reports::TInforme informe(Folder());
  ASSERT_TRUE(testing::OpenOnReport(informe, "DIR"));
  struct Tree : RunningTree {
    int restored = 0;
    void DisableForRun() override {}
    void RestoreAfterRun() override { ++restored; }
  } tree;
  RunGenInforme(informe, "DIR", &tree);
  EXPECT_EQ(tree.restored, 1);
  EXPECT_FALSE(informe.lRunning);
  EXPECT_EQ(informe.cCondLis, "de prueba") << "the title handed over is the condition text";
  std::ifstream in(ports_.file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Etiqueta 1"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Etiqueta 2"), std::string::npos);
  EXPECT_NE(text.str().find("Etiquetas"), std::string::npos) << "the page header's title";
  EXPECT_EQ(xb::Areas().AreaOfAlias("GRID"), 0);
}

TEST_F(DirectReportRun, AGridHandedOverIsClosedWhenTheDestinationIsCancelled) {
  ports_.file = folder_ / "cancelado.txt";
  ports_.accept = false;
  InitialFunction("REJILLA");
  Grid({{"Etiqueta 1", 1, 2}});
  base::ScopedHook grid("REJILLA", [](std::span<const xb::Value>) {
    return xb::Value::ArrayOf({xb::Value(0), xb::Value("GRID")});
  });
  reports::TInforme informe(Folder());
  ASSERT_TRUE(testing::OpenOnReport(informe, "DIR"));
  EXPECT_FALSE(RunDirectInforme(informe, "DIR", 0, "", ""));
  EXPECT_EQ(xb::Areas().AreaOfAlias("GRID"), 0);
  EXPECT_FALSE(xb::FileExists(ports_.file));
}

TEST_F(DirectReportRun, AnInitialFunctionThatHandsNoGridPrintsNothing) {
  ports_.file = folder_ / "nada.txt";
  InitialFunction("SINREJILLA()");
  base::ScopedHook none("SINREJILLA", [](std::span<const xb::Value>) { return xb::Value(false); });
  reports::TInforme informe(Folder());
  ASSERT_TRUE(testing::OpenOnReport(informe, "DIR"));
  EXPECT_FALSE(RunDirectInforme(informe, "DIR", 0, "", ""));
  EXPECT_FALSE(xb::FileExists(ports_.file));
}

}  // namespace
}  // namespace reports_ui

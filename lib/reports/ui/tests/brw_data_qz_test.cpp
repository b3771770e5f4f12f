// The dictionary list window over a real table: the layouts and the listing's columns, one
// window per list (a second opening brings the first to the front), the access of a menu option
// taking add, change and delete away from buttons and keys, the fixed filter refusing rows
// outside its value, the order tabs, the incremental search and the plain listing to a text file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "controls/browse_range.h"
#include "controls/ttabs.h"
#include "controls/twbrowse.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "desktop/menu_rights.h"
#include "kit/testing/pump.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "report_screens_test_support.h"
#include "reports/dict_qz.h"
#include "reports_ui/brw_data_qz.h"
#include "window/twindow.h"
#include "kit/testing/script.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using testing::ReportScreensTest;

constexpr int kInformesList = 7;

class BrwDataQZTest : public ReportScreensTest {
 protected:
  BrwDataQZTest() {
    frame_ = NewMainFrame();
    OpenDictionaryTable("Informes", {{{"INFORME", xb::Value("VENTAS")},
                                      {"CATEGORIA", xb::Value("VEN")},
                                      {"TABLAMAST", xb::Value("FACTURAS")},
                                      {"DESCRIPC", xb::Value("Ventas del mes")}},
                                     {{"INFORME", xb::Value("CLIENTES")},
                                      {"CATEGORIA", xb::Value("CLI")},
                                      {"TABLAMAST", xb::Value("CLIENTES")},
                                      {"DESCRIPC", xb::Value("Lista de clientes")}},
                                     {{"INFORME", xb::Value("LSTVEN")},
                                      {"CATEGORIA", xb::Value("VEN")},
                                      {"TABLAMAST", xb::Value("FACTURAS")},
                                      {"DESCRIPC", xb::Value("Ventas por zona")}},
                                     {{"INFORME", xb::Value("AGENTES")},
                                      {"CATEGORIA", xb::Value("AGE")},
                                      {"TABLAMAST", xb::Value("AGENTES")},
                                      {"DESCRIPC", xb::Value("Agentes")}}});
  }
  ~BrwDataQZTest() override {
    for (auto& list : lists_) {
      if (list && list->oWnd != nullptr && list->oWnd->hWnd != nullptr) list->oWnd->End();
      if (list) list->End();
    }
    reports::TDictQZ::alOpen.fill(false);
    desktop::ResetSlots(false);
    if (frame_ && frame_->oWndClient) frame_->oWndClient->aWnd.clear();
    if (frame_ && frame_->hWnd) DestroyWindow(frame_->hWnd);
    kit::testing::Pump();
  }

  std::shared_ptr<TBrwDataQZ> Open(const std::string& menu_option = "",
                                   const std::string& field = "", const xb::Value& value = {}) {
    auto list =
        TBrwDataQZ::New("Informes", "Informes", "Lista de informes", false, 0, false, menu_option);
    list->cField = field;
    list->uValue1 = value;
    list->nOrdenFiltro = 2;
    list->aExtraButtons = {{"", "Ejecutar informe", "Ejecutar", [this] { ++extras_; }}};
    list->bAdd = [this] { ++adds_; };
    list->bEdit = [this] { edits_.push_back(Current("INFORME")); };
    list->bDel = [this] { ++deletes_; };
    list->Activate();
    lists_.push_back(list);
    return list;
  }

  static std::string Current(const char* field) {
    xb::WorkArea* area = xb::AreaOf("Informes");
    return xb::AllTrim(area->FieldGet(area->FieldPos(field)).TextOr());
  }

  static void Char(TBrwDataQZ& list, char key) { SendMessageA(list.oBrw->hWnd, WM_CHAR, key, 0); }

  std::shared_ptr<desktop::TMdiFrame> frame_;
  std::vector<std::shared_ptr<TBrwDataQZ>> lists_;
  int adds_ = 0, deletes_ = 0, extras_ = 0;
  std::vector<std::string> edits_;
};

// Every list name finds its layout; the report list's cells are the fields of the current row;
// the lists without columns and unknown names have none.
TEST_F(BrwDataQZTest, LayoutsByListName) {
  const struct {
    const char* name;
    int number;
    size_t columns;
  } cases[] = {
      {"Tablas", 1, 5},      {"Campos", 2, 9},     {"Indices", 3, 5},        {"Relaciones", 4, 5},
      {"Expresiones", 5, 3}, {"Entornos", 6, 4},   {"informes", 7, 4},       {"Columnas", 8, 0},
      {"Condiciones", 9, 0}, {"Iniciales", 10, 3}, {"Categorias", 11, 3},    {"Cabeceras", 12, 4},
      {"Graficos", 13, 3},   {"GrafCat", 14, 2},   {"Subcategorias", 15, 3}, {"Otra", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(BrwListNumber(c.name), c.number) << c.name;
    EXPECT_EQ(BrwLayout(c.number, "Informes").size(), c.columns) << c.name;
  }
  const std::vector<BrwColumn> layout = BrwLayout(kInformesList, "Informes");
  std::vector<std::string> headers, cells;
  for (const BrwColumn& column : layout) {
    headers.push_back(column.header);
    cells.push_back(xb::AllTrim(column.cell().TextOr()));
  }
  EXPECT_EQ(headers,
            (std::vector<std::string>{"Informe", "Categoría", "Tabla maestra", "Descripción"}));
  xb::WorkArea* area = xb::AreaOf("Informes");
  xb::OrderSetFocus(*area, "Informe");
  area->Seek(xb::Value("VENTAS"));
  cells.clear();
  for (const BrwColumn& column : layout) cells.push_back(xb::AllTrim(column.cell().TextOr()));
  EXPECT_EQ(cells, (std::vector<std::string>{"VENTAS", "VEN", "FACTURAS", "Ventas del mes"}));
}

// The listing's widths are the browse widths in letters "B" (80 pixels when unknown); marks
// print "Sí" and "No", other pictures blank.
TEST_F(BrwDataQZTest, ListingColumnsAndTexts) {
  const struct {
    std::vector<int> widths;
    int letter;
    std::vector<int> expected;
  } cases[] = {{{80, 160, 7}, 8, {10, 20, 1}}, {{90}, 9, {10, 8}}, {{0, 40}, 10, {8, 4}}};
  for (const auto& c : cases) {
    std::vector<std::string> headers(c.expected.size(), "H");
    const auto columns = BrwListingColumns(headers, c.widths, c.letter);
    std::vector<int> widths;
    for (const auto& column : columns) widths.push_back(column.width);
    EXPECT_EQ(widths, c.expected);
  }
  EXPECT_EQ(BrwListingText(xb::Value("x"), [] { return true; }), "Sí");
  EXPECT_EQ(BrwListingText(xb::Value("x"), [] { return false; }), "No");
  EXPECT_EQ(BrwListingText(xb::Value("Texto"), {}), "Texto");
}

// One window per list: the second opening only brings the first forward; closing the window
// marks the list closed, so that the next opening builds a new one.
TEST_F(BrwDataQZTest, OneWindowPerList) {
  auto first = Open();
  ASSERT_TRUE(first->oBrw);
  ASSERT_NE(first->oWnd->hWnd, nullptr);
  EXPECT_TRUE(reports::TDictQZ::alOpen[kInformesList - 1]);
  EXPECT_NE(dynamic_cast<desktop::TMdiChild*>(first->oWnd), nullptr);
  char caption[64] = {};
  GetWindowTextA(first->oWnd->hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Lista de informes");
  auto second = Open();
  EXPECT_FALSE(second->oBrw);
  EXPECT_EQ(TBrwDataQZ::OpenList(kInformesList), first);
  first->oWnd->End();
  EXPECT_FALSE(reports::TDictQZ::alOpen[kInformesList - 1]);
  EXPECT_EQ(TBrwDataQZ::OpenList(kInformesList), nullptr);
  auto third = Open();
  EXPECT_TRUE(third->oBrw);
}

// Access of the menu option: "1" (and an option the menu lacks) leaves the keys of add, change
// and delete without effect; full access runs the owner's closures; search and print keys stay.
TEST_F(BrwDataQZTest, AccessDecidesTheActions) {
  desktop::ResetSlots(false);
  desktop::EnsureSlot(2);
  desktop::MenuSlots()[0].name = "INFORMES";
  desktop::MenuSlots()[0].access = '1';
  desktop::MenuSlots()[1].name = "DICCIONARIO";
  desktop::MenuSlots()[1].access = '2';
  const struct {
    const char* option;
    const char* access;
    int runs;
  } cases[] = {{"INFORMES", "1", 0}, {"NOESTA", "1", 0}, {"DICCIONARIO", "2", 1}, {"", "2", 1}};
  for (const auto& c : cases) {
    auto list = Open(c.option);
    ASSERT_TRUE(list->oBrw) << c.option;
    EXPECT_EQ(list->cAcceso, c.access) << c.option;
    adds_ = deletes_ = 0;
    edits_.clear();
    // The bar: add, change, delete, search, print, fonts, information, the extra button, exit.
    auto* bar = list->oWnd->oBar ? dynamic_cast<menus::TBar*>(list->oWnd->oBar->Window()) : nullptr;
    ASSERT_NE(bar, nullptr);
    std::vector<bool> enabled;
    for (const auto& button : bar->Buttons())
      enabled.push_back(IsWindowEnabled(button->hWnd) != FALSE);
    const bool full = c.runs == 1;
    EXPECT_EQ(enabled, (std::vector<bool>{full, full, full, true, true, true, true, full, true}))
        << c.option;
    for (char key : {'a', '+', 'M', '\r', 'e', '-'}) Char(*list, key);
    EXPECT_EQ(adds_, 2 * c.runs) << c.option;
    EXPECT_EQ(edits_.size(), static_cast<size_t>(2 * c.runs)) << c.option;
    EXPECT_EQ(deletes_, 2 * c.runs) << c.option;
    list->oWnd->End();
  }
}

// A filtered list shows only the rows of its value and refuses to change or delete a row
// outside it; without a filter the order tabs list the table's tags.
TEST_F(BrwDataQZTest, FilterRefusesRowsOutsideItsValue) {
  auto list = Open("", "CATEGORIA", xb::Value("ven"));
  ASSERT_TRUE(list->oBrw);
  EXPECT_FALSE(list->oTabs);
  EXPECT_EQ(list->oBrw->RecCount(), 2);
  list->oBrw->GoRangeTop();
  list->EditRecord();
  xb::WorkArea* area = xb::AreaOf("Informes");
  const uint32_t outside = [&] {
    for (uint32_t r = 1; r <= area->RecCount(); ++r) {
      area->GoTo(r);
      if (Current("CATEGORIA") != "VEN") return r;
    }
    return 0u;
  }();
  ASSERT_NE(outside, 0u);
  area->GoTo(outside);
  list->EditRecord();
  list->DelRecord();
  EXPECT_EQ(edits_.size(), 1u);
  EXPECT_EQ(deletes_, 0);
  list->oWnd->End();

  auto plain = Open();
  ASSERT_TRUE(plain->oTabs);
  EXPECT_EQ(plain->oTabs->aPrompts.size(), 5u);
}

// A tab selects its order (the information box names it with the row count); "S" closes the
// window and the list counts as closed.
TEST_F(BrwDataQZTest, TabsChooseTheOrderAndSCloses) {
  auto list = Open();
  ASSERT_TRUE(list->oTabs);
  xb::WorkArea* area = xb::AreaOf("Informes");
  const struct {
    int tab;
    const char* tag;
  } cases[] = {{2, "CATEGORIA"}, {3, "DESCRIP"}, {1, "INFORME"}};
  for (const auto& c : cases) {
    list->oTabs->bAction(c.tab);
    EXPECT_EQ(xb::OrderNumber(*area), c.tab);
    EXPECT_EQ(xb::Upper(list->InfoText()), xb::Upper(std::string("Alias : Informes\r\nIndice : ") +
                                                     c.tag + "\r\nRegistros : 4"));
  }
  Char(*list, 's');
  EXPECT_FALSE(reports::TDictQZ::alOpen[kInformesList - 1]);
  EXPECT_EQ(TBrwDataQZ::OpenList(kInformesList), nullptr);
}

// The plain listing to a text file: the title, every row from the top with the report's columns,
// and the browse's row kept.
TEST_F(BrwDataQZTest, ListingToTextFile) {
  auto list = Open();
  ASSERT_TRUE(list->oBrw);
  xb::WorkArea* area = xb::AreaOf("Informes");
  list->oBrw->GoBottom();
  const uint32_t before = area->RecNo();
  const std::string file = folder_.path() + "\\listado.txt";
  ASSERT_TRUE(list->BrwReport(std::string("Informes del sistema"), false, file));
  EXPECT_EQ(area->RecNo(), before);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string printed = text.str();
  for (const char* expected :
       {"Informes del sistema", "Fecha: ", "Informe", "Descripci", "VENTAS", "CLIENTES", "LSTVEN",
        "AGENTES", "Lista de clientes", "Página:   1"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
  }
}

// The search: with the live box ticked each typed letter moves the list; without it the list
// moves only when the whole text is accepted; the label names the current order.
TEST_F(BrwDataQZTest, IncrementalSearch) {
  auto list = Open();
  ASSERT_TRUE(list->oBrw);
  xb::WorkArea* area = xb::AreaOf("Informes");
  xb::OrderSetFocus(*area, "Informe");
  list->oBrw->GoTop();
  struct Case {
    bool live;
    std::string typed;
    std::string while_typing;
    std::string accepted;
  };
  const Case cases[] = {{true, "LS", "LSTVEN", "LSTVEN"}, {false, "c", "LSTVEN", "CLIENTES"}};
  for (const Case& c : cases) {
    std::string label;
    std::string seen;
    kit::testing::Script script;
    script.WaitForDialog(" Localizar");
    script.Do("read the label", [&] {
      char text[100] = {};
      GetDlgItemTextA(script.Target(), 101, text, sizeof text);
      label = text;
    });
    if (!c.live) script.Click(103);
    script.Do("focus the text", [&] { SetFocus(GetDlgItem(script.Target(), 102)); });
    script.Chars(c.typed);
    script.Do("where the list is", [&] { seen = Current("INFORME"); });
    script.Press(IDOK);
    script.Start();
    list->Search();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(xb::Upper(label), "BUSCAR POR : INFORME");
    EXPECT_EQ(seen, c.while_typing) << c.typed;
    EXPECT_EQ(Current("INFORME"), c.accepted) << c.typed;
  }
}

}  // namespace
}  // namespace reports_ui

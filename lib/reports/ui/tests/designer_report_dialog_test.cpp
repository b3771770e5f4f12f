// The report dialog driven by its control ids: the groups listed on the presentation page and
// changed in place or added, the fields refused as the user leaves them (and again on accept) with
// the accept button waiting for a valid master table, the initial functions kept in a list over
// the work table, and the tooltips of the master table and the builder buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/tfolder.h"
#include "controls/twbrowse.h"
#include "designer_test_support.h"
#include "kit/testing/find_windows.h"
#include "reports/dict_qz.h"
#include "reports_ui/designer_screens.h"
#include "stock/dialog_classes.h"
#include "window/tcontrol.h"

namespace reports_ui {
namespace {

using testing::ControlUnder;
using testing::PressUnder;
using testing::ReadUnder;
using testing::Script;
using testing::SetUnder;

// The report dialog's folder shows its page `page` (from 1).
void ShowReportPage(Script& script, int page) {
  script.Do("show page " + std::to_string(page), [&script, page] {
    auto folder = std::dynamic_pointer_cast<controls::TFolder>(
        window::ObjectOfKind(GetDlgItem(script.Target(), 101), "TFOLDER"));
    ASSERT_TRUE(folder);
    folder->SetOption(page);
  });
}

// The focus given to the control of that id on the report dialog's pages.
void FocusUnder(Script& script, int id) {
  script.Do("focus " + std::to_string(id),
            [&script, id] { SetFocus(ControlUnder(script.Target(), id)); });
}

// The lines of the list box 101 of the dialog the script is on.
std::vector<std::string> ReportDialogListLines(HWND dialog) {
  std::vector<std::string> lines;
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, 101, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[300] = {};
    SendDlgItemMessageA(dialog, 101, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

class ReportDialogTest : public testing::DesignerScreensTest {
 protected:
  ~ReportDialogTest() override { reports::TDictQZ::lDebug = false; }

  // R1 with the columns Nombre, Saldo and Zona (Colum1 to Colum3).
  void AddThreeColumns() const {
    const char* titles[] = {"Nombre", "Saldo", "Zona"};
    for (int id = 1; id <= 3; ++id)
      AddRow("Columnas", {{"INFORME", xb::Value("R1")},
                          {"IDCOL", xb::Value(id)},
                          {"TIPOCOL", xb::Value(1)},
                          {"TITULO", xb::Value(titles[id - 1])},
                          {"CAMPO", xb::Value("Colum" + std::to_string(id))},
                          {"TIPO", xb::Value("C")}});
  }
  void AddGroup(const char* orden, const char* keys, const char* title) const {
    AddRow("Condicio", {{"INFORME", xb::Value("R1")},
                        {"TIPO", xb::Value("B")},
                        {"ORDEN", xb::Value(orden)},
                        {"CAMPO", xb::Value(keys)},
                        {"TEXTOTIT", xb::Value(title)},
                        {"FLDTIPO", xb::Value("C")},
                        {"INFDOC", xb::Value("I")}});
  }
};

// The group button lists the groups in words; a group changed keeps its ORDEN and its neighbours,
// one added after two takes the next letter; the summary follows each step.
TEST_F(ReportDialogTest, TheGroupListChangesAGroupInPlaceAndAddsTheNextOne) {
  AddEditableReport();
  AddThreeColumns();
  AddGroup("A", "Colum1", "Por nombre");
  AddGroup("B", "Colum2", "");
  Open();
  std::vector<std::string> before, changed;
  std::string summary_before, summary_changed, summary_added, title_shown;
  int key_shown = -1;
  Script script;
  script.WaitForDialog(" Informe: Uno");
  ReadUnder(script, 404, summary_before);
  PressUnder(script, 405);
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Do("read the groups and choose the first", [&] {
    before = ReportDialogListLines(script.Target());
    SendDlgItemMessageA(script.Target(), 101, LB_SETCURSEL, 0, 0);
  });
  script.Press(103);
  script.WaitFor("the builder over the list", [] {
    return kit::testing::ActiveDialog(" Agrupar cuando cambie...") != nullptr &&
           GetDlgItem(kit::testing::ActiveDialog(" Agrupar cuando cambie..."), 115) != nullptr;
  });
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Do("read the group and change its keys to Zona más Saldo", [&] {
    HWND h = script.Target();
    key_shown = static_cast<int>(SendDlgItemMessageA(h, 101, CB_GETCURSEL, 0, 0));
    char text[100] = {};
    GetDlgItemTextA(h, 110, text, sizeof text);
    title_shown = text;
    SendDlgItemMessageA(h, 101, CB_SETCURSEL, 3, 0);
    SendDlgItemMessageA(h, 102, CB_SETCURSEL, 2, 0);
  });
  script.Press(IDOK);
  script.WaitFor("back on the list",
                 [] { return GetDlgItem(kit::testing::ActiveDialog(""), 105) != nullptr; });
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Do("read the groups", [&] { changed = ReportDialogListLines(script.Target()); });
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  ReadUnder(script, 404, summary_changed);
  PressUnder(script, 405);
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Press(102);
  script.WaitFor("the builder to add", [] {
    return GetDlgItem(kit::testing::ActiveDialog(" Agrupar cuando cambie..."), 115) != nullptr;
  });
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Do("group by Nombre",
            [&script] { SendDlgItemMessageA(script.Target(), 101, CB_SETCURSEL, 1, 0); });
  script.Press(IDOK);
  script.WaitFor("back on the list",
                 [] { return GetDlgItem(kit::testing::ActiveDialog(""), 105) != nullptr; });
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  ReadUnder(script, 404, summary_added);
  script.Press(IDOK);
  script.Start();
  ASSERT_TRUE(SeekReportForTest("R1"));
  EXPECT_TRUE(MngInformes(*informe_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(before, (std::vector<std::string>{"Nombre", "Saldo"}));
  EXPECT_EQ(key_shown, 1) << "the builder opens on the group chosen";
  EXPECT_EQ(title_shown, "Por nombre");
  EXPECT_EQ(changed, (std::vector<std::string>{"Zona más Saldo", "Saldo"}));
  EXPECT_EQ(summary_before, "Agrupar cuando cambie Nombre y además Saldo");
  EXPECT_EQ(summary_changed, "Agrupar cuando cambie Zona más Saldo y además Saldo");
  EXPECT_EQ(summary_added, "Agrupar cuando cambie Zona más Saldo y además Saldo y además Nombre");
  EXPECT_EQ(
      Rows(reports::kVCondicio, "R1", {"TIPO", "ORDEN", "CAMPO", "TEXTOTIT"}),
      (std::vector<std::string>{"B|A|Colum3 + Colum2|Por nombre", "B|B|Colum2|", "B|C|Colum1|"}));
  EXPECT_TRUE(boxes_.shown().empty());
}

// Without groups the button opens the builder at once; deleting the only group from the list
// leaves none.
TEST_F(ReportDialogTest, WithoutGroupsTheButtonAddsTheFirstAndTheListDeletesIt) {
  AddEditableReport();
  AddThreeColumns();
  Open();
  std::string summary_added, summary_deleted;
  Script script;
  script.WaitForDialog(" Informe: Uno");
  PressUnder(script, 405);
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Do("the builder, not the list, groups by Saldo", [&script] {
    ASSERT_NE(GetDlgItem(script.Target(), 115), nullptr);
    SendDlgItemMessageA(script.Target(), 101, CB_SETCURSEL, 2, 0);
  });
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  ReadUnder(script, 404, summary_added);
  PressUnder(script, 405);
  script.WaitForDialog(" Agrupar cuando cambie...");
  script.Do("choose the group on the list", [&script] {
    ASSERT_NE(GetDlgItem(script.Target(), 105), nullptr);
    SendDlgItemMessageA(script.Target(), 101, LB_SETCURSEL, 0, 0);
  });
  script.Press(104);
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  ReadUnder(script, 404, summary_deleted);
  script.Press(IDOK);
  script.Start();
  ASSERT_TRUE(SeekReportForTest("R1"));
  EXPECT_TRUE(MngInformes(*informe_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(summary_added, "Agrupar cuando cambie Saldo");
  EXPECT_EQ(summary_deleted, "");
  EXPECT_TRUE(Rows(reports::kVCondicio, "R1", {"ORDEN"}).empty());
}

// Each field refuses a wrong value as the user leaves it and keeps the focus; the accept button
// waits for a valid master table; accepting checks the fields again.
TEST_F(ReportDialogTest, FieldsRefuseAsTheUserLeavesThemAndAcceptWaitsForTheMasterTable) {
  AddEditableReport();  // R1, category CAT1
  AddRow("Categor", {{"CATEGORIA", xb::Value("CAT2")}, {"INFDOC", xb::Value("I")}});
  AddRow("SubCat", {{"CATEGORIA", xb::Value("CAT2")}, {"SUBCAT", xb::Value("S2")}});
  AddRow("Tablas", {{"TABLA", xb::Value("CLIENTES")},
                    {"VISIBLE", xb::Value("S")},
                    {"DESCRIPC", xb::Value("Clientes")}});
  AddRow("CabeH", {{"COD", xb::Value("001")}, {"ACTIVO", xb::Value(true)}});
  struct Case {
    int page, field;
    std::string wrong, right, refusal;
  };
  const std::vector<Case> cases = {
      {1, 201, "R1", "NUEVO", "Nombre de informe duplicado"},
      {1, 202, "NOHAY", "CAT1", "Categoría no existe, o no es válida"},
      {1, 204, "S9", "", "Subcategoría no existe"},
      {1, 204, "S2", "",
       "La subcategoria seleccionada no pertenece a la categoria de este informe"},
      {1, 206, "NOHAY", "CLIENTES", "Tabla no existe"},
      {2, 301, "999", "001", " Cabecera no existe"},
      {2, 305, "0", "2", "Número de líneas que ocupará un registro del informe"},
  };
  Open();
  std::vector<int> kept(cases.size(), 0);
  std::vector<bool> accept_enabled;
  Script script;
  script.WaitForDialog(" Constructor de informes");
  const auto note_accept = [&] {
    script.Do("read the accept button", [&] {
      accept_enabled.push_back(IsWindowEnabled(GetDlgItem(script.Target(), IDOK)) != FALSE);
    });
  };
  note_accept();  // no master table yet
  SetUnder(script, 205, "Informe nuevo");
  // Leaving a wrong category for its look-up button is no refusal: the look-up fills it.
  FocusUnder(script, 202);
  SetUnder(script, 202, "NOHAY");
  FocusUnder(script, 211);
  FocusUnder(script, 205);
  SetUnder(script, 202, "");
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const int other = c.page == 1 ? 205 : 304;  // a field without a check
    ShowReportPage(script, c.page);
    FocusUnder(script, c.field);
    SetUnder(script, c.field, c.wrong);
    FocusUnder(script, other);
    script.WaitFor("refusal " + std::to_string(i + 1),
                   [this, i] { return boxes_.shown().size() == i + 1; });
    script.Do("where the focus is", [&, i, c] {
      kept[i] = GetFocus() == ControlUnder(script.Target(), c.field) ? 1 : 0;
    });
    if (c.field == 206) note_accept();  // a master table that does not exist
    SetUnder(script, c.field, c.right);
    FocusUnder(script, other);
  }
  note_accept();  // CLIENTES
  ShowReportPage(script, 1);
  SetUnder(script, 202, "CAT2");
  SetUnder(script, 204, "S2");
  ShowReportPage(script, 2);
  SetUnder(script, 305, "0");
  script.Press(IDOK);  // checked again on accept
  script.WaitFor("the refusal on accept",
                 [this, &cases] { return boxes_.shown().size() == cases.size() + 1; });
  SetUnder(script, 305, "2");
  script.Press(IDOK);
  script.Start();
  EXPECT_TRUE(MngInformes(*informe_, false, "", ""));
  EXPECT_TRUE(script.Finished());
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.refusal);
  expected.push_back("Número de líneas que ocupará un registro del informe");
  std::vector<std::string> shown;
  for (const auto& box : boxes_.shown()) {
    shown.push_back(box.text);
    EXPECT_EQ(box.title, "Atención") << box.text;
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(kept, std::vector<int>(cases.size(), 1)) << "the focus stays on the refused field";
  EXPECT_EQ(accept_enabled, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Rows(reports::kVInformes, "NUEVO",
                 {"CATEGORIA", "SUBCAT", "TABLAMAST", "CABECERA", "LINEASR"}),
            std::vector<std::string>{"CAT2|S2|CLIENTES|001|2"});
}

// In full-access mode the last page lists the initial functions of the work table; add and
// change open their dialog, delete removes the current row, and the report keeps them on accept.
TEST_F(ReportDialogTest, TheInitialFunctionsAreKeptInTheListOverTheWorkTable) {
  AddEditableReport();
  AddRow("Inicial", {{"INFORME", xb::Value("R1")},
                     {"ORDEN", xb::Value(1)},
                     {"FUNCION", xb::Value("PRIMERA()")},
                     {"INFDOC", xb::Value("I")}});
  AddRow("Inicial", {{"INFORME", xb::Value("R1")},
                     {"ORDEN", xb::Value(3)},
                     {"FUNCION", xb::Value("BORRAR()")},
                     {"INFDOC", xb::Value("I")}});
  Open();
  reports::TDictQZ::lDebug = true;  // full access (the dictionary's opening sets it)
  controls::AddBrowseClassHook();   // the list's class, as the programs' start-up makes it
  ASSERT_TRUE(stock::RegisterDialogClasses());
  std::string function_shown;
  // The functions' list on its first or its last row.
  const auto list_on_row = [](Script& script, bool first) {
    script.Do(first ? "the list on its first row" : "the list on its last row", [&script, first] {
      auto browse = std::dynamic_pointer_cast<controls::TWBrowse>(
          window::ObjectOfKind(ControlUnder(script.Target(), 601), "TCONTROL"));
      ASSERT_TRUE(browse);
      first ? browse->GoTop() : browse->GoBottom();
    });
  };
  // The buttons of the functions' page (its own ids 500 to 502 repeat on other pages).
  const auto press_on_list_page = [](Script& script, int id) {
    script.Do("press " + std::to_string(id) + " by the list", [&script, id] {
      HWND page = GetParent(ControlUnder(script.Target(), 601));
      PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    });
  };
  Script script;
  script.WaitForDialog(" Informe: Uno");
  ShowReportPage(script, 5);
  press_on_list_page(script, 500);
  script.WaitForDialog(" Mantenimiento de funciones iniciales");
  script.SetText(101, "2").SetText(102, "SEGUNDA()").SetText(103, "La segunda");
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  list_on_row(script, true);
  press_on_list_page(script, 501);
  script.WaitForDialog(" Mantenimiento de funciones iniciales");
  script.Do("read the function", [&] {
    char text[100] = {};
    GetDlgItemTextA(script.Target(), 102, text, sizeof text);
    function_shown = text;
  });
  script.SetText(103, "La primera");
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  list_on_row(script, false);
  press_on_list_page(script, 502);
  script.Press(IDOK);
  script.Start();
  ASSERT_TRUE(SeekReportForTest("R1"));
  EXPECT_TRUE(MngInformes(*informe_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(function_shown, "PRIMERA()");
  EXPECT_EQ(Rows(reports::kVInicial, "R1", {"ORDEN", "FUNCION", "DESCRIPC"}),
            (std::vector<std::string>{"1|PRIMERA()|La primera", "2|SEGUNDA()|La segunda"}));
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ReportDialogTest, TheMasterTableAndTheBuilderButtonsCarryTheirTooltips) {
  AddEditableReport();
  AddThreeColumns();
  Open();
  const std::vector<std::pair<int, std::string>> expected = {
      {206, "Búsqueda de tablas maestras"}, {402, "Constructor de expresiones"},
      {403, "Eliminar expresion"},          {405, "Constructor de expresiones"},
      {406, "Eliminar expresion"},          {502, "Constructor de expresiones"},
      {503, "Eliminar expresion"},          {505, "Constructor de expresiones"},
      {506, "Eliminar expresion"}};
  std::vector<std::pair<int, std::string>> tips;
  Script script;
  script.WaitForDialog(" Informe: Uno");
  script.Do("read the tooltips", [&] {
    for (const auto& [id, text] : expected) {
      const auto control = window::ObjectOfKind(ControlUnder(script.Target(), id), "TCONTROL");
      tips.emplace_back(id, control && control->cToolTip ? control->cToolTip() : "");
    }
  });
  script.Press(IDCANCEL);
  script.Start();
  ASSERT_TRUE(SeekReportForTest("R1"));
  EXPECT_FALSE(MngInformes(*informe_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(tips, expected);
}

}  // namespace
}  // namespace reports_ui

// The column window's mark pictures, the formula dialog's operator buttons, new calculated columns
// cancelled or accepted, the hours question of an edited formula, the copy of a report typed in
// instead of the one given, the Supervisor's tree of delivered reports with its double clicks, and
// the report tree built again after a restore started from it.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/process_state.h"
#include "controls/browse_bitmaps.h"
#include "controls/twbrowse.h"
#include "designer_test_support.h"
#include "report_tree_test_support.h"
#include "reports/designer_columns.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/testing/designer_rows_text.h"
#include "reports_ui/designer_screens.h"
#include "reports_ui/report_tree.h"
#include "window/window_table.h"

namespace reports_ui {
namespace {

using kit::testing::Script;
using testing::Fields;

// ColumnCells looks up the columns list by this id, and the hours test clicks it before moving
// with the keyboard.
constexpr int kColumnsList = 103, kEditButton = 112, kCalculatedButton = 113;
// kFormulaPlus is the first of six operator buttons with consecutive ids, 102 to 107. The tooltip
// test counts up from it, so the buttons must keep both their numbering and their order.
constexpr int kFormulaText = 101, kFormulaPlus = 102, kEditFormulaButton = 124;

// The columns window's caption for the report R1 ("Uno") over the clients.
constexpr char kColumnsCaption[] = " Informe : Uno. Tabla maestra : Clientes";

class DesignerColumnsRestoreTest : public testing::ReportTreeTest {
 protected:
  DesignerColumnsRestoreTest() { testing::RegisterDesignerFunctions(); }
  // The report object goes first, while the user the test worked as is still set. The user code is
  // then put back to "00", because it is set through a free function and not held in the fixture;
  // the copy test changes it to "05".
  ~DesignerColumnsRestoreTest() override {
    informe_.reset();
    base::CCODUSER("00");
  }

  // Called after the test has put its rows in the folder. Rows reads through the object made here,
  // so it can be used only once this has succeeded.
  void Open() {
    informe_ = testing::OpenDesigner(Folder());
    ASSERT_TRUE(informe_);
  }
  // Each row comes back as one text, its fields joined by "|" in the order asked for. An empty
  // field leaves nothing after its bar: a plain column without DATOS reads "1|1|Saldo|".
  std::vector<std::string> Rows(int slot, std::string_view code,
                                const std::vector<std::string>& fields) const {
    return reports::testing::DesignRows(informe_->Alias(slot), code, fields);
  }
  void AddColumnReport(const std::vector<testing::TestColumn>& columns) const {
    // The shared helper is handed this fixture's AddRow, so its rows land in the folder that Open
    // reads.
    testing::AddColumnReport(
        [this](std::string_view table, const Fields& fields) { AddRow(table, fields); }, columns);
  }

  // Null until Open. The report tree test leaves it null and works on a TInforme of its own.
  std::unique_ptr<reports::TInforme> informe_;
};

// The cells of the column window's columns list, row by row.
std::vector<controls::Cells> ColumnCells(HWND dialog) {
  std::vector<controls::Cells> rows;
  const auto browse = std::dynamic_pointer_cast<controls::TWBrowse>(
      window::OWNDFROMHWND(GetDlgItem(dialog, kColumnsList)));
  // Without a browse or its array the result is empty, so the caller fails on its row count and no
  // null pointer is followed.
  if (!browse || !browse->aArray) return rows;
  // The cells are kept by value because the test compares them after the window has closed.
  for (const xb::Value& row : *browse->aArray) rows.push_back(*row.AsArray());
  return rows;
}

// The name of the picture a bitmap cell shows; "" for any other cell.
std::string PictureOf(const xb::Value& cell) {
  // The descriptor check comes first because only a bitmap cell is known to hold an array; the
  // picture's name is its fourth element.
  if (!controls::IsBitmapDescriptor(cell)) return "";
  return std::string(cell.AsArray()->at(3).TextOr());
}

TEST_F(DesignerColumnsRestoreTest, TheMarkColumnShowsThePicturesOfPrintedAndUnprintedColumns) {
  // The two columns differ, apart from the title, only in the flag for printing, so a difference
  // between their marks comes from that flag.
  AddColumnReport({{"Nombre", "C", true, ""}, {"Oculta", "C", false, ""}});
  Open();
  std::vector<controls::Cells> rows;
  Script script;
  script.WaitForDialog(kColumnsCaption).Do("read the columns", [&] {
    rows = ColumnCells(script.Target());
  });
  script.Press(IDCANCEL);
  // Start comes before the call that opens the window: Columnas returns only when the window is
  // closed, and the steps above have to run in the meantime.
  script.Start();
  // Leaving by Cancel makes Columnas return false; the tests that accept the window expect true.
  EXPECT_FALSE(Columnas(*informe_, "R1"));
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(rows.size(), 2u);
  // The expected names come from the same loader by resource name, so the test depends on which
  // picture is chosen and not on how the loader names it.
  const std::string printed = PictureOf(controls::XLOADBITMAP(nullptr, xb::Value("Activo")));
  const std::string unprinted = PictureOf(controls::XLOADBITMAP(nullptr, xb::Value("NoActivo")));
  // PictureOf gives "" for a cell that is no bitmap. Without this check a failed load and a
  // missing mark would compare as equal further down.
  ASSERT_FALSE(printed.empty());
  EXPECT_NE(printed, unprinted);
  EXPECT_EQ(rows[0][3].TextOr(), "Nombre");
  EXPECT_EQ(PictureOf(rows[0][0]), printed);
  EXPECT_EQ(rows[1][3].TextOr(), "Oculta");
  EXPECT_EQ(PictureOf(rows[1][0]), unprinted);
}

TEST_F(DesignerColumnsRestoreTest, TheFormulaOperatorsCarryTheirTooltipsAndInsertTheirText) {
  AddColumnReport({{"Saldo", "N", true, ""}});
  Open();
  std::vector<std::string> tooltips;
  std::string typed;
  Script script;
  script.WaitForDialog(kColumnsCaption);
  script.Press(kCalculatedButton);
  script.WaitForDialog(" Expresión de columna").Do("read the tooltips", [&] {
    // Reads ids 102 to 107 in button order, which is the order of the expected texts below.
    for (int id = kFormulaPlus; id < kFormulaPlus + 6; ++id) {
      const std::shared_ptr<window::TWindow> button =
          window::OWNDFROMHWND(GetDlgItem(script.Target(), id));
      // cToolTip is a callable that may be unset, so it is tested before the call. "none" keeps a
      // missing button or tooltip apart from one whose text is empty.
      tooltips.push_back(button && button->cToolTip ? button->cToolTip() : "none");
    }
  });
  script.Press(kFormulaPlus + 2);  // " * "
  // Read in a step of its own after the press, while the formula dialog is still open. The formula
  // began empty, so the text is exactly what the button inserted, spaces included.
  script.Do("read the formula", [&] {
    char text[64] = {};
    GetDlgItemTextA(script.Target(), kFormulaText, text, sizeof text);
    typed = text;
  });
  script.Press(IDCANCEL);
  script.WaitForDialog(kColumnsCaption);
  script.Press(IDCANCEL);
  script.Start();
  EXPECT_FALSE(Columnas(*informe_, "R1"));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(tooltips, (std::vector<std::string>{"Más", "Menos", "Multiplicado por", "Dividido por",
                                                "Comienzo de expresión", "Fin de expresión"}));
  EXPECT_EQ(typed, " * ");
}

// A new calculated column exists only when its column dialog is accepted.
TEST_F(DesignerColumnsRestoreTest, ANewCalculatedColumnIsKeptOnlyWhenItsDialogIsAccepted) {
  // The order of the cases matters. The cancelled run leaves only Saldo in the folder and the
  // accepted run starts from that; the other way round, the column kept by the first run would
  // still be there in the second.
  const struct {
    int button;
    std::vector<std::string> rows;
  } cases[] = {
      {IDCANCEL, {"1|1|Saldo|"}},
      {IDOK, {"1|1|Saldo|", "2|4|Columna calculada|Colum1*2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The object of the previous round is released before the same folder is opened again.
    informe_.reset();
    // Only the first round adds the report. A second call would put the rows of R1 in the tables
    // twice.
    if (c.button == IDCANCEL) AddColumnReport({{"Saldo", "N", true, ""}});
    Open();
    Script script;
    script.WaitForDialog(kColumnsCaption);
    script.Press(kCalculatedButton);
    script.WaitForDialog(" Expresión de columna");
    script.SetText(kFormulaText, "Colum1*2");
    script.Press(IDOK);
    script.WaitForDialog(" Columna calculada");
    // The formula was accepted in both rounds; only the answer to the column dialog differs.
    script.Press(c.button);
    script.WaitForDialog(kColumnsCaption);
    // The columns window is accepted in both rounds, so a column wrongly left by the cancelled
    // dialog would be saved and show up in Rows.
    script.Press(IDOK);
    script.Start();
    EXPECT_TRUE(Columnas(*informe_, "R1"));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(Rows(reports::kVColumnas, "R1", {"IDCOL", "TIPOCOL", "TITULO", "DATOS"}), c.rows);
  }
}

// A formula changed in the column dialog to name an hours column asks whether the result prints
// as hours; yes makes the column's type "H".
TEST_F(DesignerColumnsRestoreTest, AnEditedFormulaNamingAnHoursColumnAsksForTheHoursFormat) {
  AddColumnReport({{"Horas", "H", true, ""}, {"Doble", "N", true, "Colum1*2"}});
  Open();
  // The answer is prepared before the run, since the question comes up while the script is driving
  // the dialogs.
  boxes_.Answer(1);  // yes, as hours
  Script script;
  script.WaitForDialog(kColumnsCaption);
  // Home and then Down reaches the second row, Doble, whichever row was current before.
  script.Click(kColumnsList).Key(VK_HOME).Key(VK_DOWN);
  script.Press(kEditButton);
  script.WaitForDialog(" Editar Columna");
  script.Press(kEditFormulaButton);
  script.WaitForDialog(" Expresión de columna");
  // Colum1 is the hours column Horas. Only the factor changes, from 2 to 3, and that is enough for
  // the question to be asked.
  script.SetText(kFormulaText, "Colum1*3");
  script.Press(IDOK);
  script.WaitForDialog(" Editar Columna");
  script.Press(IDOK);
  script.WaitForDialog(kColumnsCaption);
  script.Press(IDOK);
  script.Start();
  EXPECT_TRUE(Columnas(*informe_, "R1"));
  EXPECT_TRUE(script.Finished());
  // Two dialogs are accepted after the change, yet the question must come only once.
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, reports::kHoursResultQuestion);
  // Doble started as type "N" and is saved as "H" with the new formula; Horas keeps its type and
  // has no formula.
  EXPECT_EQ(Rows(reports::kVColumnas, "R1", {"IDCOL", "TIPO", "DATOS"}),
            (std::vector<std::string>{"1|H|", "2|H|Colum1*3"}));
}

// From the report list the source may be typed: full access to the typed source is needed too.
TEST_F(DesignerColumnsRestoreTest, ACopyOfATypedSourceNeedsFullAccessToIt) {
  // The two reports have ACCESO1 values that differ only in the last digit. For user 05 the copy
  // is accepted from the one with "052" and refused from the one with "051".
  AddRow("Informes", {{"INFORME", xb::Value("R1")},
                      {"DESCRIPC", xb::Value("Uno")},
                      {"INFMASTER", xb::Value("R1")},
                      {"ACCESO1", xb::Value("052")}});
  AddRow("Informes", {{"INFORME", xb::Value("R2")},
                      {"DESCRIPC", xb::Value("Ajeno")},
                      {"INFMASTER", xb::Value("R2")},
                      {"ACCESO1", xb::Value("051")}});
  base::CCODUSER("05");
  Open();
  Script script;
  script.WaitForDialog(" Duplicar informe");
  // Field 101 holds the source, 102 the new code and 104 the description. Typing R2 replaces the
  // source R1 given in the call.
  script.SetText(101, "R2").SetText(102, "R3").SetText(104, "Copia");
  script.Press(IDOK);
  // The source is corrected only after the refusal has appeared; changed earlier, the first accept
  // might already see R1.
  script.WaitFor("the refusal", [this] { return !boxes_.shown().empty(); });
  // Only the source is typed again. The saved row shows that the code and the description survived
  // the refusal.
  script.SetText(101, "R1");
  script.Press(IDOK);
  script.Start();
  EXPECT_TRUE(DuplicateInforme(*informe_, "R1", false));
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "No dispone de acceso para duplicar este informe.");
  EXPECT_EQ(boxes_.shown()[0].title, " Acceso denegado");
  EXPECT_EQ(Rows(reports::kVInformes, "R3", {"DESCRIPC", "INFMASTER"}),
            std::vector<std::string>{"Copia|R1"});
}

// The delivered reports under their categories (the description of the delivered category, else
// of the live one, else the code); a double click on a category only opens it, one on a report
// restores it through the restore dialog.
TEST_F(DesignerColumnsRestoreTest, TheRestoreTreeRestoresAReportOnADoubleClickOnly) {
  testing::MakeDeliveredCopies(Folder());
  // The three categories cover the three sources of a caption: CAT1 is described only in the live
  // table, CAT2 only in the delivered one, and CAT3 in neither, so it shows its code.
  AddRow("Categor", {{"CATEGORIA", xb::Value("CAT1")},
                     {"DESCRIPC", xb::Value("Ventas")},
                     {"INFDOC", xb::Value("I")}});
  AddRow("DInfo7", {{"CATEGORIA", xb::Value("CAT2")},
                    {"DESCRIPC", xb::Value("Compras")},
                    {"INFDOC", xb::Value("I")}});
  // RDEL is added before RANU, but the tree is expected to list Anual before Entregado, so the
  // order of adding does not decide.
  for (const auto& [code, category, description] :
       {std::tuple{"RDEL", "CAT1", "Entregado"}, std::tuple{"RANU", "CAT1", "Anual"},
        std::tuple{"RPED", "CAT2", "Pedidos"}, std::tuple{"RSIN", "CAT3", "Sin categoría"}})
    AddRow("DInfo1", {{"INFORME", xb::Value(code)},
                      {"CATEGORIA", xb::Value(category)},
                      {"DESCRIPC", xb::Value(description)}});
  AddRow("DInfo3", {{"INFORME", xb::Value("RDEL")},
                    {"IDCOL", xb::Value(1)},
                    {"TITULO", xb::Value("Entregada")}});
  Open();
  std::vector<std::string> texts;
  bool opened = false;
  const auto double_click = [](HWND tree, HTREEITEM item, bool post) {
    // TRUE asks for the rectangle of the item's text alone, so its middle falls on the label and
    // not on the indent or the expand button. A label from 20 to 80 across and 16 to 32 down is
    // clicked at (50, 24).
    RECT rect{};
    TreeView_GetItemRect(tree, item, &rect, TRUE);
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // Sending returns once the click is handled, so its effect can be read at once. Posting
    // returns immediately, which the report needs: its double click opens a dialog that would hold
    // this step while later steps have to drive it.
    if (post)
      PostMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    else
      SendMessageA(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  };
  Script script;
  script.WaitForDialog("Restauración")
      .Do("read the tree", [&] { texts = TreeTexts(TreeOf(script.Target())); })
      .Do("double click the category",
          [&] {
            HWND tree = TreeOf(script.Target());
            HTREEITEM category = TreeView_GetRoot(tree);
            TreeView_SelectItem(tree, category);
            double_click(tree, category, false);
            // Only the expanded bit is read, straight after the sent click.
            opened = (TreeView_GetItemState(tree, category, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
          })
      .Do("double click the report", [&] {
        HWND tree = TreeOf(script.Target());
        ASSERT_TRUE(SelectText(tree, "Entregado"));
        double_click(tree, TreeView_GetSelection(tree), true);
      });
  script.WaitForDialog(" Restaurar informe");
  script.Press(IDOK);
  script.WaitFor("the restore", [this] { return !boxes_.shown().empty(); });
  script.WaitForDialog("Restauración");
  script.Press(IDCANCEL);
  script.Start();
  EXPECT_TRUE(RESTOREINF(*informe_));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(texts, (std::vector<std::string>{"Ventas", "  Anual", "  Entregado", "Compras",
                                             "  Pedidos", "CAT3", "  Sin categoría"}));
  EXPECT_TRUE(opened);
  // A single message, the one for the report, shows that the double click on the category restored
  // nothing.
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Informe restaurado.");
  EXPECT_EQ(Rows(reports::kVInformes, "RDEL", {"CATEGORIA", "DESCRIPC"}),
            std::vector<std::string>{"CAT1|Entregado"});
  EXPECT_EQ(Rows(reports::kVColumnas, "RDEL", {"TITULO"}), std::vector<std::string>{"Entregada"});
  // Anual stands under the same category as the restored report and must stay out of the live
  // tables.
  EXPECT_TRUE(Rows(reports::kVInformes, "RANU", {"DESCRIPC"}).empty());
}

// The restore started from the report tree: on leaving, the tree is there again, built anew with
// the restored report.
TEST_F(DesignerColumnsRestoreTest, TheReportTreeShowsTheRestoredReportAfterTheRestore) {
  testing::MakeDeliveredCopies(Folder());
  AddCategory("CAT1", "Ventas");
  // The report exists only among the delivered copies, so the live tree shows its category empty
  // until the restore.
  AddRow("DInfo1", {{"INFORME", xb::Value("RDEL")},
                    {"CATEGORIA", xb::Value("CAT1")},
                    {"DESCRIPC", xb::Value("Entregado")},
                    {"INFMASTER", xb::Value("RDEL")}});
  MenuAccess('2');
  InstallReportDesigner();
  std::vector<std::string> before, after;
  Script script;
  script.WaitForDialog("Informes").Do("read the tree", [&] {
    before = TreeTexts(TreeOf(script.Target()));
  });
  script.Press(418);
  script.WaitForDialog("Restauración").Do("choose the report", [&] {
    ASSERT_TRUE(SelectText(TreeOf(script.Target()), "Entregado"));
  });
  script.Press(102);
  script.WaitForDialog(" Restaurar informe");
  script.Press(IDOK);
  script.WaitFor("the restore", [this] { return !boxes_.shown().empty(); });
  script.WaitForDialog("Restauración");
  script.Press(IDCANCEL);
  // The tree is looked up again from the dialog now open; a handle kept from the first reading
  // would belong to the tree that was closed.
  script.WaitForDialog("Informes").Do("read the tree again", [&] {
    after = TreeTexts(TreeOf(script.Target()));
  });
  script.Press(411);
  script.Start();
  // The tree runs on a local TInforme over the test's folder, so Open is not called here.
  reports::TInforme informe(Folder());
  ActivateArbol(informe);
  EXPECT_TRUE(script.Finished()) << Script::DescribeRunning();
  EXPECT_EQ(before, std::vector<std::string>{"Ventas"});
  EXPECT_EQ(after, (std::vector<std::string>{"Ventas", "  Entregado"}));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Informe restaurado.");
}

}  // namespace
}  // namespace reports_ui

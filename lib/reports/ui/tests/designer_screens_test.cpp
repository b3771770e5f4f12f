// The report designer's screens driven by their control ids on a report folder built by code:
// the report dialog refusing an incomplete first page and then saving a new report with its
// creator's access, and the column window adding a master field, refusing to delete a column a
// formula names, moving a column and accepting the work rows back.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "base/process_state.h"
#include "base/table_access.h"
#include "designer_test_support.h"
#include "printing/preview.h"
#include "report_screens_test_support.h"
#include "reports/dictionary_reindex.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/reports_data_functions.h"
#include "reports/testing/designer_rows_text.h"
#include "reports_ui/designer_screens.h"
#include "reports_ui/report_screen_ports.h"
#include "reports_ui/report_tree_links.h"
#include "support/test_printers.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/conversions.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using kit::testing::Script;
using testing::ControlUnder;
using testing::DesignerScreensTest;
using testing::PressUnder;
using testing::ReadUnder;
using testing::SetUnder;

// The category comes in through the call and is not typed. The first accept is refused for the
// missing description; the dialog stays open with its fields, so the second one needs only what
// was lacking.
TEST_F(DesignerScreensTest, TheReportDialogRefusesAnIncompleteFirstPageThenSavesTheNewReport) {
  AddRow("Categor", {{"CATEGORIA", xb::Value("CAT1")}, {"INFDOC", xb::Value("I")}});
  AddRow("Tablas", {{"TABLA", xb::Value("CLIENTES")},
                    {"VISIBLE", xb::Value("S")},
                    {"DESCRIPC", xb::Value("Clientes")}});
  // The script never enters a page header, yet the saved report has CABECERA "001", the only
  // active header in the folder.
  AddRow("CabeH", {{"COD", xb::Value("001")}, {"ACTIVO", xb::Value(true)}});
  Open();
  Script script;
  script.WaitForDialog(" Constructor de informes");
  SetUnder(script, 201, "NUEVO");
  SetUnder(script, 206, "CLIENTES");
  script.Press(IDOK);  // no description: refused
  // The missing fields are filled only once the refusal is up; otherwise the first accept could
  // find the page complete.
  script.WaitFor("the refusal", [this] { return !boxes_.shown().empty(); });
  SetUnder(script, 205, "Informe nuevo");
  SetUnder(script, 207, "Listado nuevo");
  script.Press(IDOK);
  script.Start();
  EXPECT_TRUE(MngInformes(*informe_, false, "CAT1", ""));
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Debe rellenar los campos de la primera pestaña");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  // Much of this row was never typed: the new report is its own INFMASTER, and ACCESO1, MARGEN,
  // LINEASR and DESGLOSE take the values a new report starts with.
  EXPECT_EQ(
      Rows(reports::kVInformes, "NUEVO",
           {"CATEGORIA", "DESCRIPC", "TABLAMAST", "TITULO", "INFMASTER", "ACCESO1", "MARGEN",
            "LINEASR", "DESGLOSE", "CABECERA"}),
      std::vector<std::string>{"CAT1|Informe nuevo|CLIENTES|Listado nuevo|NUEVO|052|1|1|T|001"});
}

// One visit to the window goes through a refused delete, an added field and a move, and the work
// rows reach the table only through the final accept.
TEST_F(DesignerScreensTest, TheColumnWindowAddsRefusesMovesAndAccepts) {
  AddTwoColumnReport();
  Open();
  Script script;
  script.WaitForDialog(" Informe : Uno. Tabla maestra : Clientes");
  script.Press(111);  // delete the first column: a formula names it
  script.WaitFor("the refusal", [this] { return !boxes_.shown().empty(); });
  script.Press(110);  // add the field Saldo
  // Home and then Down makes the second row, Doble, current, wherever the added field left the
  // selection.
  script.Click(103).Key(VK_HOME).Key(VK_DOWN);
  script.Press(115);  // the second column goes up
  script.Press(IDOK);
  script.Start();
  EXPECT_TRUE(Columnas(*informe_, "R1"));
  EXPECT_TRUE(script.Finished());
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown()[0].text,
            "No puede eliminar una columna que forma parte de una columna calculada o acumulada. "
            "Antes debe "
            "eliminar la columna calculada o acumulada.");
  // Moving a column changes its place and not its IDCOL, so a formula that names a column by
  // number still holds. Doble keeps id 2 but starts at 1, Nombre follows at 12 and Saldo at 23,
  // each 11 further on.
  EXPECT_EQ(Rows(reports::kVColumnas, "R1", {"IDCOL", "TIPOCOL", "TITULO", "PINICIAL"}),
            (std::vector<std::string>{"1|1|Nombre|12", "2|4|Doble|1", "3|1|Saldo|23"}));
}

// Previews a report from the column window, then checks what the run leaves behind: no open work
// area under the master alias and no file in TEMP.
TEST_F(DesignerScreensTest, ThePreviewShowsTheReportsTitleAndEndsItsEmptyRowsTable) {
  // The test printers are set up before the report is opened, and the test stops here if they are
  // not ready.
  support::TestPrinters printers(folder_.path());
  ASSERT_TRUE(printers.Ready());
  AddTwoColumnReport();
  Open();
  std::string caption;
  int page = 0;
  Script script;
  script.WaitForDialog(" Informe : Uno. Tabla maestra : Clientes");
  script.Press(117);
  script.WaitFor("the preview", [] { return printing::Preview::Open() != nullptr; })
      .Do("read and close it", [&] {
        // Caption and page are copied out before Close, as the preview is not to be used
        // afterwards.
        printing::Preview* preview = printing::Preview::Open();
        char text[200] = {};
        GetWindowTextA(preview->Window().hWnd, text, sizeof text);
        caption = text;
        page = preview->nPage();
        preview->Close();
      });
  // The column window is cancelled only when the preview has gone.
  script.WaitFor("the preview closed", [] { return printing::Preview::Open() == nullptr; });
  script.Press(IDCANCEL);
  script.Start();
  EXPECT_FALSE(Columnas(*informe_, "R1"));
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(caption, "Clientes por saldo");
  EXPECT_EQ(page, 1);
  // The alias must have a name, or the next check would be looking for an area with an empty alias
  // and prove nothing. Area 0 means that no work area bears it.
  EXPECT_FALSE(informe_->cMasterAlias.empty());
  EXPECT_EQ(xb::Areas().AreaOfAlias(informe_->cMasterAlias), 0) << "the engine's end ends it";
  std::vector<xb::DirEntry> entries;
  (void)xb::ListDirectory(Folder() + "TEMP\\*.*", &entries);
  // Each file left over is a failure of its own, reported by name.
  for (const xb::DirEntry& e : entries) ADD_FAILURE() << "left in TEMP: " << e.name;
}

TEST_F(DesignerScreensTest, AColumnWindowWithoutColumnsRefusesThePreview) {
  AddRow("Tablas", {{"TABLA", xb::Value("CLIENTES")},
                    {"VISIBLE", xb::Value("S")},
                    {"DESCRIPC", xb::Value("Clientes")}});
  // The report and its master table are complete and only the rows in Columnas are lacking, so the
  // refusal can come from nothing else.
  AddRow("Informes", {{"INFORME", xb::Value("R2")},
                      {"TABLAMAST", xb::Value("CLIENTES")},
                      {"DESCRIPC", xb::Value("Dos")},
                      {"INFMASTER", xb::Value("R2")},
                      {"ACCESO1", xb::Value("052")}});
  Open();
  Script script;
  script.WaitForDialog(" Informe : Dos. Tabla maestra : Clientes");
  script.Press(117);
  script.WaitFor("the refusal", [this] { return !boxes_.shown().empty(); });
  // The refusal leaves the column window open, so it still has to be closed.
  script.Press(IDCANCEL);
  script.Start();
  EXPECT_FALSE(Columnas(*informe_, "R2"));
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Debe definir alguna columna");
  // The message alone would not show that the preview was held back, so that is checked too.
  EXPECT_EQ(printing::Preview::Open(), nullptr);
}

// "+" typed in the category opens the category list instead of being typed; the chosen code goes
// into the field.
TEST_F(DesignerScreensTest, ThePlusKeyInTheCategoryOpensTheCategoryList) {
  AddRow("Categor", {{"CATEGORIA", xb::Value("CAT2")}, {"INFDOC", xb::Value("I")}});
  Open();
  std::string category;
  Script script;
  script.WaitForDialog(" Constructor de informes");
  // The key is posted, not sent: it opens a list dialog, and a sent message would hold this step
  // until that dialog closed.
  script.Do("type + in the category",
            [&script] { PostMessageA(ControlUnder(script.Target(), 202), WM_CHAR, '+', 1); });
  script.WaitForDialog(" Seleccione Categorías");
  // The folder has a single category, so accepting the list without moving takes CAT2.
  script.Press(IDOK);
  script.WaitForDialog(" Constructor de informes");
  ReadUnder(script, 202, category);
  script.Press(IDCANCEL);
  script.Start();
  // The dialog is opened with an empty category, so the CAT2 read above can only have come from
  // the list.
  EXPECT_FALSE(MngInformes(*informe_, false, "", ""));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(category, "CAT2");
  EXPECT_TRUE(boxes_.shown().empty());
}

// Follows an order from its builder through the summary on the page to the saved condition,
// starting from the installed design actions and not from the dialog function itself.
TEST_F(DesignerScreensTest, AnOrderBuiltOnThePresentationPageReachesTheReportOnAccept) {
  AddEditableReport();
  for (int id : {1, 2})
    AddRow("Columnas", {{"INFORME", xb::Value("R1")},
                        {"IDCOL", xb::Value(id)},
                        {"TIPOCOL", xb::Value(1)},
                        {"TITULO", xb::Value(id == 1 ? "Nombre" : "Saldo")},
                        {"CAMPO", xb::Value("Colum" + std::to_string(id))},
                        {"TIPO", xb::Value("C")}});
  Open();
  // Must come before CurrentDesignActions is used below, since installing the ports changes which
  // actions that call gives.
  InstallReportScreenPorts();
  std::string summary;
  Script script;
  script.WaitForDialog(" Informe: Uno");
  PressUnder(script, 402);
  script.WaitForDialog(" Ordenar informe por ...");
  // The combo counts from 0 and index 2 is the second column, so the columns begin at index 1.
  script.Do("order by the second column",
            [&script] { SendDlgItemMessageA(script.Target(), 101, CB_SETCURSEL, 2, 0); });
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  ReadUnder(script, 401, summary);
  script.Press(IDOK);
  script.Start();
  EXPECT_TRUE(CurrentDesignActions().ModifyReport(*informe_, "R1"));
  EXPECT_TRUE(script.Finished());
  // The summary names the column by its title, Saldo, while the saved condition holds Colum2.
  EXPECT_EQ(summary, "Ordenar por Saldo");
  EXPECT_EQ(Rows(reports::kVCondicio, "R1", {"TIPO", "ORDEN", "CAMPO", "INFDOC", "ENLACE"}),
            std::vector<std::string>{"A|A|Colum2|I|1"});
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DesignerScreensTest, AFilterAddedThroughTheConditionBuilderReadsInWordsAndIsSaved) {
  AddEditableReport();
  // The column carries its table in CODEXPR and its field in CAMPOREL; the saved filter shows the
  // same two values in TABLA and CAMPO.
  AddRow("Columnas", {{"INFORME", xb::Value("R1")},
                      {"IDCOL", xb::Value(1)},
                      {"TIPOCOL", xb::Value(1)},
                      {"TITULO", xb::Value("Nombre")},
                      {"CAMPO", xb::Value("Colum1")},
                      {"TIPO", xb::Value("C")},
                      {"CODEXPR", xb::Value("CLIENTES")},
                      {"CAMPOREL", xb::Value("NOMBRE")}});
  Open();
  int lines = 0;
  std::string summary;
  Script script;
  script.WaitForDialog(" Informe: Uno");
  PressUnder(script, 502);
  script.WaitForDialog(" Constructor de expresiones");
  script.Press(102);
  script.WaitForDialog(" Condición");
  // Index 1 of the list is saved as OPERADOR "2", one more than the index, and reads "sea igual a"
  // in the summary.
  script.Do("operator: equal",
            [&script] { SendDlgItemMessageA(script.Target(), 102, CB_SETCURSEL, 1, 0); });
  script.SetText(104, "Ana");
  script.Press(IDOK);
  script.WaitForDialog(" Constructor de expresiones");
  // The builder must show the new condition as one line before it is accepted, while its list box
  // can still be read.
  script.Do("count the lines", [&] {
    lines = static_cast<int>(SendDlgItemMessageA(script.Target(), 101, LB_GETCOUNT, 0, 0));
  });
  script.Press(IDOK);
  script.WaitForDialog(" Informe: Uno");
  ReadUnder(script, 501, summary);
  script.Press(IDOK);
  script.Start();
  // MngInformes is given no report code here, so the report has to be found first.
  ASSERT_TRUE(SeekReportForTest("R1"));
  EXPECT_TRUE(MngInformes(*informe_, true));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(summary, "El contenido de la columna Nombre sea igual a Ana");
  EXPECT_EQ(Rows(reports::kVCondicio, "R1",
                 {"TIPO", "ORDEN", "COLUMNA", "TABLA", "CAMPO", "OPERADOR", "VALOR", "ENLACE"}),
            std::vector<std::string>{"C|A|Colum1|CLIENTES|NOMBRE|2|Ana|1"});
}

// The delivered report names a category that the live table lacks, so the restore depends on the
// one typed into the dialog.
TEST_F(DesignerScreensTest, TheSupervisorRestoresAReportUnderTheCategoryChosen) {
  testing::MakeDeliveredCopies(Folder());
  AddRow("DInfo1", {{"INFORME", xb::Value("RDEL")},
                    {"CATEGORIA", xb::Value("NUEVA")},
                    {"DESCRIPC", xb::Value("Entregado")}});
  AddRow("DInfo3", {{"INFORME", xb::Value("RDEL")},
                    {"IDCOL", xb::Value(1)},
                    {"TITULO", xb::Value("Entregada")}});
  AddRow("Categor", {{"CATEGORIA", xb::Value("CAT1")}, {"INFDOC", xb::Value("I")}});
  Open();
  // Called before the user becomes the Supervisor, this returns with a message and opens no
  // dialog, so it needs no script. Its message stays in the list, which is why the later waits
  // count to 2 and 3.
  EXPECT_FALSE(RESTOREINF(*informe_));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Esta opción es de uso exclusivo del usuario Supervisor.");

  base::CCODUSER("00");
  Script script;
  script.WaitForDialog("Restauración");
  script.Do("choose the report under its category", [&script] {
    HWND tree = GetDlgItem(script.Target(), 100);
    // With one delivered category holding one report, the root is the category and its first child
    // is the report.
    TreeView_SelectItem(tree, TreeView_GetChild(tree, TreeView_GetRoot(tree)));
  });
  script.Press(102);
  script.WaitForDialog(" Restaurar informe");
  script.SetText(103, "NOHAY");
  script.Press(IDOK);  // not a category
  script.WaitFor("the refusal", [this] { return boxes_.shown().size() == 2; });
  // Typed in small letters, the code is still found and is saved as "CAT1".
  script.SetText(103, "cat1");
  script.Press(IDOK);
  script.WaitFor("the restore", [this] { return boxes_.shown().size() == 3; });
  script.WaitForDialog("Restauración");
  script.Press(IDCANCEL);
  script.Start();
  EXPECT_TRUE(RESTOREINF(*informe_));
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(boxes_.shown().size(), 3u);
  EXPECT_EQ(boxes_.shown()[1].text, "Categoría no existe, o no es válida");
  EXPECT_EQ(boxes_.shown()[2].text, "Informe restaurado.");
  EXPECT_TRUE(informe_->lAbierto) << "the dictionary open again";
  // The category is the one typed and not the delivered NUEVA; the description comes from the
  // delivered copy.
  EXPECT_EQ(Rows(reports::kVInformes, "RDEL", {"CATEGORIA", "DESCRIPC"}),
            std::vector<std::string>{"CAT1|Entregado"});
  EXPECT_EQ(Rows(reports::kVColumnas, "RDEL", {"TITULO"}), std::vector<std::string>{"Entregada"});
}

TEST_F(DesignerScreensTest, AReportCopiedUnderANewCodeThenJoinedToTheFamilyOfItsSource) {
  AddRow("Informes", {{"INFORME", xb::Value("R1")},
                      {"CATEGORIA", xb::Value("CAT1")},
                      {"SUBCAT", xb::Value("S1")},
                      {"TABLAMAST", xb::Value("CLIENTES")},
                      {"DESCRIPC", xb::Value("Uno")},
                      {"INFMASTER", xb::Value("R1")},
                      {"MAESTRO", xb::Value(true)},
                      {"ACCESO1", xb::Value("052")}});
  AddRow("Columnas",
         {{"INFORME", xb::Value("R1")}, {"IDCOL", xb::Value(1)}, {"TITULO", xb::Value("Nombre")}});
  Open();
  // Each dialog function gets a script of its own, since each runs its dialog to the end before it
  // returns.
  Script copy;
  copy.WaitForDialog(" Duplicar informe");
  copy.SetText(102, "R1");
  copy.Press(IDOK);  // the code is taken
  copy.WaitFor("the refusal", [this] { return boxes_.shown().size() == 1; });
  // The code typed as "r2" is saved as "R2".
  copy.SetText(102, "r2").SetText(103, "CAT2").SetText(104, "Dos");
  copy.Press(IDOK);
  copy.Start();
  EXPECT_TRUE(DuplicateInforme(*informe_, "R1", true));
  EXPECT_TRUE(copy.Finished());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Nombre de informe duplicado");
  // The new category replaces CAT1, and the source's subcategory S1 is not carried over. INFMASTER
  // stays R1, so the copy begins in the family of its source.
  EXPECT_EQ(Rows(reports::kVInformes, "R2", {"CATEGORIA", "SUBCAT", "DESCRIPC", "INFMASTER"}),
            std::vector<std::string>{"CAT2||Dos|R1"});
  EXPECT_EQ(Rows(reports::kVColumnas, "R2", {"TITULO"}), std::vector<std::string>{"Nombre"});

  // The copy names the source as its head already; it leaves the family and joins it again.
  Script family;
  family.WaitForDialog(" Informes relacionados");
  family.Do("choose the copy",
            [&family] { SendDlgItemMessageA(family.Target(), 102, LB_SETCURSEL, 0, 0); });
  family.Press(104);
  // The lists are checked inside the step because they exist only while the dialog is open. After
  // the button each of them holds one report.
  family.Do("read the lists", [&] {
    EXPECT_EQ(SendDlgItemMessageA(family.Target(), 101, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageA(family.Target(), 102, LB_GETCOUNT, 0, 0), 1);
  });
  family.Press(IDOK);
  family.Start();
  EXPECT_TRUE(RelInforme(*informe_, "R2"));
  EXPECT_TRUE(family.Finished());
  // The copy named R1 as its head before and now names itself, so the accepted dialog has taken it
  // out of the family; the source's own row is unchanged.
  EXPECT_EQ(Rows(reports::kVInformes, "R2", {"INFMASTER"}), std::vector<std::string>{"R2"});
  EXPECT_EQ(Rows(reports::kVInformes, "R1", {"INFMASTER"}), std::vector<std::string>{"R1"});
}

TEST_F(DesignerScreensTest, TheDesignerIsInstalledBesideTheRunPorts) {
  InstallReportScreenPorts();
  // The addresses are compared because the question is which object is in use, not what it does.
  EXPECT_NE(&CurrentDesignActions(), &ReportDesignActions::Production());
}

}  // namespace
}  // namespace reports_ui

// Importing one table from the file dialog: the dialog's request, the folder remembered, the
// missing file and the refusal of a table already described, each with its message.
#include "reports_ui/dictionary_import.h"

#include <gtest/gtest.h>

#include "base/config_paths.h"
#include "base/process_state.h"
#include "kit/testing/scripted_dialogs.h"
#include "report_screens_test_support.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

// Drives the import of one table and the refresh of a described table on a dictionary created in
// the test's folder, with the file dialog and the message boxes scripted. A test sets the file the
// dialog will answer, calls the action, then checks the dialog's request, the boxes shown, the
// folder stored and what the dictionary or the result holds. The steps of a test build on each
// other: the folder a successful import stores is where the next dialog opens, and a table
// imported once is the duplicate refused later.
class DictionaryImportTest : public testing::ReportScreensTest {
 protected:
  DictionaryImportTest() : dialogs_override_(dialogs_) { base::CPATHSTART(folder_.Folder()); }
  ~DictionaryImportTest() override { base::CPATHSTART(""); }

  // Walks the records and leaves the table list's area at end of file; the position is not
  // restored.
  int DescribedTables(reports::TDictQZ& dict) {
    xb::WorkArea& area = *xb::AreaOf(dict.Alias(reports::kVTablas));
    int rows = 0;
    for (area.GoTop(); !area.Eof(); area.Skip()) ++rows;
    return rows;
  }

  // Must stay declared before the override that refers to it: members are destroyed in reverse
  // order, so the override goes first.
  kit::testing::ScriptedDialogs dialogs_;
  kit::ScopedOverride<kit::CommonDialogs> dialogs_override_;
};

TEST_F(DictionaryImportTest, ChosenFileIsImportedAndItsFolderRemembered) {
  const std::string data = folder_.Folder() + "DATOS\\";
  ASSERT_TRUE(xb::MakeFolder(data).ok());
  ASSERT_TRUE(xb::DbfTable::Create(data + "CLIENTES.DBF", {{"CODIGO", 'C', 6}}));
  base::SETCONFIGPATH(kImportFolderKey, folder_.Folder());
  reports::TDictQZ dict(folder_.Folder() + "INFORMES", true);
  dict.Activate();
  ASSERT_TRUE(dict.lAbierto);
  // Counted after the dictionary is opened, so the checks below see only the boxes of the imports.
  const size_t boxes_before = boxes_.shown().size();

  dialogs_.file = std::nullopt;  // cancelled
  EXPECT_FALSE(Import1Table(dict, false));
  ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.fileRequests[0].cInitialDir, folder_.Folder());
  EXPECT_EQ(dialogs_.fileRequests[0].cTitle, "Seleccione un fichero");
  EXPECT_EQ(dialogs_.fileRequests[0].cFilter, "Ficheros ( *.DBF ) | *.DBF");

  // The path lies in DATOS but no such file was created; the folder stored stays the old one, so a
  // failed choice is not remembered.
  dialogs_.file = data + "FALTA.DBF";
  EXPECT_FALSE(Import1Table(dict, false));
  ASSERT_EQ(boxes_.shown().size(), boxes_before + 1);
  EXPECT_EQ(boxes_.shown().back().text, "Fichero no existe");
  EXPECT_EQ(boxes_.shown().back().title, std::optional<std::string>("Atención"));
  EXPECT_EQ(base::CGETCONFIGPATH(kImportFolderKey), folder_.Folder());

  dialogs_.file = data + "CLIENTES.DBF";
  EXPECT_TRUE(Import1Table(dict, false));
  EXPECT_EQ(boxes_.shown().size(), boxes_before + 1);
  EXPECT_EQ(base::CGETCONFIGPATH(kImportFolderKey), data);
  EXPECT_EQ(DescribedTables(dict), 1);

  // The dialog still answers CLIENTES.DBF. It is asked before the name is checked, hence a new
  // request, now starting in DATOS.
  EXPECT_FALSE(Import1Table(dict, false));
  EXPECT_EQ(dialogs_.fileRequests.back().cInitialDir, data);
  ASSERT_EQ(boxes_.shown().size(), boxes_before + 2);
  EXPECT_EQ(boxes_.shown().back().text,
            "Ya existe una tabla con el nombre CLIENTES.\n\rDeberá eliminar la tabla antes de "
            "añadir otra con el mismo nombre");
  EXPECT_EQ(DescribedTables(dict), 1);
  dict.End();
}

// Refreshing a table from its file: declined, a file of another name refused, then done with the
// old and new fields answered and the folder remembered under the action's own key.
TEST_F(DictionaryImportTest, TableIsRefreshedFromTheChosenFile) {
  const std::string data = folder_.Folder() + "DATOS\\";
  ASSERT_TRUE(xb::MakeFolder(data).ok());
  ASSERT_TRUE(xb::DbfTable::Create(data + "CLIENTES.DBF", {{"CODIGO", 'C', 6}}));
  ASSERT_TRUE(xb::DbfTable::Create(data + "OTRA.DBF", {{"CODIGO", 'C', 6}}));
  reports::TDictQZ dict(folder_.Folder() + "INFORMES", true);
  dict.Activate();
  ASSERT_TRUE(dict.lAbierto);
  // Imported without the dialog, so the request list is still empty and the import's folder key
  // unset for the checks below.
  ASSERT_EQ(reports::ImportTable([&dict](int slot) { return dict.Alias(slot); },
                                 data + "CLIENTES.DBF", false)
                .kind,
            reports::ImportResult::kImported);
  // The file is replaced after being described: the dictionary keeps CODIGO with length 6 while
  // the file has length 9 and a new NIF.
  ASSERT_TRUE(xb::EraseFile(data + "CLIENTES.DBF").ok());
  ASSERT_TRUE(xb::DbfTable::Create(data + "CLIENTES.DBF", {{"CODIGO", 'C', 9}, {"NIF", 'C', 12}}));
  base::SETCONFIGPATH(kRefreshTableKey, folder_.Folder());
  const size_t before = boxes_.shown().size();

  // One answer per box, in order: 2 declines the first question, 1 accepts the second, 1 closes
  // the wrong name message, 1 accepts the third question.
  boxes_.Answer(2).Answer(1).Answer(1).Answer(1);
  EXPECT_FALSE(RefreshTableAction(dict, "CLIENTES", false));
  EXPECT_TRUE(dialogs_.fileRequests.empty());
  // This file exists and has the structure first described, so only its name can cause the
  // refusal.
  dialogs_.file = data + "OTRA.DBF";
  EXPECT_FALSE(RefreshTableAction(dict, "CLIENTES", false));
  ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.fileRequests[0].cTitle, "Seleccione fichero");
  EXPECT_EQ(dialogs_.fileRequests[0].cInitialDir, folder_.Folder());
  dialogs_.file = data + "CLIENTES.DBF";
  const std::optional<reports::RefreshResult> done = RefreshTableAction(dict, "CLIENTES", false);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->old_fields, (std::vector<reports::FieldLine>{{1, "CODIGO", "C", 6, 0}}));
  EXPECT_EQ(done->new_fields,
            (std::vector<reports::FieldLine>{{1, "CODIGO", "C", 9, 0}, {2, "NIF", "C", 12, 0}}));
  EXPECT_EQ(base::CGETCONFIGPATH(kRefreshTableKey), data);
  EXPECT_EQ(base::CGETCONFIGPATH(kImportFolderKey), "");
  std::vector<std::string> texts;
  for (size_t i = before; i < boxes_.shown().size(); ++i) texts.push_back(boxes_.shown()[i].text);
  const std::string question = "¿ Desea actualizar la estructura del fichero y sus indices ?";
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                question, question, "El fichero no existe o no tiene el mismo nombre", question}));
  boxes_.Answer(1);
  dialogs_.file = std::nullopt;
  // With true the question speaks of the indexes only. It is accepted and the dialog then
  // cancelled; the question being the last box shows that cancelling adds no message.
  EXPECT_FALSE(RefreshTableAction(dict, "CLIENTES", true));
  EXPECT_EQ(boxes_.shown().back().text, "¿ Desea actualizar la los indices de la tabla?");
  dict.End();
}

}  // namespace
}  // namespace reports_ui

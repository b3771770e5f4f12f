// Importing one table from the file dialog: the dialog's request, the folder remembered, the
// missing file and the refusal of a table already described, each with its message.
#include "reports_ui/dictionary_import.h"

#include <gtest/gtest.h>

#include "base/config_paths.h"
#include "base/process_state.h"
#include "kit/testing/scripted_dialogs.h"
#include "report_screens_test_support.h"
#include "reports/dictionary_tables.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

class DictionaryImportTest : public testing::ReportScreensTest {
 protected:
  DictionaryImportTest() : dialogs_override_(dialogs_) { base::CPATHSTART(folder_.Folder()); }
  ~DictionaryImportTest() override { base::CPATHSTART(""); }

  int DescribedTables(reports::TDictQZ& dict) {
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().AreaOfAlias(dict.Alias(reports::kVTablas)));
    int rows = 0;
    for (area.GoTop(); !area.Eof(); area.Skip()) ++rows;
    return rows;
  }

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
  const size_t boxes_before = boxes_.shown().size();

  dialogs_.file = std::nullopt;  // cancelled
  EXPECT_FALSE(Import1Table(dict, false));
  ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.fileRequests[0].cInitialDir, folder_.Folder());
  EXPECT_EQ(dialogs_.fileRequests[0].cTitle, "Seleccione un fichero");
  EXPECT_EQ(dialogs_.fileRequests[0].cFilter, "Ficheros ( *.DBF ) | *.DBF");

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

  EXPECT_FALSE(Import1Table(dict, false));
  EXPECT_EQ(dialogs_.fileRequests.back().cInitialDir, data);
  ASSERT_EQ(boxes_.shown().size(), boxes_before + 2);
  EXPECT_EQ(boxes_.shown().back().text,
            "Ya existe una tabla con el nombre CLIENTES.\n\rDeberá eliminar la tabla antes de "
            "añadir otra con el mismo nombre");
  EXPECT_EQ(DescribedTables(dict), 1);
  dict.End();
}

}  // namespace
}  // namespace reports_ui

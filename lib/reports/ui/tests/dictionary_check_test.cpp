// The dictionary checks through their memo dialog: the lines shown, the close button enabled at
// the end, "Chequeo.log" in the current folder with CR LF endings and the closing message; the
// relation check rebuilds the paths with RelTab taken exclusively.
#include "reports_ui/dictionary_check.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "base/table_access.h"
#include "report_screens_test_support.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using kit::testing::Script;

// Runs the dictionary's two file checks through their real dialog and compares the memo, the log
// file and the closing message. A fixture makes a temporary folder the current one, and a shared
// helper starts a script that reads the memo, presses the close button and so lets the check
// return. One test makes a table differ from its description; the other saves two chained
// relations and counts the rebuilt paths. The dictionary must be active before a check starts and
// is ended by each test.
constexpr int kMemo = 101;

class DictionaryCheckTest : public testing::ReportScreensTest {
 protected:
  // The old folder is read before the change, because the log goes to the current folder and the
  // destructor must put the old one back.
  DictionaryCheckTest() : kept_folder_(xb::CurrentFolder()) {
    EXPECT_TRUE(xb::SetCurrentFolder(folder_.Folder()).ok());
  }
  ~DictionaryCheckTest() override { (void)xb::SetCurrentFolder(kept_folder_); }

  std::string Log() const {
    std::string text;
    EXPECT_TRUE(xb::ReadWholeFile(folder_.Folder() + "Chequeo.log", &text).ok());
    return text;
  }

  // Runs the check, reading the memo and the close button's state when the dialog is up.
  std::string RunCheck(reports::TDictQZ& dict, DictionaryCheck kind, const std::string& company) {
    std::string memo;
    bool close_enabled = false;
    Script script;
    script.WaitForDialog(" Comprobación ... ").Do("read the memo", [&] {
      char buffer[8192] = {};
      GetDlgItemTextA(script.Target(), kMemo, buffer, sizeof buffer);
      memo = buffer;
      close_enabled = IsWindowEnabled(GetDlgItem(script.Target(), IDOK)) != FALSE;
    });
    script.Press(IDOK);
    // The script is started before the check because its steps have to run while CheckFiles holds
    // the dialog open.
    script.Start();
    EXPECT_TRUE(CheckFiles(dict, kind, company));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(close_enabled);
    return memo;
  }

  std::string kept_folder_;
};

TEST_F(DictionaryCheckTest, StructureCheckShowsItsLinesAndWritesTheLog) {
  const std::string data = folder_.Folder() + "DATOS\\";
  ASSERT_TRUE(xb::MakeFolder(data).ok());
  ASSERT_TRUE(xb::DbfTable::Create(data + "CLIENTES.DBF", {{"CODIGO", 'C', 6}}));
  // The old log is far longer than the new text, so appending to it, or overwriting without
  // cutting it, would leave some x's and fail the comparison below.
  ASSERT_TRUE(xb::WriteWholeFile(folder_.Folder() + "Chequeo.log", std::string(9000, 'x')).ok());
  reports::TDictQZ dict(folder_.Folder() + "INFORMES", true);
  dict.Activate();
  ASSERT_TRUE(dict.lAbierto);
  const reports::DictAlias alias = [&dict](int slot) { return dict.Alias(slot); };
  ASSERT_EQ(reports::ImportTable(alias, data + "CLIENTES.DBF", false).kind,
            reports::ImportResult::kImported);
  ASSERT_TRUE(xb::EraseFile(data + "CLIENTES.DBF").ok());
  // The table was imported with CODIGO of length 6 and is created again with length 8. The
  // expected lines put the file on the left and the dictionary on the right, hence 8 -> 6.
  ASSERT_TRUE(xb::DbfTable::Create(data + "CLIENTES.DBF", {{"CODIGO", 'C', 8}}));
  const size_t boxes_before = boxes_.shown().size();

  const std::string memo = RunCheck(dict, DictionaryCheck::kStructures, data);
  const std::string expected =
      "Comprobando tabla : CLIENTES\r\n"
      "   Campo no coindice CODIGO\r\n"
      "      Fichero -> Diccionario\r\n"
      "      Nombre : CODIGO -> CODIGO\r\n"
      "      Tipo : C -> C\r\n"
      "      Longitud :          8 ->          6\r\n"
      "      Decimal :          0 ->          0\r\n"
      "Comprobación NO OK\r\n";
  EXPECT_EQ(memo, expected);
  EXPECT_EQ(Log(), expected);
  ASSERT_EQ(boxes_.shown().size(), boxes_before + 1);
  EXPECT_EQ(boxes_.shown().back().text,
            "Comprobación finalizada. Vea resultados en el fichero Chequeo.log");
  dict.End();
}

TEST_F(DictionaryCheckTest, RelationCheckRebuildsThePathsWithRelTabExclusive) {
  reports::TDictQZ dict(folder_.Folder() + "INFORMES", true);
  dict.Activate();
  ASSERT_TRUE(dict.lAbierto);
  reports::RelationRow ab{"A", "K", "B", "", "", "", 0, false};
  reports::RelationRow bc{"B", "K", "C", "", "", "", 0, false};
  ASSERT_EQ(reports::SaveRelation(dict.Alias(reports::kVRelacion), dict.Alias(reports::kVRelTab),
                                  ab, false),
            0);
  ASSERT_EQ(reports::SaveRelation(dict.Alias(reports::kVRelacion), dict.Alias(reports::kVRelTab),
                                  bc, false),
            0);
  const std::string memo = RunCheck(dict, DictionaryCheck::kRelations, "");
  // Both relation numbers are expected twice, as 1, 2 and then 1, 2 again.
  EXPECT_EQ(memo,
            "   Relación nº :     1\r\n   Relación nº :     2\r\n"
            "   Relación nº :     1\r\n   Relación nº :     2\r\n");
  EXPECT_EQ(Log(), memo);
  // The check takes RelTab exclusively, so the dictionary must be found open again before its area
  // is read.
  ASSERT_TRUE(dict.lAbierto);
  xb::WorkArea& paths = *xb::AreaOf(dict.Alias(reports::kVRelTab));
  int rows = 0;
  for (paths.GoTop(); !paths.Eof(); paths.Skip()) ++rows;
  EXPECT_EQ(rows, 3);  // A->B, B->C and A->C
  dict.End();
}

}  // namespace
}  // namespace reports_ui

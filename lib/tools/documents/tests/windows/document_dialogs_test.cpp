// The document dialogs on real windows: the scan type dialog driven as a user would, and the
// re-index under its progress dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/config_paths.h"
#include "base/data_paths.h"
#include "base/process_state.h"
#include "base/testing/base_test.h"
#include "base/views.h"
#include "controls/tmeter.h"
#include "kit/processes.h"
#include "kit/testing/script.h"
#include "kit/testing/scripted_dialogs.h"
#include "kit/testing/watchdog.h"
#include "stock/dialog_classes.h"
#include "tools/document_folder.h"
#include "tools/document_picking.h"
#include "tools/document_tables.h"
#include "window/testing/windows_test.h"
#include "xbase/text_functions.h"

namespace {

using std::chrono::seconds;

constexpr const char* kScanKey = "gestdoc.escaner";

// Shares the bridge's answer and record files with the other tests that use the double, so both
// are erased before each test and the double falls back to accepting.
class DocumentDialogsTest : public base::testing::BaseTest {
 protected:
  DocumentDialogsTest() {
    controls::AddControlClassHooks();
    stock::RegisterDialogClasses();
    base::CPATHSTART(folder_.Folder());
    (void)xb::EraseFile(kit::RunningProgramFolder() + "Pomrake.answer");
    (void)xb::EraseFile(kit::RunningProgramFolder() + "Pomrake.record");
  }
  ~DocumentDialogsTest() override {
    // Windows go first, while the tables and views they may show still exist.
    window::testing::DestroyTableWindows();
    tools::LCLOSEGESTDOCFILES();
    tools::ResetDocumentTables();
    base::ResetViews();
    base::CPATHSTART("");
  }
};

TEST_F(DocumentDialogsTest, TheScanDialogScansInTheTypeChosenAndRestoresTheCurrentFolder) {
  kit::testing::ScriptedDialogs dialogs;
  dialogs.file = folder_ / "hoja";
  kit::ScopedOverride<kit::CommonDialogs> keep(dialogs);
  base::SETCONFIGPATH(kScanKey, folder_.Folder(), base::ConfigPathMode::ClaveEmpresaUsuario);
  const std::string current = xb::CurrentFolder();

  // Set up before the dialog opens, because the call that shows it does not return until it is
  // closed.
  kit::testing::Watchdog watchdog(seconds(20));
  kit::testing::Script script;
  // Read inside the script, since the dialog and its buttons no longer exist when the checks run.
  bool bmp_first = false;
  // The file's appearance is awaited before closing, so the dialog is not shut in the middle of
  // the scan.
  script.WaitForDialog(" Seleccione tipo de imagen")
      .Do("BMP is the first choice",
          [&] { bmp_first = IsDlgButtonChecked(script.Target(), tools::kScanBmp) == BST_CHECKED; })
      .Click(tools::kScanJpg)
      .Press(tools::kScanRun)
      .WaitFor("the scanned file", [&] { return xb::FileExists(folder_ / "hoja.JPG"); })
      .Press(tools::kScanClose);
  // Must start before GETSCANNERIMAGE, which blocks this function while the script presses the
  // buttons.
  script.Start();
  std::string file;
  std::vector<std::string> shown;
  tools::GETSCANNERIMAGE(
      file, [&](const std::string& text) { shown.push_back(text); }, kScanKey);
  ASSERT_TRUE(script.Finished());
  EXPECT_TRUE(bmp_first);
  EXPECT_EQ(file, folder_ / "hoja.JPG");
  EXPECT_EQ(shown, std::vector<std::string>{folder_ / "hoja.JPG"});
  EXPECT_EQ(xb::CurrentFolder(), current);
}

TEST_F(DocumentDialogsTest, ReindexDropsRowsWithoutTheirFile) {
  tools::CPATHGESTDOC_DBF(folder_.Folder());
  tools::CPATHGESTDOC(folder_ / "Images\\");
  base::CPATHTMP(folder_.Folder());
  ASSERT_TRUE(tools::LOPENGESTDOCFILES());
  xb::WorkArea& rows = tools::GestDocArea();
  // DOCNAME is filled without writing a file, so at this point all three rows lack theirs.
  for (const char* name : {"GD000001.pdf", "GD000002.pdf", "GD000003.pdf"}) {
    ASSERT_TRUE(rows.AppendBlank());
    rows.FieldPut(rows.FieldPos("IDDOC"), xb::Value("A"));
    rows.FieldPut(rows.FieldPos("DOCNAME"), xb::Value(name));
    rows.Unlock();
  }
  // Only the second row gets its file, so the survivor is neither the first nor the last record.
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "Images\\GD000002.pdf", "x"));
  ASSERT_TRUE(tools::LCLOSEGESTDOCFILES());
  // Closing has reset the folders to their defaults, and the re-index must find the tables and the
  // Images folder of this test.
  tools::CPATHGESTDOC_DBF(folder_.Folder());
  tools::CPATHGESTDOC(folder_ / "Images\\");

  kit::testing::Watchdog watchdog(seconds(20));
  EXPECT_TRUE(tools::GD_REINDEX());
  ASSERT_TRUE(tools::LOPENGESTDOCFILES());
  xb::WorkArea& after = tools::GestDocArea();
  // RecCount includes deleted records, so 1 shows that the two rows were physically removed and
  // not just marked.
  EXPECT_EQ(after.RecCount(), 1u);
  after.GoTop();
  EXPECT_EQ(xb::RTrim(after.FieldGet(after.FieldPos("DOCNAME")).TextOr()), "GD000002.pdf");
  ASSERT_TRUE(tools::LCLOSEGESTDOCFILES());
}

}  // namespace

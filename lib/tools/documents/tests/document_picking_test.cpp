// Picking a file from disk and scanning one through the scanning bridge's double (built beside this
// test program): what the user is asked and told, what the field shows and what is stored.
#include "tools/document_picking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/config_paths.h"
#include "base/data_paths.h"
#include "base/process_state.h"
#include "base/testing/base_test.h"
#include "kit/processes.h"
#include "kit/testing/no_dlls.h"
#include "kit/testing/scripted_dialogs.h"
#include "tools/twain.h"

namespace {

// The fixture stores a folder under this key and the picks and scans pass the same key, so
// Stored() sees what they leave behind.
constexpr const char* kPickKey = "gestdoc.origen";

class DocumentPickingTest : public base::testing::BaseTest {
 protected:
  DocumentPickingTest() : dialogs_override_(dialogs_) {
    base::CPATHSTART(folder_.Folder());
    ClearBridge();
    // The stored folder, so that the classic dialog (the seam) is the one shown.
    base::SETCONFIGPATH(kPickKey, folder_.Folder(), base::ConfigPathMode::ClaveEmpresaUsuario);
  }
  ~DocumentPickingTest() override {
    ClearBridge();
    // The start folder outlives the fixture, so it is emptied here rather than left pointing at
    // this test's folder.
    base::CPATHSTART("");
  }

  // Joins without adding a separator, so it relies on the program's folder ending in a backslash.
  static std::string Beside(const std::string& name) { return kit::RunningProgramFolder() + name; }
  // Results are discarded because either file may not exist yet, as in a test that never reaches
  // the bridge.
  static void ClearBridge() {
    (void)xb::EraseFile(Beside("Pomrake.record"));
    (void)xb::EraseFile(Beside("Pomrake.answer"));
  }
  // The first line answers the choice of source and the second the acquisition, "1" for success
  // and "0" for failure. With no answer file the double accepts both, which the tests of
  // successful scans rely on.
  static void AnswerBridge(const std::string& source, const std::string& acquisition) {
    ASSERT_TRUE(xb::WriteWholeFile(Beside("Pomrake.answer"), source + "\n" + acquisition + "\n"));
  }
  // A missing record reads as "", which is how a test proves that the bridge was not called at
  // all.
  static std::string BridgeRecord() {
    std::string text;
    if (!xb::ReadWholeFile(Beside("Pomrake.record"), &text)) return "";
    return text;
  }
  // An unreadable file gives "", so a missing scan fails the signature comparison instead of
  // stopping the test.
  static std::string Head(const std::string& file, size_t bytes) {
    std::string text;
    if (!xb::ReadWholeFile(file, &text)) return "";
    return text.substr(0, bytes);
  }
  std::string Stored() const {
    return base::CGETCONFIGPATH(kPickKey, base::ConfigPathMode::ClaveEmpresaUsuario);
  }

  // Declared before the override that refers to it, so it is built first and destroyed last.
  kit::testing::ScriptedDialogs dialogs_;
  kit::ScopedOverride<kit::CommonDialogs> dialogs_override_;
  std::vector<std::string> shown_;
  // Appends instead of replacing, so a test sees how many times the field was written as well as
  // its last text. Loops over cases must clear shown_ first.
  tools::ShowInField show_ = [this](const std::string& text) { shown_.push_back(text); };
};

TEST_F(DocumentPickingTest, APickedDocumentIsShownAndItsFolderKept) {
  const std::string current = xb::CurrentFolder();
  // The blanks around the name must be trimmed from the result, the field and the stored folder.
  // The test does not create this file: only the path's text matters.
  dialogs_.file = " C:\\Docs\\Factura.PDF ";
  std::string file;
  EXPECT_TRUE(tools::GETDOCUMENTFROMDISK(file, show_, kPickKey));
  EXPECT_EQ(file, "C:\\Docs\\Factura.PDF");
  EXPECT_EQ(shown_, std::vector<std::string>{"C:\\Docs\\Factura.PDF"});
  EXPECT_EQ(Stored(), "C:\\Docs\\");
  ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.fileRequests[0].cTitle, "Seleccione un documento");
  EXPECT_EQ(dialogs_.fileRequests[0].cFilter,
            "Imágenes | *.bmp;*.jpg;*.gif | Documentos Office | *.doc;*.xls;*.rtf;*.txt | "
            "Archivos PDF | *.pdf | Todos | *.*");
  EXPECT_EQ(dialogs_.fileRequests[0].cInitialDir, folder_.Folder());
  EXPECT_EQ(xb::CurrentFolder(), current);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DocumentPickingTest, AProgramOrNoFileClearsTheField) {
  // An unset choice stands for a cancelled dialog, which clears the field like a refused program
  // but shows no message.
  struct Case {
    std::optional<std::string> chosen;
    bool refused;
  };
  // The mixed case of "Setup.Exe" checks that the extension is compared without regard to case.
  for (const Case& c :
       {Case{"C:\\Prog\\Setup.Exe", true}, Case{"D:\\a.vbs", true}, Case{std::nullopt, false}}) {
    dialogs_.file = c.chosen;
    shown_.clear();
    boxes_ = {};
    // Starts with text so that the clearing can be seen.
    std::string file = "antes";
    EXPECT_FALSE(tools::GETDOCUMENTFROMDISK(file, show_, kPickKey));
    EXPECT_EQ(file, "");
    EXPECT_EQ(shown_, std::vector<std::string>{""});
    EXPECT_EQ(Stored(), folder_.Folder()) << "the kept folder does not move";
    ASSERT_EQ(boxes_.shown().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(boxes_.shown()[0].text,
                "No es posible asociar un archivo ejecutable a un documento.");
      EXPECT_EQ(boxes_.shown()[0].title, " Atención, Error");
    }
  }
}

TEST_F(DocumentPickingTest, AScanIsWrittenWhereTheUserSaidInTheFormatChosen) {
  struct Case {
    int type;
    const char* chosen;
    const char* written;
    const char* filter;
    const char* entry;
    std::string head;
  };
  // Type 1 gives BMP and 2 gives JPG. A name without extension receives it in capitals ("hoja"
  // becomes "hoja.BMP"), while "ya.bmp" already has one and keeps it as typed.
  const std::vector<Case> cases = {
      {1, "hoja", "hoja.BMP", "Archivos BMP (*.bmp) | *.bmp", "bmp", "BM"},
      {2, "foto", "foto.JPG", "Archivos JPG (*.jpg) | *.jpg", "jpg", "\xFF\xD8"},
      {1, "ya.bmp", "ya.bmp", "Archivos BMP (*.bmp) | *.bmp", "bmp", "BM"},
  };
  for (const Case& c : cases) {
    // The double adds to its record call after call and the record is compared whole, so lines of
    // the previous case would break the match.
    ClearBridge();
    shown_.clear();
    dialogs_.fileRequests.clear();
    dialogs_.file = folder_ / c.chosen;
    const std::string written = folder_ / c.written;
    EXPECT_EQ(tools::GOGETSCAN(c.type, nullptr, show_, kPickKey), written);
    EXPECT_EQ(Head(written, 2), c.head) << c.written;
    EXPECT_EQ(shown_, std::vector<std::string>{written});
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs_.fileRequests[0].lSave);
    EXPECT_EQ(dialogs_.fileRequests[0].cFilter, c.filter);
    // A full scan is four calls in this order: open, choose the source, acquire in the chosen
    // format, release. 4242 is the connection the double hands out, repeated in the calls that
    // follow the opening.
    EXPECT_EQ(BridgeRecord(), "init|0\nselect|4242\n" + std::string(c.entry) + "|4242|" + written +
                                  "\nrelease|4242\n");
  }
  EXPECT_EQ(Stored(), folder_.Folder());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DocumentPickingTest, ARefusedSourceOrAFailedScanGivesNoName) {
  dialogs_.file = folder_ / "hoja";
  // The source is refused, so the acquisition's "1" is never used: the record goes from select
  // straight to release.
  AnswerBridge("0", "1");
  EXPECT_EQ(tools::GOGETSCAN(1, nullptr, show_, kPickKey), "");
  EXPECT_EQ(shown_, std::vector<std::string>{""});
  EXPECT_TRUE(boxes_.shown().empty()) << "a refused source is not an error to show";
  EXPECT_EQ(BridgeRecord(), "init|0\nselect|4242\nrelease|4242\n");

  ClearBridge();
  AnswerBridge("1", "0");
  EXPECT_EQ(tools::GOGETSCAN(2, nullptr, show_, kPickKey), "");
  // The count covers the whole test, so this single box belongs to the failed acquisition.
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "No se pudo escanear");
  EXPECT_EQ(boxes_.shown()[0].title, " Atención, error");
  EXPECT_FALSE(xb::FileExists(folder_ / "hoja.JPG"));
  EXPECT_EQ(BridgeRecord(),
            "init|0\nselect|4242\njpg|4242|" + folder_ / "hoja.JPG" + "\nrelease|4242\n");
}

TEST_F(DocumentPickingTest, NoPlaceChosenStopsBeforeTheScanner) {
  // An unset file is the user cancelling the save dialog.
  dialogs_.file.reset();
  EXPECT_EQ(tools::GOGETSCAN(1, nullptr, show_, kPickKey), "");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "Debe seleccionar una ubicación para almacenar la imagen escaneada.");
  EXPECT_EQ(boxes_.shown()[0].title, " Atención, proceso cancelado");
  EXPECT_EQ(BridgeRecord(), "");
}

TEST_F(DocumentPickingTest, WithoutTheBridgeNothingIsScannedAndTheUserIsTold) {
  kit::testing::NoDlls no_dlls;
  // Declared after no_dlls, so the normal loader is back before the object it was replaced with
  // goes away.
  kit::ScopedOverride<kit::DllLoader> loader(no_dlls);
  dialogs_.file = folder_ / "hoja";
  EXPECT_EQ(tools::GOGETSCAN(1, nullptr, show_, kPickKey), "");
  EXPECT_EQ(shown_, std::vector<std::string>{""});
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_NE(boxes_.shown()[0].text.find("Pomrake.dll"), std::string::npos);
  EXPECT_FALSE(xb::FileExists(folder_ / "hoja.BMP"));
}

TEST_F(DocumentPickingTest, ChoosingTheSourceAgainOpensANewConnection) {
  // The constructor already opens a connection, and the first SelectSrc uses it. The second
  // releases it and opens another before selecting, hence the release and second init in the
  // record.
  tools::TTwain scanner(nullptr);
  EXPECT_EQ(scanner.pTwain, 4242);
  EXPECT_TRUE(scanner.SelectSrc());
  EXPECT_TRUE(scanner.SelectSrc());
  EXPECT_TRUE(scanner.Acquire(folder_ / "x.png", 2));
  EXPECT_EQ(Head(folder_ / "x.png", 4), "\x89PNG");
  // Read while the scanner is still in scope, so no final release is expected.
  EXPECT_EQ(BridgeRecord(),
            "init|0\nselect|4242\nrelease|4242\ninit|0\nselect|4242\nacquire|4242|" +
                folder_ / "x.png" + "|2\n");
}

}  // namespace

// Mail, file dialogs and archives through the doubles of the maker's components (built beside
// this test program): what each call hands over, exactly, and what a missing component gives.
#include <gtest/gtest.h>

#include "base/file_dialogs.h"
#include "base/mail_service.h"
#include "base/testing/base_test.h"
#include "base/zip_service.h"
#include "kit/processes.h"
#include "kit/testing/no_dlls.h"
#include "kit/testing/recording_launcher.h"
#include "kit/testing/scripted_dialogs.h"
#include "xbase/file_services.h"

namespace base {
namespace {

using testing::BaseTest;

// The double's record and answer files beside this program; each test starts without them.
class OutsideServicesTest : public BaseTest {
 protected:
  // Cleared at both ends because the files lie beside the program and outlive it: a run that broke
  // off could leave an answer, or a record that later lines would be added to.
  OutsideServicesTest() { Clear(); }
  ~OutsideServicesTest() override { Clear(); }

  // The folder must already end in a separator, since the name is simply appended.
  static std::string Beside(const std::string& name) { return kit::RunningProgramFolder() + name; }
  static void Clear() {
    for (const char* name : {"Maltrune", "Dialvern", "Qelb.Zip"}) {
      (void)xb::EraseFile(Beside(std::string(name) + ".record"));
      (void)xb::EraseFile(Beside(std::string(name) + ".answer"));
    }
  }
  static void Answer(const std::string& name, const std::string& text) {
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
    // without its scripted answer.
    ASSERT_TRUE(xb::WriteWholeFile(Beside(name + ".answer"), text));
  }
  static std::string Recorded(const std::string& name) {
    std::string text;
    // A component that was never called leaves no record and reads as "", so a comparison with the
    // expected line fails plainly.
    if (!xb::ReadWholeFile(Beside(name + ".record"), &text)) return "";
    return text;
  }
};

TEST_F(OutsideServicesTest, MailJoinsRecipientsByKindAndAttachmentsByBar) {
  Answer("Maltrune", "7");
  const int result = QELBSENDMAIL(
      {.subject = "Factura",
       .body = "Adjunta",
       .show_user_interface = true,
       .recipients = {xb::Value::ArrayOf({"a@x.es", "A", 1}), xb::Value::ArrayOf({"b@x.es", "B"}),
                      xb::Value::ArrayOf({"c@x.es", "C", 2}),
                      xb::Value::ArrayOf({"d@x.es", "D", 3})},
       .attachments = {xb::Value(" C:\\f1.pdf "), xb::Value::ArrayOf({"C:\\f2.pdf", 1}),
                       xb::Value("  ")},
       .configuration = "Correo",
       .confirm = false});
  EXPECT_EQ(result, 7);
  // The 0 and 1 after the configuration are confirm and show_user_interface. The bar between the
  // two files is part of one value, although the record separates its values with the same sign.
  EXPECT_EQ(Recorded("Maltrune"),
            "Correo|0|1|a@x.es, b@x.es|c@x.es|d@x.es|Factura|Adjunta|C:\\f1.pdf|C:\\f2.pdf\n");
}

TEST_F(OutsideServicesTest, MissingComponentsAnswerMinusOneOrNothingWithoutAMessage) {
  kit::testing::NoDlls no_dlls;
  kit::ScopedOverride<kit::DllLoader> loader(no_dlls);
  EXPECT_EQ(QELBMAILSENDMAIL("", 0, 0, "a@x.es", "", "", "s", "b", ""), -1);
  EXPECT_EQ(W7CGETFILEOPEN("t", "C:\\", "", "*.*", 1), "");
  EXPECT_EQ(W7OPENAFOLDER("t", "C:\\"), "");
  // One load for each of the three calls: a failed load is neither retried nor remembered for the
  // next call.
  EXPECT_EQ(no_dlls.loads, 3);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(OutsideServicesTest, FileChoiceUsesTheClassicDialogForARealFolderAndTheComponentElse) {
  kit::testing::ScriptedDialogs dialogs;
  dialogs.file = "C:\\Datos\\Clientes.dbf";
  kit::ScopedOverride<kit::CommonDialogs> keep(dialogs);

  EXPECT_EQ(CGETFILEEX({.filter = " *.dbf ", .title = "Tabla", .initial_folder = folder_.path()}),
            "C:\\Datos\\Clientes.dbf");
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  // The filter is trimmed, then used twice: once in the visible description and once as the
  // pattern.
  EXPECT_EQ(dialogs.fileRequests[0].cFilter, "Ficheros ( *.dbf ) | *.dbf");
  EXPECT_EQ(dialogs.fileRequests[0].nFlags,
            static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST));
  // Saving drops the demand that the file exist, since a new name is allowed, and hides the
  // read-only box instead.
  CGETFILEEX({.initial_folder = folder_.path(), .save = true});
  EXPECT_EQ(dialogs.fileRequests[1].nFlags,
            static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY));

  // Placed after the classic half so that half is checked on every Windows; what follows needs the
  // component to be chosen.
  if (ClassicWindows()) GTEST_SKIP() << "this Windows uses the classic dialogs everywhere";
  // The answer file stays until Clear, so the file choice and the folder choice below both receive
  // the same path.
  Answer("Dialvern", "D:\\Elegido.txt");
  EXPECT_EQ(CGETFILEEX({.filter = "",
                        .title = "Abrir",
                        .filter_index = 2,
                        .initial_folder = folder_ / "NoExiste",
                        .default_name = "x.txt"}),
            "D:\\Elegido.txt");
  EXPECT_EQ(CGETFOLDEREX("Carpeta", ""), "D:\\Elegido.txt");
  // One line for each call, in order. A starting folder that does not exist and an empty one are
  // both replaced by kComputerFolder, and an empty filter becomes *.*.
  EXPECT_EQ(Recorded("Dialvern"), std::string("open|Abrir|") + kComputerFolder +
                                      "|x.txt|Ficheros ( *.* ) | *.*|2\nfolder|Carpeta|" +
                                      kComputerFolder + "\n");
  EXPECT_EQ(dialogs.fileRequests.size(), 2u) << "the classic dialog was not shown again";
}

TEST_F(OutsideServicesTest, FolderBrowsersTakeTheirFlagsAndStartingPlace) {
  kit::testing::ScriptedDialogs dialogs;
  dialogs.folder = "C:\\Elegida";
  kit::ScopedOverride<kit::CommonDialogs> keep(dialogs);
  EXPECT_EQ(CGETFOLDER("Origen", folder_.path()), "C:\\Elegida");
  EXPECT_EQ(CGETFOLDEREX("Origen", folder_.path()), "C:\\Elegida");
  EXPECT_EQ(CGETDIR("Destino"), "C:\\Elegida");
  ASSERT_EQ(dialogs.folderRequests.size(), 3u);
  EXPECT_EQ(dialogs.folderRequests[0].nFlags, 0x53u);
  EXPECT_EQ(dialogs.folderRequests[0].cInitialDir, folder_.path());
  EXPECT_EQ(dialogs.folderRequests[2].nFlags, 3u);
  EXPECT_EQ(dialogs.folderRequests[2].cInitialDir, "");
  // An empty optional plays the user closing the dialog, which the caller sees as an empty path.
  dialogs.folder.reset();
  EXPECT_EQ(QZCGETDIR("Destino"), "") << "cancelled";
}

TEST_F(OutsideServicesTest, ZipCommandLinesQuoteEveryValueAndRefuseAQuoteInOne) {
  // The file mask is trimmed, while the destination folder of the unzip below keeps its spaces. An
  // empty password leaves out the -P switch altogether.
  EXPECT_EQ(ZipCommand("C:\\Copia.zip", "  *.dbf  ", ""),
            "Qelb.Zip.exe -C -F\"C:\\Copia.zip\" \"*.dbf\"");
  EXPECT_EQ(UnzipCommand("C:\\Copia.zip", " C:\\Destino ", "clave"),
            "Qelb.Zip.exe -U -F\"C:\\Copia.zip\" \" C:\\Destino \" -P\"clave\"");
  // A quote inside a value would end its quoted argument early and turn the rest into further
  // arguments, so no command is built at all.
  EXPECT_FALSE(ZipCommand("C:\\a.zip\" & del *", "x", ""));
  EXPECT_FALSE(UnzipCommand("a.zip", "b", "pw\"d"));

  kit::testing::RecordingLauncher launcher;
  {
    // The recording launcher lasts only for this block; the call after it has to start a real
    // process.
    kit::ScopedOverride<kit::ProcessLauncher> keep(launcher);
    EXPECT_EQ(_ZIPFILES("a.zip", "b\" c", ""), -1);
    EXPECT_TRUE(launcher.runs().empty()) << "a refused command never runs";
    EXPECT_EQ(_UNZIPFILES("a.zip", "C:\\D", ""), 0);
    ASSERT_EQ(launcher.runs().size(), 1u);
    EXPECT_EQ(launcher.runs()[0].show, SW_HIDE);
    EXPECT_TRUE(launcher.runs()[0].waited);
  }
  // The real start: the program beside this one is found and run with the command line.
  EXPECT_EQ(_ZIPFILES("C:\\Copia.zip", "*.dbf", "k"), 0);
  // The record holds the arguments as the started program received them, without its own name, so
  // it also shows that the quotes arrive intact.
  EXPECT_EQ(Recorded("Qelb.Zip"), "-C -F\"C:\\Copia.zip\" \"*.dbf\" -P\"k\"\n");
}

TEST(FileNoPath, LastComponentOrAfterTheColon) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Datos\\Clientes.dbf", "Clientes.dbf"},
      {"C:\\Datos\\", "\\Datos\\"},  // ends with a backslash: the colon rule
      {"C:Clientes.dbf", "Clientes.dbf"},
      {"Clientes.dbf", "Clientes.dbf"},
      {"\\\\srv\\share\\f.txt", "f.txt"},
  };
  // A path with neither backslash nor colon comes back whole, and the network path has no colon,
  // so its last backslash decides.
  for (const auto& [path, name] : cases) EXPECT_EQ(CFILENOPATHEX(path), name) << path;
}

}  // namespace
}  // namespace base

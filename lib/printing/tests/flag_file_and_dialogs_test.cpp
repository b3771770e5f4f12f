// The print flag file around the driver calls, the dialogs' flags and their answers, and the
// functions other layers call by name.
#include <direct.h>

#include <functional>

#include "printer_fixture.h"
#include "printing/flag_file.h"
#include "printing/printing_functions.h"

namespace printing_tests {
namespace {

// Dialogs that record each structure they were shown and answer through `answer`.
class ScriptedPrintDialogs final : public printing::PrintDialogs {
 public:
  std::function<BOOL(PRINTDLGA&)> answer;
  std::vector<DWORD> flags;
  std::vector<bool> flag_file_present;
  DWORD error = 0;
  BOOL Show(PRINTDLGA& pd) override {
    flags.push_back(pd.Flags);
    flag_file_present.push_back(printing::FLAGFILE());
    return answer ? answer(pd) : FALSE;
  }
  DWORD ExtendedError() override { return error; }
};

// Runs the test in the scratch folder (the flag file lives in the current folder).
class FlagFileTest : public PrinterTest {
 protected:
  FlagFileTest() {
    _getcwd(previous_, sizeof previous_);
    _chdir(scratch_.path().c_str());
  }
  ~FlagFileTest() override {
    printing::SETUSER("");
    _chdir(previous_);
  }
  char previous_[MAX_PATH] = {};
};

TEST_F(FlagFileTest, PathFollowsTheUserAndStaysShort) {
  const struct {
    const char* user;
    const char* path;
  } cases[] = {{"", ".\\~Flag.flg"}, {"07", ".\\~Flag07.flg"}, {"ABCDEFGHIJ", ""}};
  for (const auto& c : cases) {
    printing::SETUSER(c.user);
    EXPECT_EQ(printing::FlagFilePath(), c.path) << c.user;
  }
}

TEST_F(FlagFileTest, ExistsOnlyInsideDriverCallsAndIsGoneAfterANormalRun) {
  printing::SETUSER("07");
  ScriptedPrintDialogs dialogs;
  dialogs.answer = [](PRINTDLGA& pd) { return printing::PrintDialogs::Production().Show(pd); };
  kit::ScopedOverride<printing::PrintDialogs> seam(dialogs);
  printing::PRINTERINIT();
  EXPECT_EQ(printing::PRNGETNAME(), support::kTestPrinterA4);
  ASSERT_EQ(dialogs.flag_file_present.size(), 1u);
  EXPECT_TRUE(dialogs.flag_file_present[0]);  // the default query ran inside the flag file
  EXPECT_EQ(dialogs.flags[0], static_cast<DWORD>(PD_RETURNDEFAULT));
  EXPECT_FALSE(printing::FLAGFILE());
  // Deleting it by name; a file left by a dead run is seen and deleted.
  CloseHandle(CreateFileA(".\\~Flag07.flg", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  xb::FunctionRegistry registry;
  printing::RegisterPrintingFunctions(registry);
  EXPECT_TRUE(registry.Call("FLAGFILE", {}).AsLogical());
  registry.Call("QZFLAGC", {});
  EXPECT_FALSE(registry.Call("FLAGFILE", {}).AsLogical());
  registry.Call("SETUSER", {xb::Value("09")});
  EXPECT_EQ(printing::FlagFilePath(), ".\\~Flag09.flg");
}

TEST_F(FlagFileTest, DialogsShowWithTheirFlagsAndTheirChoiceIsKept) {
  ScriptedPrintDialogs dialogs;
  kit::ScopedOverride<printing::PrintDialogs> seam(dialogs);
  dialogs.answer = [](PRINTDLGA& pd) { return printing::PrintDialogs::Production().Show(pd); };
  EXPECT_EQ(printing::PRNGETNAME(), support::kTestPrinterA4);
  // Set-up: the user picks the Lexmark printer.
  dialogs.answer = [](PRINTDLGA&) {
    return printing::SelectPrinterByName(support::kTestPrinterLexmark) ? TRUE : FALSE;
  };
  printing::PRINTERSETUP(nullptr);
  EXPECT_EQ(dialogs.flags.back(),
            static_cast<DWORD>(PD_PRINTSETUP | PD_USEDEVMODECOPIES | PD_ENABLESETUPHOOK));
  EXPECT_TRUE(dialogs.flag_file_present.back());
  EXPECT_EQ(printing::PRNGETNAME(), support::kTestPrinterLexmark);
  // Print dialog cancelled: no DC and error 0; a failure reports its code.
  dialogs.answer = [](PRINTDLGA&) { return FALSE; };
  EXPECT_EQ(printing::GETPRINTDC(nullptr), nullptr);
  EXPECT_EQ(dialogs.flags.back(), static_cast<DWORD>(PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE |
                                                     PD_NOSELECTION | PD_HIDEPRINTTOFILE));
  EXPECT_EQ(printing::COMDLGXERR(), 0u);
  dialogs.error = PDERR_PRINTERNOTFOUND;
  EXPECT_EQ(printing::GETPRINTDC(nullptr), nullptr);
  EXPECT_EQ(printing::COMDLGXERR(), static_cast<DWORD>(PDERR_PRINTERNOTFOUND));
}

}  // namespace
}  // namespace printing_tests

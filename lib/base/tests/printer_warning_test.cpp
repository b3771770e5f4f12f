// The printer-driver warning: when it is shown and what the user's entry holds afterwards.
#include "base/printer_warning.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "kit/ini_file.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"

namespace base {
namespace {

// The entry is read from InitPrn.QZ in the current folder, so the fixture moves into its test
// folder first. The destructor moves back before the base class is torn down, because Windows
// cannot remove a folder that is still current.
class PrinterWarningTest : public testing::BaseTest {
 protected:
  PrinterWarningTest() : previous_user_(CCODUSER()) {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    previous_folder_ = folder;
    SetCurrentDirectoryA(folder_.path().c_str());
    CCODUSER("07");
  }
  ~PrinterWarningTest() override {
    CCODUSER(previous_user_);
    SetCurrentDirectoryA(previous_folder_.c_str());
  }
  // The key is SHOW followed by the user code 07 set above. The default "(none)" tells a missing
  // entry from a stored one.
  std::string Entry() const {
    return kit::TIni(folder_ / "InitPrn.QZ").Get("INFO", "SHOW07", "(none)");
  }

  std::string previous_user_;
  std::string previous_folder_;
};

TEST_F(PrinterWarningTest, ShownForALeftoverFlagOrAStandingEntry) {
  struct Case {
    bool flag_file;
    std::string entry_before;  // "" = none
    bool tick;
    bool shown;
    std::string entry_after;
  };
  // The dialog appears for a flag file or for an entry "SI". Closing it writes "NO" if the box was
  // ticked and "SI" if not, and without a dialog the entry stays as it was.
  const std::vector<Case> cases = {
      {false, "", false, false, "(none)"},
      {false, "NO", false, false, "NO"},
      {true, "", false, true, "SI"},
      {true, "NO", true, true, "NO"},  // the tick wins over the leftover flag
      {false, "SI", false, true, "SI"},
      {false, "SI", true, true, "NO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flag_file) + " '" + c.entry_before + "' " +
                 std::to_string(c.tick));
    // Each case starts without the file, or the entry written by the case before would decide the
    // outcome.
    DeleteFileA((folder_ / "InitPrn.QZ").c_str());
    if (!c.entry_before.empty()) {
      ASSERT_TRUE(kit::TIni(folder_ / "InitPrn.QZ").Set("INFO", "SHOW07", c.entry_before));
    }
    int deletions = 0;
    ScopedHook flag_file("FLAGFILE",
                         [&](std::span<const xb::Value>) { return xb::Value(c.flag_file); });
    ScopedHook delete_flag("QZFLAGC", [&](std::span<const xb::Value>) {
      ++deletions;
      return xb::Value();
    });
    bool shown = false;
    std::string text;
    kit::testing::Script script;
    if (c.shown) {
      script.WaitForDialog("Aviso de impresora").Do("read", [&] {
        shown = true;
        char buffer[512] = {};
        GetDlgItemTextA(script.Target(), kPrinterWarningText, buffer, sizeof buffer);
        text = buffer;
        // The box starts unticked even when "SI" is stored, so one press is enough to tick it.
        EXPECT_EQ(IsDlgButtonChecked(script.Target(), kPrinterWarningCheck), BST_UNCHECKED);
      });
      if (c.tick) script.Press(kPrinterWarningCheck);
      script.Press(kPrinterWarningClose);
    }
    script.Start();
    // INITPRNMSG does not return while its dialog is open. The time limit keeps an unexpected
    // dialog from blocking the run for good.
    kit::testing::Watchdog watchdog(std::chrono::seconds(20));
    EXPECT_TRUE(INITPRNMSG());
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(script.Finished());
    // The flag is deleted once in every case, including those with no flag file and no dialog.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(Entry(), c.entry_after);
    if (c.shown) {
      // Searching backwards from position 0 can match only at the start, so this checks how the
      // text begins.
      EXPECT_EQ(text.rfind("El driver de su impresora ha provocado un comportamiento "
                           "inesperado en la aplicación.",
                           0),
                0u)
          << text;
    }
  }
}

// No hooks are set here, so the missing flag functions must count as no flag: the call still
// succeeds and writes no entry.
TEST_F(PrinterWarningTest, WithoutThePrintingLayerOnlyTheEntryCounts) {
  EXPECT_TRUE(INITPRNMSG());
  EXPECT_EQ(Entry(), "(none)");
}

}  // namespace
}  // namespace base

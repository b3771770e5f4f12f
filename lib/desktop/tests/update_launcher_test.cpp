// The update launcher: Brelko.exe (the recorder) started through the shell with its parameters,
// the main window ended without asking, and the failure path.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/support_hooks.h"
#include "base/testing/base_test.h"
#include "desktop/update_launcher.h"
#include "kit/processes.h"

namespace {

// Replaces the main window and the two ending calls with hooks that note in ends_ what was called
// and in which order, and makes the test's own folder the current one, so nothing real is ended or
// started from elsewhere.
class UpdateLauncherTest : public base::testing::BaseTest {
 protected:
  UpdateLauncherTest()
      : main_("OWND", [](std::span<const xb::Value>) { return xb::Value("ventana"); }),
        lterminar_("LTERMINAR",
                   [this](std::span<const xb::Value> args) {
                     // Only a single logical false is noted as .F.; any other arguments become "?"
                     // and fail the comparison.
                     ends_.push_back(args.size() == 1 && args[0].IsLogical() && !args[0].AsLogical()
                                         ? "LTERMINAR(.F.)"
                                         : "LTERMINAR(?)");
                     return xb::Value(true);
                   }),
        terminar_("TERMINAR", [this](std::span<const xb::Value>) {
          ends_.push_back("TERMINAR");
          return xb::Value();
        }) {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    previous_folder_ = current;
    SetCurrentDirectoryA(folder_.path().c_str());
  }
  ~UpdateLauncherTest() override {
    // Has to happen before the base class is destroyed: Windows does not remove a folder that is a
    // process's current one.
    SetCurrentDirectoryA(previous_folder_.c_str());
    // The link is kept outside the fixture, so an empty one is installed for the tests that
    // follow.
    desktop::InstallProductLineLink({});
  }

  // The recorder is another process, so its file is waited for, up to 100 times 50 ms, or about 5
  // seconds. If it does not appear, the result is an empty string, which the size check in the
  // test catches.
  std::string Recorded() {
    const std::string record = folder_ / "Brelko.record";
    for (int i = 0; i < 100 && !xb::FileExists(record); ++i) Sleep(50);
    Sleep(50);  // the recorder closes its file
    std::ifstream in(record, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  base::ScopedHook main_, lterminar_, terminar_;
  std::vector<std::string> ends_;
  std::string previous_folder_;
};

TEST_F(UpdateLauncherTest, StartsBrelkoWithTheParametersAndEndsTheMainWindow) {
  // The recorder takes the place of the updater under its file name, so the launch through the
  // shell is real and its command line can be read back.
  ASSERT_TRUE(CopyFileA((kit::RunningProgramFolder() + DESKTOP_RECORDER).c_str(),
                        (folder_ / "Brelko.exe").c_str(), FALSE));
  // An empty quoted argument, the quoted current folder, and the line of product, which is 2 while
  // no product link is installed.
  const std::string expected = " \"\" \"" + base::CURDIRS() + "\" 2";
  EXPECT_EQ(desktop::UpdateLaunchParameters(), expected);
  EXPECT_TRUE(desktop::LANZAACTUALIZACION());
  const std::string line = Recorded();
  ASSERT_GE(line.size(), expected.size());
  // Only the end of the line is compared, since what comes before the parameters depends on how
  // the program was started.
  EXPECT_EQ(line.substr(line.size() - expected.size()), expected) << line;
  const std::vector<std::string> ends{"LTERMINAR(.F.)", "TERMINAR"};
  EXPECT_EQ(ends_, ends);
  EXPECT_TRUE(boxes_.shown().empty());
  // With a product record, its line of product.
  desktop::InstallProductLineLink([] { return std::optional<int>(5); });
  EXPECT_EQ(desktop::UpdateLaunchParameters(), " \"\" \"" + base::CURDIRS() + "\" 5");
}

TEST_F(UpdateLauncherTest, WithoutBrelkoTheProductKeepsRunning) {
  // No Brelko.exe was copied into the folder, so the start fails. The user gets one box, and
  // neither ending call is made.
  EXPECT_FALSE(desktop::LANZAACTUALIZACION());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text, "No se pudo iniciar el proceso de actualización.");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_TRUE(ends_.empty());
}

}  // namespace

// The desktop program's double hosted in a real MDI frame through the frame's own links: F3
// starting again a desktop that was closed, F3 doing nothing over a dialog, and an action the
// program sends reaching the host's Action and the function it names.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "desktop/dashboard_host.h"
#include "desktop/main_window_links.h"
#include "desktop/tdashbord.h"
#include "desktop_double.h"
#include "mdi_test_support.h"
#include "window/links.h"
#include "window/window_persistence.h"
#include "window/window_table.h"
#include "xbase/registry.h"

namespace desktop::testing {
namespace {

using desktop_tests::DesktopDouble;

class DashboardFrameTest : public window::testing::WindowsTest, protected MdiFrameRig {
 protected:
  void SetUp() override {
    Build();
    previous_host_ = kit::Seam<MdiDesktopHost>::Install(&HostedDashboardLink());
    previous_desktop_ = kit::Seam<window::DesktopLink>::Install(&FrameWindowDesktopLink());
    previous_frame_ = kit::Seam<DashboardFrame>::Install(&FrameDashboardLink());
  }
  void TearDown() override {
    if (const auto host = ODASHBOARD(); host && host->hWndDsh && IsWindow(host->hWndDsh)) {
      PostMessageA(host->hWndDsh, WM_QUIT, 0, 0);
      double_.LinesAtQuit();
    }
    if (frame) frame->oDashBoard.reset();
    window::SETKEY(VK_F3, nullptr);
    kit::Seam<DashboardFrame>::Install(previous_frame_);
    kit::Seam<window::DesktopLink>::Install(previous_desktop_);
    kit::Seam<MdiDesktopHost>::Install(previous_host_);
    Dismantle();
    WindowsTest::TearDown();
  }
  // The desktop's window once it is adopted by the frame's MDI client.
  HWND Desktop() const {
    const auto host = ODASHBOARD();
    return host ? host->hWndDsh : nullptr;
  }
  void PressF3() {
    const auto f3 = window::SETKEY(VK_F3);
    ASSERT_TRUE(f3);
    f3(frame.get());
    kit::testing::Pump();
  }
  // The record's lines that start the program.
  size_t Starts(const std::vector<std::string>& lines) const {
    size_t starts = 0;
    for (const std::string& line : lines) starts += line.starts_with("start ");
    return starts;
  }

  DesktopDouble double_;
  base::ScopedHook main_{base::kHookMainWindow,
                         [this](std::span<const xb::Value>) { return window::WindowValue(frame); }};

 private:
  MdiDesktopHost* previous_host_ = nullptr;
  window::DesktopLink* previous_desktop_ = nullptr;
  DashboardFrame* previous_frame_ = nullptr;
};

TEST_F(DashboardFrameTest, F3StartsAClosedDesktopAgainButNotOverADialog) {
  DASHBOARD();
  const HWND first = Desktop();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetParent(first), frame->oWndClient->hWnd);
  ASSERT_EQ(Starts(double_.Lines(1)), 1u);

  // The user closes the desktop program.
  PostMessageA(first, WM_QUIT, 0, 0);
  ASSERT_EQ(double_.LinesAtQuit().back(), "quit");
  for (int i = 0; i < 100 && IsWindow(first); ++i) {
    kit::testing::Pump();
    Sleep(20);
  }
  ASSERT_FALSE(IsWindow(first));

  // Over a dialog F3 does nothing.
  const HWND dialog = OpenActiveDialog(frame->hWnd);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(GetActiveWindow(), dialog);
  PressF3();
  EXPECT_EQ(Desktop(), first);
  Sleep(200);
  EXPECT_EQ(Starts(double_.Lines(1)), 1u);
  DestroyWindow(dialog);
  SetActiveWindow(frame->hWnd);
  kit::testing::Pump();

  // Without the dialog F3 starts it again and the frame adopts the new window.
  PressF3();
  const HWND second = Desktop();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(IsWindow(second));
  EXPECT_EQ(GetParent(second), frame->oWndClient->hWnd);
  const std::vector<std::string> lines = double_.Lines(3);
  EXPECT_EQ(Starts(lines), 2u);

  // With the desktop running F3 shows it again rather than starting another.
  ShowWindow(second, SW_HIDE);
  PressF3();
  EXPECT_EQ(Desktop(), second);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_EQ(Starts(double_.Lines(3)), 2u);
}

// Stored expressions reach the host by name (oDashBoard():SendGoTo...()): the frame's host while
// the frame holds one, NIL before.
TEST_F(DashboardFrameTest, ByNameODashBoardAnswersTheFramesHost) {
  xb::FunctionRegistry functions;
  RegisterDashboardFunctions(functions);
  EXPECT_TRUE(functions.Call("oDashBoard", {}).IsNil());
  DASHBOARD();
  ASSERT_NE(Desktop(), nullptr);
  ASSERT_EQ(ODASHBOARD(), frame->oDashBoard);
  const xb::Value host = functions.Call("oDashBoard", {});
  ASSERT_TRUE(host.IsObject());
  EXPECT_EQ(host.AsObject()->ClassName(), "TDASHBORD");
}

TEST_F(DashboardFrameTest, AnActionTheProgramSendsRunsTheFunctionItNames) {
  std::vector<std::string> calls;
  base::ScopedHook abrir("ABRIR", [&calls](std::span<const xb::Value> args) {
    calls.push_back(args.empty() || !args[0].IsText() ? std::string("?") : args[0].AsText());
    return xb::Value();
  });
  const std::string text = "1#@#Abrir#@#'Clientes'";
  double_.Script("event 300 " + text + "\n");
  DASHBOARD();
  ASSERT_NE(Desktop(), nullptr);
  for (int i = 0; i < 150 && calls.empty(); ++i) {
    kit::testing::Pump();
    Sleep(20);
  }
  EXPECT_EQ(calls, std::vector<std::string>{"Clientes"});
  EXPECT_EQ(GlobalFindAtomA(text.c_str()), 0) << "the host deletes the atom it received";
}

}  // namespace
}  // namespace desktop::testing

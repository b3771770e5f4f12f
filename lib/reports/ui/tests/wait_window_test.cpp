// The wait window: its look with and without a title, one at a time, and its closing that gives
// the focus back to the main window.
#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "report_screens_test_support.h"
#include "reports_ui/wait_window.h"
#include "window/testing/host_window.h"
#include "window/window_persistence.h"

namespace reports_ui {
namespace {

using testing::ReportScreensTest;

std::string WaitText(HWND hWnd) {
  char text[256] = {};
  GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

// The texts of the window's children.
std::vector<std::string> ChildTexts(HWND parent) {
  std::vector<std::string> texts;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    texts.push_back(WaitText(child));
  return texts;
}

class WaitWindowTest : public ReportScreensTest {
 protected:
  ~WaitWindowTest() override { TI_CLOSEDLGWAIT(); }
};

// Without a title: no title bar, the default message in its only label, as wide as the message
// plus four dialog columns and three rows high. With a title: a title bar with it.
TEST_F(WaitWindowTest, LookWithAndWithoutTitle) {
  struct Case {
    std::string message, title;
    bool caption;
  };
  const Case cases[] = {
      {"Realizando proceso, espere por favor ...", "", false},
      {"Calculando columnas", "Informe", true},
  };
  for (const Case& c : cases) {
    if (c.message == "Realizando proceso, espere por favor ...") {
      TI_OPENDLGWAIT();
    } else {
      TI_OPENDLGWAIT(c.message, c.title);
    }
    HWND wait = WaitWindowHandle();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(IsWindowVisible(wait));
    EXPECT_EQ((GetWindowLongPtrA(wait, GWL_STYLE) & WS_CAPTION) == WS_CAPTION, c.caption)
        << c.message;
    EXPECT_EQ(WaitText(wait), c.title);
    EXPECT_EQ(ChildTexts(wait), (std::vector<std::string>{c.message}));
    RECT client{};
    GetClientRect(wait, &client);
    // Dialog columns of 7.9 and rows of 15.1 pixels, less the border.
    EXPECT_NEAR(client.right, (c.message.size() + 4) * 7.9, 3) << c.message;
    EXPECT_NEAR(client.bottom, 3 * 15.1, 3) << c.message;
    TI_CLOSEDLGWAIT();
    for (const kit::BoxRequest& box : boxes_.shown()) ADD_FAILURE() << box.text;
  }
}

// A second wait window replaces the first; closing ends it, gives the focus to the main window
// and leaves none; closing again does nothing.
TEST_F(WaitWindowTest, OneAtATimeAndFocusBackOnClose) {
  window::testing::HostWindow main({.lForeground = true});
  base::ScopedHook owner(base::kHookMainWindow, [&main](std::span<const xb::Value>) {
    return window::WindowValue(main.wnd);
  });
  TI_OPENDLGWAIT("Primero");
  HWND first = WaitWindowHandle();
  TI_OPENDLGWAIT("Segundo");
  HWND second = WaitWindowHandle();
  EXPECT_FALSE(IsWindow(first));
  ASSERT_TRUE(IsWindow(second));
  EXPECT_EQ(ChildTexts(second), (std::vector<std::string>{"Segundo"}));
  TI_CLOSEDLGWAIT();
  EXPECT_EQ(WaitWindowHandle(), nullptr);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(GetFocus(), main->hWnd);
  TI_CLOSEDLGWAIT();
  EXPECT_EQ(WaitWindowHandle(), nullptr);
}

}  // namespace
}  // namespace reports_ui

// The wizard's helpers: a flat button keeps nothing of its old styles; the display's density.
#include <gtest/gtest.h>

#include <windows.h>

#include "controls/screen_helpers.h"
#include "window/testing/host_window.h"

namespace {

// Each case starts a button with border, group or edge bits that must be gone after BTNFLAT,
// whatever the button was created with.
TEST(ScreenHelpersTest, FlatButtonStyles) {
  window::testing::HostWindow host;
  struct Case {
    const char* name;
    DWORD style, exStyle;
  };
  const Case cases[] = {
      {"default push button, client edge", BS_DEFPUSHBUTTON | WS_BORDER, WS_EX_CLIENTEDGE},
      {"push button, disabled look bits", BS_PUSHBUTTON | WS_GROUP, WS_EX_STATICEDGE},
  };
  for (const Case& c : cases) {
    HWND button =
        CreateWindowExA(c.exStyle, "BUTTON", "&Siguiente", WS_CHILD | WS_VISIBLE | c.style, 10, 10,
                        90, 24, host->hWnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(button) << c.name;
    controls::BTNFLAT(button);
    // WS_CLIPSIBLINGS is masked out so its state does not matter; the remaining bits must match
    // exactly. WS_TABSTOP is in neither case's starting style, so BTNFLAT has to add it, while a
    // WS_BORDER or WS_GROUP left behind fails the comparison.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE)) &
                  ~static_cast<DWORD>(WS_CLIPSIBLINGS),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_FLAT))
        << c.name;
    EXPECT_EQ(GetWindowLongPtrA(button, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0)
        << c.name;
    DestroyWindow(button);
  }
  controls::BTNFLAT(nullptr);  // no button: nothing happens
}

TEST(ScreenHelpersTest, LogicalPixelsAreADisplayDensity) {
  const auto [x, y] = controls::ALOGPIXELS();
  // A display at 100% scaling reports 96 and one at 200% reports 192, so the bounds hold across
  // ordinary scaling settings.
  EXPECT_GE(x, 72);
  EXPECT_LE(x, 480);
  EXPECT_GE(y, 72);
  EXPECT_LE(y, 480);
}

}  // namespace

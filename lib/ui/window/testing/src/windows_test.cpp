/*
 * Clears the main window after a test, destroys the windows still in the table and then runs the
 * messages this caused.
 */
#include "window/testing/windows_test.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "kit/testing/pump.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace window::testing {

void DestroyTableWindows() {
  // A copy: each destroyed window frees its slot.
  const std::vector<std::shared_ptr<TWindow>> table = GETALLWIN();
  for (const auto& w : table) {
    // Destroying one window also destroys its children, so a later entry's handle is checked just
    // before it is used.
    if (w && w->hWnd && IsWindow(w->hWnd)) DestroyWindow(w->hWnd);
  }
}

void WindowsTest::TearDown() {
  SETWNDAPP(nullptr);
  DestroyTableWindows();
  kit::testing::Pump();
}

}  // namespace window::testing

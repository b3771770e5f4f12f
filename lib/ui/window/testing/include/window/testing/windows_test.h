// window::testing::WindowsTest: the fixture of tests that open window objects; every window of
// the window table a test left is ended afterwards, so that no test sees another's windows.
#pragma once

#include <gtest/gtest.h>

namespace window::testing {

// Destroys the window of every object in the window table (the objects leave the table).
void DestroyTableWindows();

class WindowsTest : public ::testing::Test {
 protected:
  // No test window stays the program's main window; the table's windows are destroyed and the
  // messages that caused run.
  void TearDown() override;
};

}  // namespace window::testing

// SYSWAIT (a wait that lets the thread's messages run) and WQOUT (the text output window).
#include <gtest/gtest.h>

#include "kit/sys_wait.h"
#include "kit/text_output.h"

namespace {

// Runs the wait and the output window against the thread's real message queue and real windows.
// Ticks are counted in a global because a timer procedure gets no pointer to the caller's data,
// and the test resets it before starting the timer.
int g_waitTicks = 0;
void CALLBACK CountWaitTick(HWND, UINT, UINT_PTR, DWORD) { ++g_waitTicks; }

TEST(SysWait, WaitsTheTimeWhileMessagesRun) {
  // A thread timer's ticks reach their procedure only when messages are dispatched.
  g_waitTicks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, CountWaitTick);
  ASSERT_NE(timer, 0u);
  const ULONGLONG start = GetTickCount64();
  kit::SYSWAIT(0.1);
  const ULONGLONG waited = GetTickCount64() - start;
  KillTimer(nullptr, timer);
  EXPECT_GE(waited, 100u);
  // The upper limit is loose so that a busy machine does not fail the test.
  EXPECT_LT(waited, 2000u);
  EXPECT_GT(g_waitTicks, 0) << "the messages ran during the wait";
  const ULONGLONG again = GetTickCount64();
  // Zero and negative times must return at once.
  kit::SYSWAIT(0);
  kit::SYSWAIT(-3);
  EXPECT_LT(GetTickCount64() - again, 50u) << "no wait for nothing";
}

TEST(TextOutput, ListsTheLinesWrittenAndComesBackAfterBeingClosed) {
  kit::WQOUT("No se encontró ejemplo.c5t");
  // The items of one call are joined with blanks into a single line, "Uno dos 3".
  kit::WQOUT(std::vector<std::string>{"Uno", "dos", "3"});
  const HWND shown = kit::WQOUTWINDOW();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_EQ(kit::WQOUTLINES(),
            (std::vector<std::string>{"No se encontró ejemplo.c5t", "Uno dos 3"}));
  // Closing the window drops its lines too; the next WQOUT starts a new window with an empty list.
  DestroyWindow(shown);
  EXPECT_EQ(kit::WQOUTWINDOW(), nullptr);
  EXPECT_TRUE(kit::WQOUTLINES().empty());
  kit::WQOUT("otra vez");
  EXPECT_EQ(kit::WQOUTLINES(), std::vector<std::string>{"otra vez"});
  DestroyWindow(kit::WQOUTWINDOW());
}

}  // namespace

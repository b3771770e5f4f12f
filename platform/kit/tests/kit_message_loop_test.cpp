// The message loop (WINRUN) and the pump (SYSREFRESH).
#include <gtest/gtest.h>

#include <chrono>

#include "kit/message_loop.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "kit_test_ids.h"
#include "kit_test_support.h"

namespace {

using namespace std::chrono_literals;
using kit::Answer;
using kit::testing::Script;
using kit::testing::Watchdog;
using kit_test::RecordingTarget;
using kit_test::TestWindow;

constexpr UINT kWork = WM_APP + 30;

// Connects a real window to a recording target: Subclass ties the window to slot 1, and the event
// entry turns that slot into the target, whose records the tests read.
class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = std::make_shared<RecordingTarget>();
    // The lambda captures the fixture and looks up target on each call, so it must not stay
    // installed after the fixture is gone; TearDown removes it.
    kit::SetEventEntry([this](int slot) -> std::shared_ptr<kit::EventTarget> {
      return slot == 1 ? target : nullptr;
    });
    ASSERT_TRUE(kit::Subclass(window.hWnd, 1));
  }
  void TearDown() override {
    kit::SetEventEntry(nullptr);
    // Drains what is left in the thread's queue, which the next test would otherwise share.
    kit::testing::Pump();
  }
  TestWindow window;
  std::shared_ptr<RecordingTarget> target;
};

TEST_F(LoopTest, SysrefreshRunsEveryPendingMessageAndReturns) {
  // The messages carry wParam 0 to 4, so a last recorded value of 4 shows that the order was kept.
  for (int i = 0; i < 5; ++i) PostMessageA(window.hWnd, kWork, i, 0);
  EXPECT_EQ(target->Count(kWork), 0u) << "posted messages wait for a loop";
  EXPECT_FALSE(kit::SYSREFRESH());
  EXPECT_EQ(target->Count(kWork), 5u);
  EXPECT_EQ(target->Last(kWork)->wParam, 4u) << "in the order they were posted";
  EXPECT_FALSE(kit::SYSREFRESH()) << "nothing left: it returns at once";
}

TEST_F(LoopTest, SysrefreshPostsAQuitMessageAgainAndReportsIt) {
  PostMessageA(window.hWnd, kWork, 0, 0);
  PostQuitMessage(31);
  // Windows hands out WM_QUIT after the posted messages, so the work message is still dispatched
  // before the pump reports the quit.
  EXPECT_TRUE(kit::SYSREFRESH());
  EXPECT_EQ(target->Count(kWork), 1u);
  MSG msg{};
  // Taking the message out also keeps it from ending the loop of a later test.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
      << "the quit message is there again for the loop that owns it";
  EXPECT_EQ(msg.wParam, 31u);
}

TEST_F(LoopTest, WinrunDispatchesUntilQuitAndAnswersItsCode) {
  target->answer = [](UINT msg, WPARAM wParam, LPARAM) {
    // The script posts 1, 2 and 3, and the third asks for the quit, so all three are counted
    // before WINRUN answers 7.
    if (msg == kWork && wParam == 3) PostQuitMessage(7);
    return Answer::Pass();
  };
  bool runningInside = false;
  Script script;
  script.Do("note the loop", [&] { runningInside = kit::IsLoopRunning(); }).Do("post work", [&] {
    for (int i = 1; i <= 3; ++i) PostMessageA(window.hWnd, kWork, i, 0);
  });
  script.Start();
  Watchdog dog(5s);
  EXPECT_FALSE(kit::IsLoopRunning());
  EXPECT_EQ(kit::WINRUN(), 7);
  EXPECT_FALSE(kit::IsLoopRunning());
  EXPECT_TRUE(runningInside);
  EXPECT_EQ(target->Count(kWork), 3u);
}

TEST_F(LoopTest, WinrunTranslatesKeysIntoCharacters) {
  target->answer = [](UINT msg, WPARAM, LPARAM) {
    if (msg == WM_CHAR) PostQuitMessage(0);
    return Answer::Pass();
  };
  Script script;
  script.Do("press A", [&] { kit::testing::PostKey(window.hWnd, 'A'); });
  script.Start();
  Watchdog dog(5s);
  kit::WINRUN();
  ASSERT_NE(target->Last(WM_CHAR), nullptr);
  // The key code 'A' stands for the key, not the letter; without Shift its translation is a
  // lower-case 'a'.
  EXPECT_EQ(target->Last(WM_CHAR)->wParam, static_cast<WPARAM>('a'));
}

TEST_F(LoopTest, AcceleratorsOfTheActiveWindowTurnKeysIntoCommands) {
  HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDA_KIT_KEYS));
  ASSERT_NE(keys, nullptr);
  // The loop looks up accelerators by the active window, so the test window has to be shown and
  // active first.
  ShowWindow(window.hWnd, SW_SHOW);
  SetActiveWindow(window.hWnd);
  ASSERT_EQ(GetActiveWindow(), window.hWnd);
  target->answer = [](UINT msg, WPARAM, LPARAM) {
    if (msg == kWork) PostQuitMessage(0);
    return Answer::Pass();
  };
  // Ctrl+K, then a message that ends the loop; Ctrl is held while the loop translates.
  auto pressCtrlK = [&] {
    Script script;
    script.Do("press K, then end", [&] {
      kit::testing::PostKey(window.hWnd, 'K');
      // Posted behind the key, this message ends the loop only after K has been handled.
      PostMessageA(window.hWnd, kWork, 0, 0);
    });
    script.Start();
    Watchdog dog(5s);
    // Accelerator translation reads the state of Ctrl when the key message is handled, so the key
    // must stay held for the whole of WINRUN.
    const kit::testing::ScopedModifiers control({VK_CONTROL});
    kit::WINRUN();
  };

  // The run without a table comes first and shows that the command in the second run is due to the
  // accelerators.
  pressCtrlK();
  EXPECT_EQ(target->Count(WM_COMMAND), 0u) << "no table for the window: no command";

  kit::SetAccelerators(window.hWnd, keys);
  pressCtrlK();
  // The window lets go of the table before it is destroyed, so the loop can't translate with a
  // dead handle.
  kit::SetAccelerators(window.hWnd, nullptr);
  DestroyAcceleratorTable(keys);
  ASSERT_NE(target->Last(WM_COMMAND), nullptr);
  EXPECT_EQ(LOWORD(target->Last(WM_COMMAND)->wParam), IDM_KIT_ACCEL);
  EXPECT_EQ(HIWORD(target->Last(WM_COMMAND)->wParam), 1) << "from an accelerator";
}

}  // namespace

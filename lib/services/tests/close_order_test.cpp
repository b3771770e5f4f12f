// The panel's close order: the countdown box (title, texts, the button after each tick), the end
// of the main window after the eleventh tick or at the button, orders from other windows ignored,
// and an order held while the main work runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "kit/message_loop.h"
#include "kit/seam.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "panel_double.h"
#include "services/close_order.h"
#include "services/panel_link.h"
#include "services/panel_messages.h"
#include "services/update_dialog.h"
#include "window/links.h"
#include "window/testing/host_window.h"

namespace {

using services_test::Number;
using services_test::PanelDouble;
using std::chrono::seconds;

std::string Text(HWND hWnd) { return kit::testing::WindowText(hWnd); }

// The main window is a host window (OWND answers its handle); the production link is installed.
class CloseOrderTest : public base::testing::BaseTest {
 protected:
  // The members are set up in the order they are declared: the link in place before is taken out
  // and kept, the window opens, its handle is copied, the hook is set, and the panel's double
  // starts last. The handle is copied into hMain_ so that the tests can still ask IsWindow about
  // it after main_ is gone.
  CloseOrderTest()
      : previous_link_(kit::Seam<window::PanelLink>::Install(nullptr)),
        main_(std::make_unique<window::testing::HostWindow>()),
        hMain_(main_->get()->hWnd),
        owner_(base::kHookMainWindow,
               [this](std::span<const xb::Value>) {
                 // Once the window is gone the hook answers an empty value, not the number of a
                 // dead handle.
                 return IsWindow(hMain_)
                            ? xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(hMain_)))
                            : xb::Value();
               }),
        panel_(folder_.path()) {
    services::InstallPanelLink();
  }
  // The body runs before the members go, so the earlier link is back while the double, the hook
  // and the window still exist.
  ~CloseOrderTest() override { kit::Seam<window::PanelLink>::Install(previous_link_); }

  // The panel sends the close order to the main window, from itself or from `from`.
  void SendOrder(HWND from = nullptr) {
    // The text is one or two decimal handles, the target and then the sender: "1234" or "1234
    // 5678".
    panel_.Order(9001, Number(hMain_) + (from ? " " + Number(from) : ""));
  }
  // Lets messages run until the main window is gone (or the time is up).
  bool MainEnds(int ms) {
    // The time is counted in rounds, not read from a clock: 5000 allows at most 250 rounds of 20.
    // The loop leaves at the first round that finds the window gone.
    for (int waited = 0; waited < ms && IsWindow(hMain_); waited += 20) kit::testing::Pump(20);
    return !IsWindow(hMain_);
  }

  window::PanelLink* previous_link_;
  std::unique_ptr<window::testing::HostWindow> main_;
  HWND hMain_;
  base::ScopedHook owner_;
  PanelDouble panel_;
};

// The ticks are made by hand from the script, so the whole count runs without waiting for real
// seconds. The button is read once before the first tick and once after each of ten, which gives
// eleven texts.
TEST_F(CloseOrderTest, TheCountdownShowsEachSecondAndEndsTheMainWindowOnTheEleventhTick) {
  std::vector<std::string> buttons;
  std::string title, label;
  kit::testing::Script script;
  script.WaitFor("the countdown", [] { return services::RunningCountdown() != nullptr; })
      .Do("read the box and tick ten times", [&] {
        services::CloseCountdown* box = services::RunningCountdown();
        title = Text(box->hDlg());
        HWND child = FindWindowExA(box->hDlg(), nullptr, "Static", nullptr);
        label = child ? Text(child) : "";
        buttons.push_back(Text(box->hButton()));
        for (int tick = 1; tick <= 10; ++tick) {
          box->Tick();
          buttons.push_back(Text(box->hButton()));
        }
        // The first tick shows 10 and the tenth shows 1, so the count stands at 1 with the main
        // window still open.
        EXPECT_EQ(box->nCount(), 1);
        EXPECT_TRUE(IsWindow(hMain_));  // not yet
        box->Tick();                    // the eleventh
      });
  // The script starts before the order goes out, so its steps are ready whenever the box opens;
  // they run while MainEnds handles messages.
  script.Start();
  kit::testing::Watchdog watchdog(seconds(20));
  SendOrder();
  EXPECT_TRUE(MainEnds(5000));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(title, "Atención");
  EXPECT_EQ(label, "Se ha detectado un Error Grave y la aplicación se cerrará en 10 Seg.");
  // The text before any tick has no number; the ten that follow run from 10 down to 1.
  std::vector<std::string> expected{"Cerrar en ..."};
  for (int count = 10; count >= 1; --count)
    expected.push_back("Cerrando en " + std::to_string(count) + " s.");
  EXPECT_EQ(buttons, expected);
  EXPECT_EQ(services::RunningCountdown(), nullptr);
}

TEST_F(CloseOrderTest, TheButtonEndsAtOnceAndTheBoxIgnoresEscape) {
  int count_at_press = 0;
  kit::testing::Script script;
  // IDCANCEL in a WM_COMMAND is what Windows sends a dialog for Escape. SendMessageA returns after
  // it has been handled, so the next step already sees its effect.
  script.WaitFor("the countdown", [] { return services::RunningCountdown() != nullptr; })
      .Do("Escape",
          [] { SendMessageA(services::RunningCountdown()->hDlg(), WM_COMMAND, IDCANCEL, 0); })
      .Do("press the button", [&] {
        services::CloseCountdown* box = services::RunningCountdown();
        ASSERT_NE(box, nullptr);  // Escape did not close it
        box->Tick();
        // One tick brings the count to 10. The main window then ends with ten ticks still to go,
        // so it was the button that ended it and not the count.
        count_at_press = box->nCount();
        SendMessageA(box->hButton(), BM_CLICK, 0, 0);
      });
  script.Start();
  kit::testing::Watchdog watchdog(seconds(20));
  SendOrder();
  EXPECT_TRUE(MainEnds(5000));
  EXPECT_EQ(count_at_press, 10);
}

// Here the box's own timer does the ticking. Eleven ticks a second apart take about 11000 ms, and
// the limits of 10500 and 16000 leave room for timer jitter and a slow machine.
TEST_F(CloseOrderTest, TheRealCountdownEndsAfterElevenSeconds) {
  kit::testing::Watchdog watchdog(seconds(30));
  std::string last_seen;
  kit::testing::Script script;
  script.WaitFor("the last second", [&] {
    services::CloseCountdown* box = services::RunningCountdown();
    // The text is read again at every check, so last_seen ends as the text that stood when the
    // count reached 1.
    if (box) last_seen = Text(box->hButton());
    return box && box->nCount() == 1;
  });
  script.Start();
  const DWORD start = GetTickCount();
  SendOrder();
  EXPECT_TRUE(MainEnds(20000));
  // The difference of two DWORD values stays right even if the tick counter wraps to zero between
  // the readings.
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 10500u);
  EXPECT_LT(elapsed, 16000u);
  EXPECT_EQ(last_seen, "Cerrando en 1 s.");
}

TEST_F(CloseOrderTest, AnOrderFromAnyOtherWindowIsIgnored) {
  window::testing::HostWindow other;
  SendOrder(other->hWnd);  // the panel's message, another window as sender
  // The order's number is right and the message goes straight to the main window, but wParam is 0,
  // so it names no sender.
  COPYDATASTRUCT data{static_cast<ULONG_PTR>(services::kPanelCloseOrder), 0, nullptr};
  SendMessageA(hMain_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));  // no sender
  // The box could open a little after the order is received, so messages run for a while before
  // its absence is checked.
  kit::testing::Pump(300);
  EXPECT_EQ(services::RunningCountdown(), nullptr);
  EXPECT_TRUE(IsWindow(hMain_));
}

TEST_F(CloseOrderTest, AnOrderDuringTheMainWorkWaitsForItsEnd) {
  kit::testing::Watchdog watchdog(seconds(20));
  bool opened_during_work = false;
  {
    services::MainWorkScope work;
    SendOrder();
    // Messages are handled during the work, so the order does arrive; the flag gathers every
    // round, so a box that opened and closed again would still be noticed.
    for (int i = 0; i < 15; ++i) {
      kit::testing::Pump(20);
      opened_during_work = opened_during_work || services::RunningCountdown() != nullptr;
    }
    EXPECT_TRUE(services::CloseOrderHeld());
    EXPECT_TRUE(IsWindow(hMain_));
  }
  EXPECT_FALSE(opened_during_work);
  // The end of the scope has let the order go, so it no longer counts as held. The box itself is
  // awaited by the script below, while MainEnds runs the messages.
  EXPECT_FALSE(services::CloseOrderHeld());
  kit::testing::Script script;
  script.WaitFor("the countdown", [] { return services::RunningCountdown() != nullptr; })
      .Do("close", [] { SendMessageA(services::RunningCountdown()->hButton(), BM_CLICK, 0, 0); });
  script.Start();
  EXPECT_TRUE(MainEnds(5000));
  EXPECT_TRUE(script.Finished());
}

TEST_F(CloseOrderTest, AHeldOrderIsDroppedWhenTheWorkClosedTheMainWindow) {
  {
    services::MainWorkScope work;
    SendOrder();
    kit::testing::Pump(200);
    EXPECT_TRUE(services::CloseOrderHeld());
    // The window must go inside the scope: when the scope ends and the held order is looked at,
    // there is no main window left to close.
    main_.reset();  // the work ends the program itself
  }
  bool opened = false;
  for (int i = 0; i < 15; ++i) {
    kit::testing::Pump(20);
    opened = opened || services::RunningCountdown() != nullptr;
  }
  EXPECT_FALSE(opened);
}

// The update dialog as the programs' main window: an order that comes while its start routine
// runs waits; once the routine is over the countdown opens and the dialog ends without asking.
TEST_F(CloseOrderTest, TheUpdateDialogObeysAnOrderOnlyAfterItsStartRoutine) {
  // This hook stands in for the fixture's during the test, so the main window is the dialog, or
  // none while its handle is 0.
  base::ScopedHook owner(base::kHookMainWindow, [](std::span<const xb::Value>) {
    const intptr_t handle = services::UpdateDialog::OpenWindowHandle();
    return handle == 0 ? xb::Value() : xb::Value(static_cast<double>(handle));
  });
  bool opened_during_work = false, held = false, asked_to_close = false;
  services::UpdateDialog dialog(
      {.title = "Proceso de actualización",
       .company_alias = "NoAbierta",
       .on_start =
           [&] {
             // SendOrder would name the fixture's host window, so the order is written out here
             // with the dialog's handle.
             panel_.Order(
                 9001, Number(reinterpret_cast<HWND>(services::UpdateDialog::OpenWindowHandle())));
             for (int i = 0; i < 15; ++i) {
               kit::SYSREFRESH();
               Sleep(20);
               opened_during_work = opened_during_work || services::RunningCountdown() != nullptr;
             }
             // This is read before the routine returns, because the order is carried out once the
             // routine is over.
             held = services::CloseOrderHeld();
           },
       .on_close =
           [&] {
             // The answer true would let the dialog close as well, so the flag is what tells
             // whether the question was asked.
             asked_to_close = true;
             return true;
           }});
  kit::testing::Script script;
  script.WaitFor("the countdown", [] { return services::RunningCountdown() != nullptr; })
      .Do("close", [] { SendMessageA(services::RunningCountdown()->hButton(), BM_CLICK, 0, 0); });
  script.Start();
  kit::testing::Watchdog watchdog(seconds(20));
  dialog.Run();
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(opened_during_work);
  EXPECT_TRUE(held);
  EXPECT_FALSE(asked_to_close);  // ended without the program's closing questions
}

}  // namespace

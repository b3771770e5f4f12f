// The test harness itself: the watchdog, scripted steps in nested loops, input, modifier keys
// and pixel capture.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

#include "kit/dialogs.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "kit/processes.h"
#include "kit/testing/capture.h"
#include "kit/testing/find_windows.h"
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

// A dialog object that does nothing: its dialog never ends by itself.
struct DeafDialog : kit::EventTarget {
  Answer HandleEvent(UINT, WPARAM, LPARAM) override { return Answer::Pass(); }
};

// The resource dialog: OK ends it with 1; the check box asks a question first.
struct AskingDialog : kit_test::RecordingTarget {
  bool answeredYes = false;
  Answer HandleEvent(UINT msg, WPARAM wParam, LPARAM lParam) override {
    RecordingTarget::HandleEvent(msg, wParam, lParam);
    // The handle is taken from lParam when the dialog starts, because EndDialog needs it later;
    // until then hDlg is null.
    if (msg == WM_INITDIALOG) hDlg = reinterpret_cast<HWND>(lParam);
    if (msg != WM_COMMAND) return Answer::Pass();
    if (LOWORD(wParam) == IDC_KIT_CHECK && HIWORD(wParam) == BN_CLICKED) {
      // AskBox runs a message loop of its own, so this handler stays on the stack until the
      // question is answered, while scripted steps go on running inside it.
      answeredYes = kit::AskBox(kit::BoxKind::YesNo, "¿Seguro?", "Pregunta");
    } else if (LOWORD(wParam) == IDOK) {
      EndDialog(hDlg, 1);
    }
    return Answer::Pass();
  }
  HWND hDlg = nullptr;
};

TEST(Watchdog, EndsAModalDialogNobodyAnswersAndFailsTheTest) {
  bool fired = false;
  INT_PTR result = -2;
  // The watchdog is meant to fail the test here. The macro catches that failure and passes only if
  // exactly one was reported and its text contains the given words.
  EXPECT_NONFATAL_FAILURE(
      {
        Watchdog dog(300ms);
        result = kit::DIALOGBOX(nullptr, "KITDLG", nullptr, std::make_shared<DeafDialog>());
        fired = dog.Fired();
      },
      "watchdog: the step did not end within 300 ms");
  EXPECT_TRUE(fired);
  // result started at -2, so the 0 must have come from DIALOGBOX returning.
  EXPECT_EQ(result, 0) << "the loop ended";
  const std::string picture =
      kit::testing::FailureShotFolder() +
      "\\Watchdog.EndsAModalDialogNobodyAnswersAndFailsTheTest.watchdog.1.bmp";
  EXPECT_NE(GetFileAttributesA(picture.c_str()), INVALID_FILE_ATTRIBUTES) << "a picture was left";
  // The failure was intended, so its picture is removed and doesn't pass for a real one.
  DeleteFileA(picture.c_str());
}

TEST(Watchdog, EndsAMessageLoopThatWouldRunForEver) {
  int code = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        Watchdog dog(200ms);
        code = kit::WINRUN();
      },
      "watchdog");
  EXPECT_EQ(code, 0);
  // Besides returning, the loop must have cleared its running state, or later tests would find it
  // still set.
  EXPECT_FALSE(kit::IsLoopRunning());
}

// The script waits for a title that no window has, so the watchdog's message has to name the
// pending step, counted from 1.
TEST(Watchdog, ReportsTheStepAScriptWaitsOn) {
  EXPECT_NONFATAL_FAILURE(
      {
        Script script;
        script.WaitForDialog("Un diálogo que no existe");
        script.Start();
        Watchdog dog(200ms);
        kit::WINRUN();
      },
      "script waiting at step 1: wait for the dialog \"Un diálogo que no existe\"");
}

TEST(Watchdog, StaysQuietWhenTheStepEndsInTime) {
  Script script;
  // The step runs once WINRUN dispatches, and its quit code 5 comes back as the loop's answer,
  // well inside the watchdog's 5 s.
  script.Do("quit", [] { PostQuitMessage(5); });
  script.Start();
  Watchdog dog(5s);
  EXPECT_EQ(kit::WINRUN(), 5);
  EXPECT_FALSE(dog.Fired());
}

// Run only as the child process of the next test: a step that dispatches nothing.
TEST(WatchdogChild, HangsWithoutDispatching) {
  // With no buffer, the call answers the size the value needs, or 0 when the variable isn't set,
  // so a normal run of all tests skips this one.
  if (GetEnvironmentVariableA("KIT_WATCHDOG_CHILD", nullptr, 0) == 0) GTEST_SKIP() << "child only";
  Watchdog dog(100ms, 200ms);
  // Sleep blocks the thread, so no posted message could end the step. It lasts far longer than
  // both watchdog times, which leaves ending the process as the only quick way out.
  Sleep(20000);
}

TEST(Watchdog, EndsTheProcessWhenTheStepDispatchesNothing) {
  char exe[MAX_PATH]{};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  // The child inherits this environment, so the variable must be set before it starts. It is
  // removed afterwards, so that the child test is skipped again in this process.
  SetEnvironmentVariableA("KIT_WATCHDOG_CHILD", "1");
  const DWORD start = GetTickCount();
  const int code = kit::WAITRUN(
      "\"" + std::string(exe) + "\" --gtest_filter=WatchdogChild.HangsWithoutDispatching", SW_HIDE);
  SetEnvironmentVariableA("KIT_WATCHDOG_CHILD", nullptr);
  EXPECT_EQ(code, 3);
  // Unsigned subtraction stays right even if the tick count wraps in between. 15 s is below the
  // child's 20 s sleep, so a child that slept to its end would fail here.
  EXPECT_LT(GetTickCount() - start, 15000u) << "well before the step's own end";
}

TEST(Script, AnswersABoxOpenedInsideTheDialogAndThenEndsTheDialog) {
  auto dialog = std::make_shared<AskingDialog>();
  Script script;
  script.WaitForDialog("Diálogo del kit")
      .SetText(IDC_KIT_EDIT, "Ñandú")
      .Press(IDC_KIT_CHECK)  // opens the question: the next steps run inside its loop
      .AnswerBox(IDYES, "Pregunta")
      .WaitForDialog("Diálogo del kit")
      .Press(IDOK);
  // Scripts are started before the dialog opens, because DIALOGBOX doesn't return until the dialog
  // has ended.
  script.Start();
  Watchdog dog(10s);
  EXPECT_EQ(kit::DIALOGBOX(nullptr, "KITDLG", nullptr, dialog), 1);
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(dialog->answeredYes);
}

TEST(Input, CharactersAndTextReachAnEditField) {
  std::string typed, set;
  Script script;
  script.WaitForDialog("Diálogo del kit")
      .Do("focus the edit", [&] { SetFocus(GetDlgItem(script.Target(), IDC_KIT_EDIT)); })
      .Chars("Año 12")
      .Do("read it", [&] { typed = kit::testing::ControlText(script.Target(), IDC_KIT_EDIT); })
      .SetText(IDC_KIT_EDIT, "otro")
      .Do("read again", [&] { set = kit::testing::ControlText(script.Target(), IDC_KIT_EDIT); })
      .Press(IDOK);
  script.Start();
  Watchdog dog(10s);
  kit::DIALOGBOX(nullptr, "KITDLG", nullptr, std::make_shared<AskingDialog>());
  EXPECT_EQ(typed, "Año 12");
  EXPECT_EQ(set, "otro");
}

TEST(Input, ModifierKeysAreHeldForTheScopeOnly) {
  // GetKeyState is negative while a key is down. The test needs Ctrl up at the start, or the
  // checks after the scope would prove nothing.
  ASSERT_GE(GetKeyState(VK_CONTROL), 0);
  {
    const kit::testing::ScopedModifiers held({VK_CONTROL, VK_SHIFT});
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
  }
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

constexpr COLORREF kPaint = RGB(0, 90, 160);

LRESULT CALLBACK PaintedProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the window; without them Windows would keep sending
    // WM_PAINT.
    HDC dc = BeginPaint(hWnd, &ps);
    RECT r;
    GetClientRect(hWnd, &r);
    HBRUSH brush = CreateSolidBrush(kPaint);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    // A landmark off the diagonal: with x = 3 and y = 2, a capture that swapped the axes or was
    // shifted would miss it.
    SetPixel(dc, 3, 2, RGB(255, 0, 0));
    EndPaint(hWnd, &ps);
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

TEST(Capture, ReadsWhatThePersonSeesAndSavesItAsBmp) {
  kit::EnsureWindowClass({.cClassName = "KitPaintedWindow", .pWndProc = PaintedProc});
  HWND w = CreateWindowExA(0, "KitPaintedWindow", "Pintada", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60,
                           60, 200, 120, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  // Sends the pending WM_PAINT at once instead of leaving it to the queue, so the content is drawn
  // before the capture.
  UpdateWindow(w);
  kit::testing::Pump();
  const kit::testing::ShotOnFailure shot(w);

  const kit::testing::Pixels client = kit::testing::CaptureClient(w);
  ASSERT_FALSE(client.empty());
  EXPECT_EQ(client.width, kit::ClientRect(w).nWidth());
  EXPECT_EQ(client.At(50, 40), kPaint);
  EXPECT_EQ(client.At(3, 2), RGB(255, 0, 0));

  const kit::testing::Pixels whole = kit::testing::CaptureWindow(w);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(whole.width, 200);
  EXPECT_EQ(whole.height, 120);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  const kit::TRect frame = kit::WindowRect(w);
  // The whole-window picture starts at the frame's corner, so the client area's offset from that
  // corner is added to find the same red pixel.
  EXPECT_EQ(whole.At(origin.x - frame.nLeft + 3, origin.y - frame.nTop + 2), RGB(255, 0, 0));

  kit_test::TempFolder folder;
  const std::string file = folder.path + "ventana.bmp";
  ASSERT_TRUE(kit::testing::SaveBmp(client, file));
  HBITMAP loaded =
      static_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(loaded, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, loaded);
  EXPECT_EQ(GetPixel(dc, 3, 2), RGB(255, 0, 0));
  // The opposite corner is checked too: with the red pixel near the top, it shows that the rows
  // were neither flipped nor cut off in the file.
  EXPECT_EQ(GetPixel(dc, client.width - 1, client.height - 1), kPaint);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(loaded);
  DestroyWindow(w);
  EXPECT_TRUE(kit::testing::CaptureWindow(w).empty()) << "nothing to capture of a destroyed window";
}

}  // namespace

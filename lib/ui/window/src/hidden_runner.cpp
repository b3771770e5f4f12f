/*
 * Runs an action while a message dialog is open and closes the dialog when the action returns.
 * MSGRUNHIDE sizes the dialog from its texts and starts a timer as it initialises; the first tick
 * runs the action, ends the dialog and drains the message queue. MSGWAITHIDE uses the same path
 * with a sleep as the action.
 */
#include "window/hidden_runner.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "kit/timers.h"
#include "window/tdialog.h"

namespace window {
namespace {

void Wait(int nSeconds) { std::this_thread::sleep_for(std::chrono::seconds(nSeconds)); }

// Lets the messages that wait run.
void RunPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PM_REMOVE has taken the quit message off the queue; it is posted again so that the outer
      // message loop still ends.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

void MSGRUNHIDE(const std::string& cMsg, const std::optional<std::string>& cTitle,
                std::function<void(TDialog&)> bAction) {
  if (!bAction) bAction = [](TDialog&) { Wait(1); };
  DialogArgs d;
  d.nTop = 5000;
  d.nLeft = 0;
  d.nBottom = 3;
  // Four columns are added to the text: 10 characters give 14. With a title, the longer of the two
  // counts.
  d.nRight = static_cast<int>(cMsg.size()) + 4;
  d.nStyle = DS_MODALFRAME | WS_POPUP;
  d.cCaption = "";
  if (cTitle) {
    d.nBottom = 4;
    d.nRight = static_cast<int>(std::max(cMsg.size(), cTitle->size())) + 4;
    d.cCaption = *cTitle;
    d.nStyle = DS_MODALFRAME;
  }
  auto dlg = TDialog::New(d);
  TDialog* self = dlg.get();
  // A dialog below every screen is never painted, so the action starts from a timer of its own
  // once the dialog is up.
  auto start = [self, bAction] {
    bAction(*self);
    self->End(IDOK);
    RunPending();
  };
  DialogActivateArgs act;
  act.lCentered = false;
  act.bInit = [self, start](TDialog&) {
    // The callback needs the timer's id, which is known when StartTimer returns, so both share
    // this cell.
    auto id = std::make_shared<UINT_PTR>(0);
    *id = kit::StartTimer(self->hWnd, 1, [self, start, id] {
      // Stopped before the action runs; an action that pumps messages could otherwise be started
      // again by the next tick.
      kit::StopTimer(self->hWnd, *id);
      start();
    });
    return true;
  };
  act.bPainted = [self, cMsg](HDC hDC, PAINTSTRUCT*, TWindow*) {
    RECT rc{};
    GetClientRect(self->hWnd, &rc);
    const int oldMode = SetBkMode(hDC, TRANSPARENT);
    DrawTextA(hDC, cMsg.c_str(), static_cast<int>(cMsg.size()), &rc,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(hDC, oldMode);
  };
  dlg->Activate(act);
}

void MSGWAITHIDE(const std::string& cMsg, const std::optional<std::string>& cTitle, int nSeconds) {
  MSGRUNHIDE(cMsg, cTitle, [nSeconds](TDialog&) { Wait(nSeconds); });
}

}  // namespace window

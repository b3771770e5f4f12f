/*
 * Fetches window messages and routes each one: first to the modeless dialogs, then to the
 * accelerators, and only if neither takes it to translation and dispatch. WINRUN waits for
 * messages until the program quits, while SYSREFRESH handles just those already waiting. Both go
 * through ProcessMessage, which rethrows an error kept by a window procedure.
 */
#include "kit/message_loop.h"

#include <map>

#include "kit/modeless_dialogs.h"
#include "kit/procedure_guard.h"

namespace kit {
namespace {

struct LoopState {
  int depth = 0;
  HWND mdiClient = nullptr;
  std::map<HWND, HACCEL> accelerators;
};

LoopState& State() {
  static LoopState state;
  return state;
}

bool TranslateAccelerators(MSG& msg) {
  LoopState& state = State();
  // IsWindow covers an MDI client destroyed without SetMdiClient being told.
  if (state.mdiClient && IsWindow(state.mdiClient) && TranslateMDISysAccel(state.mdiClient, &msg)) {
    return true;
  }
  if (state.accelerators.empty()) return false;
  HWND active = GetActiveWindow();
  const auto it = state.accelerators.find(active);
  return it != state.accelerators.end() && TranslateAcceleratorA(active, it->second, &msg);
}

// The destructor lowers the count even when ProcessMessage throws. Loops may nest, so
// IsLoopRunning stays true until the outermost one ends.
class LoopDepth {
 public:
  LoopDepth() { ++State().depth; }
  ~LoopDepth() { --State().depth; }
  LoopDepth(const LoopDepth&) = delete;
  LoopDepth& operator=(const LoopDepth&) = delete;
};

}  // namespace

void ProcessMessage(MSG& msg) {
  if (!IsModelessDialogMessage(msg) && !TranslateAccelerators(msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  RethrowPendingError();  // an error a procedure kept continues here, in the kit's own frames
}

int WINRUN() {
  const LoopDepth depth;
  MSG msg{};
  while (true) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    // GetMessageA reports failure as -1, which a plain truth test would take for a message.
    if (got == -1) return -1;
    ProcessMessage(msg);
  }
}

bool SYSREFRESH() {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageA has removed the quit message, so it is posted again for the outer loop to
      // see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return true;
    }
    ProcessMessage(msg);
  }
  return false;
}

bool IsLoopRunning() { return State().depth > 0; }

void SetMdiClient(HWND hClient) { State().mdiClient = hClient; }

void SetAccelerators(HWND hWnd, HACCEL hAccel) {
  if (hAccel) {
    State().accelerators[hWnd] = hAccel;
  } else {
    State().accelerators.erase(hWnd);
  }
}

}  // namespace kit

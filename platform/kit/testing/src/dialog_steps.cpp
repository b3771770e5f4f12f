/*
 * Builds extra dialog steps from Script's public Do and WaitFor. Each step looks up the target and
 * its control when it runs, not when it is queued, because the dialog usually does not exist yet
 * while the script is being written. The steps hold the script by reference, so it must stay alive
 * and in place until they have run.
 */
#include "kit/testing/dialog_steps.h"

#include <string>

namespace kit::testing {
namespace {

HWND Control(const Script& script, int id) { return GetDlgItem(script.Target(), id); }

LPARAM Middle(HWND control) {
  RECT r{};
  GetClientRect(control, &r);
  return MAKELPARAM(r.right / 2, r.bottom / 2);
}

}  // namespace

Script& SendCommand(Script& script, int id) {
  return script.Do("command " + std::to_string(id), [&script, id] {
    SendMessageA(script.Target(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  });
}

Script& WaitForFocus(Script& script, int id) {
  return script.WaitFor("focus on " + std::to_string(id), [&script, id] {
    const HWND control = Control(script, id);
    // GetFocus can return null too, so without the first test a missing control would count as
    // focused.
    return control && GetFocus() == control;
  });
}

Script& Focus(Script& script, int id) {
  return script.Do("focus " + std::to_string(id), [&script, id] { SetFocus(Control(script, id)); });
}

Script& ClickSlowly(Script& script, int id) {
  script.Do("press the button over " + std::to_string(id), [&script, id] {
    const HWND control = Control(script, id);
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, Middle(control));
  });
  return script.Do("release the button over " + std::to_string(id), [&script, id] {
    const HWND control = Control(script, id);
    PostMessageA(control, WM_LBUTTONUP, 0, Middle(control));
  });
}

}  // namespace kit::testing

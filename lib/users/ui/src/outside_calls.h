// Functions of higher layers and of the program, called by name when the running program has
// them: nothing happens (NIL) when it does not.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

#include "base/program_hooks.h"
#include "xbase/value.h"

namespace users_ui {

inline xb::Value CallIfThere(std::string_view name, std::initializer_list<xb::Value> args = {}) {
  if (!base::HookSupplied(name)) return {};
  return base::CallHook(name, args);
}

// Whether a yes-or-no function of a higher layer says yes; true when the program does not have it
// (nothing to check then).
inline bool YesUnlessRefused(std::string_view name, std::initializer_list<xb::Value> args = {}) {
  if (!base::HookSupplied(name)) return true;
  const xb::Value answer = base::CallHook(name, args);
  return answer.IsTrue();
}

// Shows the product's logo bitmap "BMP_LOGO_QZ" of the program's resources in the dialog's
// picture control nId (nothing when the program has none).
inline void ShowProductLogo(HWND dialog, int nId) {
  if (HBITMAP logo = static_cast<HBITMAP>(
          LoadImageA(GetModuleHandleA(nullptr), "BMP_LOGO_QZ", IMAGE_BITMAP, 0, 0, 0))) {
    SendDlgItemMessageA(dialog, nId, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo));
  }
}

inline xb::Value HandleValue(HWND handle) {
  return xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(handle)));
}

}  // namespace users_ui

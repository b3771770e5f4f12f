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

inline xb::Value HandleValue(HWND handle) {
  return xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(handle)));
}

}  // namespace users_ui

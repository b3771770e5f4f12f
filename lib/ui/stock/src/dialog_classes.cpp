/*
 * Registers the window classes that dialog templates may name, since Windows cannot create a
 * control of an unknown class. RegisterDialogClasses runs the added hooks first, then registers a
 * default class for each built-in name. The hook list is shared by the whole process and has no
 * lock.
 */
#include "stock/dialog_classes.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "kit/window_glue.h"

namespace stock {

namespace {

struct Hook {
  std::string cClassName;
  std::function<bool()> registrar;
};

std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}

// The registration TWindow::Register makes for a class of its own.
bool EnsureDefaultClass(const std::string& cClassName) {
  kit::WindowClassSpec spec;
  spec.cClassName = cClassName;
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_GLOBALCLASS | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return kit::EnsureWindowClass(spec);
}

}  // namespace

const std::vector<std::string>& ResourceControlClasses() {
  static const std::vector<std::string> classes = {"TWBROWSE", "TMETER", "TBITMAP"};
  return classes;
}

void AddDialogClassHook(const std::string& cClassName, std::function<bool()> registrar) {
  auto& hooks = Hooks();
  const auto found = std::find_if(hooks.begin(), hooks.end(),
                                  [&](const Hook& h) { return h.cClassName == cClassName; });
  if (found != hooks.end()) {
    // A replaced registrar keeps its old place in the running order.
    found->registrar = std::move(registrar);
  } else {
    hooks.push_back({cClassName, std::move(registrar)});
  }
}

void ClearDialogClassHooks() { Hooks().clear(); }

bool RegisterDialogClasses() {
  bool ok = true;
  // A failure does not stop the loop, and an empty registrar counts as one. A registrar must not
  // add or clear hooks, which would invalidate this iteration.
  for (const Hook& hook : Hooks()) {
    if (!hook.registrar || !hook.registrar()) ok = false;
  }
  for (const std::string& cClassName : ResourceControlClasses()) {
    if (!EnsureDefaultClass(cClassName)) ok = false;
  }
  return ok;
}

}  // namespace stock

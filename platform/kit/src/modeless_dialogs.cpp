/*
 * Keeps a limited list of open modeless dialogs and offers messages to them, so that keys such as
 * Tab and Enter work there. Destroyed windows are dropped before the list is counted or a message
 * is matched, so a dialog closed without deregistering holds no place for long.
 */
#include "kit/modeless_dialogs.h"

#include <algorithm>
#include <vector>

namespace kit {
namespace {

struct Registry {
  std::vector<HWND> dialogs;
  size_t capacity = 32;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void ForgetDestroyed(Registry& registry) {
  std::erase_if(registry.dialogs, [](HWND h) { return !IsWindow(h); });
}

}  // namespace

bool CANREGDIALOG() {
  Registry& registry = TheRegistry();
  ForgetDestroyed(registry);
  return registry.dialogs.size() < registry.capacity;
}

bool REGDIALOG(HWND hDlg) {
  Registry& registry = TheRegistry();
  // A dialog already listed succeeds even when the list is full, as this test comes before the
  // capacity test.
  if (std::ranges::find(registry.dialogs, hDlg) != registry.dialogs.end()) return true;
  if (!CANREGDIALOG()) return false;
  registry.dialogs.push_back(hDlg);
  return true;
}

bool DEREGDIALOG(HWND hDlg) { return std::erase(TheRegistry().dialogs, hDlg) != 0; }

size_t ModelessDialogCapacity() { return TheRegistry().capacity; }
// A capacity below the present count removes no dialog; it only blocks new ones.
void SetModelessDialogCapacity(size_t capacity) { TheRegistry().capacity = capacity; }

bool IsModelessDialogMessage(MSG& msg) {
  Registry& registry = TheRegistry();
  if (registry.dialogs.empty()) return false;
  ForgetDestroyed(registry);
  // A copy: a dialog's handler may register or deregister dialogs meanwhile.
  const std::vector<HWND> dialogs = registry.dialogs;
  for (HWND hDlg : dialogs) {
    // The first dialog that owns the window decides; its false answer is final and the rest are
    // not asked.
    if (msg.hwnd == hDlg || IsChild(hDlg, msg.hwnd)) return IsDialogMessageA(hDlg, &msg) != FALSE;
  }
  return false;
}

}  // namespace kit

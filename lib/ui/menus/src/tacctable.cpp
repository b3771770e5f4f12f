/*
 * Collects key combinations and builds their Windows accelerator table when hAccel is first asked
 * for; Add destroys a built table, so handles fetched earlier must be fetched again.
 */
#include "menus/tacctable.h"

namespace menus {

void TAccTable::Add(int nVKState, int nVirtKey, int nId) {
  ACCEL key{};
  key.fVirt = static_cast<BYTE>(FVIRTKEY | (nVKState & (FSHIFT | FCONTROL | FALT)));
  key.key = static_cast<WORD>(nVirtKey);
  key.cmd = static_cast<WORD>(nId);
  aKeys_.push_back(key);
  End();
}

HACCEL TAccTable::hAccel() {
  if (!hAccel_ && !aKeys_.empty()) {
    hAccel_ = CreateAcceleratorTableA(aKeys_.data(), static_cast<int>(aKeys_.size()));
  }
  return hAccel_;
}

void TAccTable::End() {
  if (hAccel_) DestroyAcceleratorTable(hAccel_);
  hAccel_ = nullptr;
}

}  // namespace menus

// TAccTable: the kit's accelerator table. Keys collect as (modifier state, virtual key, command
// id); the Win32 table is built when first asked for and rebuilt after a new key. The message
// loop translates a key of the table into WM_COMMAND with the id for the active window.
#pragma once

#include <windows.h>

#include <vector>

namespace menus {

class TAccTable {
 public:
  TAccTable() = default;
  ~TAccTable() { End(); }
  TAccTable(const TAccTable&) = delete;
  TAccTable& operator=(const TAccTable&) = delete;

  // nVKState: the kit's modifier values, 4 Shift, 8 Ctrl, 16 Alt (as FSHIFT, FCONTROL, FALT).
  void Add(int nVKState, int nVirtKey, int nId);
  // The Win32 table; nullptr while it holds no key.
  HACCEL hAccel();
  const std::vector<ACCEL>& aKeys() const { return aKeys_; }
  // Destroys the Win32 table (the keys stay).
  void End();

 private:
  std::vector<ACCEL> aKeys_;
  HACCEL hAccel_ = nullptr;
};

}  // namespace menus

// The owner of a menus control lays out its children again (a WM_SIZE of its client size).
#pragma once

#include <windows.h>

namespace menus {

inline void OwnerLayout(HWND hOwner) {
  if (!hOwner) return;
  RECT client;
  GetClientRect(hOwner, &client);
  SendMessageA(hOwner, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

}  // namespace menus

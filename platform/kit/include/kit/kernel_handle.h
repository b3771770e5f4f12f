// kit::KernelHandle: the owner of one kernel handle (a file, process, thread or event), closed
// with CloseHandle when the owner goes. nullptr and INVALID_HANDLE_VALUE (what CreateFile answers
// on failure) own nothing.
#pragma once

#include <windows.h>

#include "kit/owned_handle.h"

namespace kit {

struct KernelHandleKind {
  using Handle = HANDLE;
  static bool Holds(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Release(HANDLE handle) { CloseHandle(handle); }
};

using KernelHandle = OwnedHandle<KernelHandleKind>;

}  // namespace kit

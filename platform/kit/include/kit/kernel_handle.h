// kit::KernelHandle: the owner of one kernel handle (a file, process, thread or event), closed
// with CloseHandle when the owner goes. Movable, not copyable: one owner closes a handle once.
// nullptr and INVALID_HANDLE_VALUE (what CreateFile answers on failure) own nothing.
#pragma once

#include <windows.h>

#include <utility>

namespace kit {

class KernelHandle {
 public:
  KernelHandle() = default;
  explicit KernelHandle(HANDLE handle) : handle_(handle) {}
  ~KernelHandle() { reset(); }
  KernelHandle(KernelHandle&& other) noexcept : handle_(other.release()) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;

  HANDLE get() const { return handle_; }
  // True when it owns a handle.
  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  // Gives the handle up without closing it.
  HANDLE release() { return std::exchange(handle_, nullptr); }
  // Closes the handle it owns and takes `handle` instead.
  void reset(HANDLE handle = nullptr) {
    if (*this) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace kit

// kit::OwnedHandle: the owner of one Win32 handle, released as its kind says when the owner goes.
// Movable, not copyable: one owner releases a handle once. It is usable wherever its handle is;
// release() hands the handle to whoever takes it over. The kind names the handle type, tells a
// handle from none and releases one:
//   struct Kind {
//     using Handle = ...;
//     static bool Holds(Handle handle);   // false for the values that own nothing
//     static void Release(Handle handle);
//   };
#pragma once

#include <utility>

namespace kit {

template <typename Kind>
class OwnedHandle {
 public:
  using Handle = typename Kind::Handle;

  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  ~OwnedHandle() { reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  Handle get() const { return handle_; }
  // The handle where one is asked for. Not from a temporary owner: its handle would be released
  // before it is used.
  operator Handle() const& { return handle_; }
  operator Handle() const&& = delete;
  // True when it owns a handle.
  explicit operator bool() const { return Kind::Holds(handle_); }

  // Gives the handle up without releasing it; the caller (or the call it is handed to) owns it.
  Handle release() { return std::exchange(handle_, Handle{}); }
  // Releases the handle it owns and takes `handle` instead (the same handle is kept).
  void reset(Handle handle = Handle{}) {
    const Handle previous = std::exchange(handle_, handle);
    if (Kind::Holds(previous) && previous != handle) Kind::Release(previous);
  }

 private:
  Handle handle_{};
};

}  // namespace kit

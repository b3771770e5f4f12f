// kit::GdiHandle: one GDI or USER handle with the function that releases it; the wrappers
// (TFont, TBrush, TPen, TIcon) hold their handle in one.
#pragma once

namespace kit {

// A handle with its release function; nullptr release for handles nobody may destroy.
template <typename Handle>
class GdiHandle {
 public:
  using Release = void (*)(Handle);
  GdiHandle(Handle handle, Release release) : handle_(handle), release_(release) {}
  ~GdiHandle() { End(); }
  GdiHandle(const GdiHandle&) = delete;
  GdiHandle& operator=(const GdiHandle&) = delete;

  Handle get() const { return handle_; }
  bool IsOwned() const { return release_ != nullptr; }
  void End() {
    if (handle_ && release_) release_(handle_);
    handle_ = nullptr;
  }

 private:
  Handle handle_;
  Release release_;
};

}  // namespace kit

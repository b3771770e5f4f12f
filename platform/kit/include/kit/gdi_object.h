// kit::GdiObject: the owner of one GDI object a painter or a window made (a pen, brush, font,
// bitmap, region or palette), deleted with DeleteObject when the owner goes. Movable, not
// copyable: one owner deletes an object once. It is usable wherever its handle is (SelectObject,
// kit::SelectedObject, FillRect...); release() hands the object to whoever takes it over (a
// region given to SetWindowRgn, a bitmap kept by an image list's caller). Only objects the
// holder made belong in one: a stock object or a handle borrowed from someone else stays a raw
// handle.
#pragma once

#include <windows.h>

#include <utility>

namespace kit {

template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { reset(); }
  GdiObject(GdiObject&& other) noexcept : handle_(other.release()) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle get() const { return handle_; }
  // The handle where one is asked for. Not from a temporary owner: its object would be gone
  // before the handle is used.
  operator Handle() const& { return handle_; }
  operator Handle() const&& = delete;
  // True when it owns an object.
  explicit operator bool() const { return handle_ != nullptr; }

  // Gives the object up without deleting it; the caller (or the call it is handed to) owns it.
  Handle release() { return std::exchange(handle_, nullptr); }
  // Deletes the object it owns and takes `handle` instead.
  void reset(Handle handle = nullptr) {
    const Handle previous = std::exchange(handle_, handle);
    if (previous && previous != handle) DeleteObject(previous);
  }

 private:
  Handle handle_ = nullptr;
};

using OwnedPen = GdiObject<HPEN>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedFont = GdiObject<HFONT>;
using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedRegion = GdiObject<HRGN>;
using OwnedPalette = GdiObject<HPALETTE>;

// Fills the rectangle with a solid brush of the colour, made for the call.
inline void FillSolid(HDC hDC, const RECT& rect, COLORREF nColor) {
  const OwnedBrush brush(CreateSolidBrush(nColor));
  FillRect(hDC, &rect, brush);
}

}  // namespace kit

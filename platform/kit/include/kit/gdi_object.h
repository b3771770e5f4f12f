// kit::GdiObject: the owner of one GDI object a painter or a window made (a pen, brush, font,
// bitmap, region or palette), deleted with DeleteObject when the owner goes (kit::OwnedHandle
// over GDI objects). It is usable wherever its handle is (SelectObject, kit::SelectedObject,
// FillRect...); release() hands the object to whoever takes it over (a region given to
// SetWindowRgn). Only objects the holder made belong in one: a stock object or a handle
// borrowed from someone else stays a raw handle.
#pragma once

#include <windows.h>

#include "kit/owned_handle.h"

namespace kit {

template <typename H>
struct GdiObjectKind {
  using Handle = H;
  static bool Holds(H handle) { return handle != nullptr; }
  static void Release(H handle) { DeleteObject(handle); }
};

template <typename Handle>
using GdiObject = OwnedHandle<GdiObjectKind<Handle>>;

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

// Device contexts and what is selected into them, held for one scope: kit::WindowDC (a window's
// or the screen's context), kit::MemoryDC (a memory context, with the bitmap it draws on),
// kit::SavedDC (the context's state, restored as it was) and kit::SelectedObject (an object
// selected in, the previous one put back). Each undoes its step when it goes, however the scope
// ends, so a painter writes no release on any path.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace kit {

// GetDC when made, ReleaseDC when it goes. A null window gives the screen's context. Made with
// a context the caller already holds (a painter's given DC), it uses that one and releases
// nothing; with a null one it gets the window's own. Area::Whole takes the context of the whole
// window, frame and caption included (GetWindowDC); Area::OverChildren a cached context of the
// client area that draws over the child windows too (a guide dragged across the controls).
class WindowDC {
 public:
  enum class Area { Client, Whole, OverChildren };

  explicit WindowDC(HWND hWnd, Area area = Area::Client)
      : hWnd_(hWnd), hDC_(Get(hWnd, area)), owned_(true) {}
  WindowDC(HWND hWnd, HDC hGiven)
      : hWnd_(hWnd), hDC_(hGiven ? hGiven : GetDC(hWnd)), owned_(hGiven == nullptr) {}
  ~WindowDC() {
    if (hDC_ && owned_) ReleaseDC(hWnd_, hDC_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC hdc() const { return hDC_; }

 private:
  static HDC Get(HWND hWnd, Area area) {
    switch (area) {
      case Area::Whole:
        return GetWindowDC(hWnd);
      case Area::OverChildren:
        return GetDCEx(hWnd, nullptr, DCX_CACHE);
      case Area::Client:
        break;
    }
    return GetDC(hWnd);
  }

  HWND hWnd_;
  HDC hDC_;
  bool owned_;
};

// An object selected into a context; the object it replaced is selected back when the scope
// goes. A null object selects nothing (a painter's optional font or pen). The object stays its
// owner's.
class SelectedObject {
 public:
  SelectedObject(HDC hDC, HGDIOBJ hObject)
      : hDC_(hDC), previous_(hDC && hObject ? SelectObject(hDC, hObject) : nullptr) {}
  ~SelectedObject() {
    if (previous_) SelectObject(hDC_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

  // The object that was selected before (null when nothing was selected).
  HGDIOBJ previous() const { return previous_; }

 private:
  HDC hDC_;
  HGDIOBJ previous_;
};

// The context's whole state (objects, colours, modes, clipping, origins) saved when made and
// restored when the scope goes.
class SavedDC {
 public:
  explicit SavedDC(HDC hDC) : hDC_(hDC), nSaved_(hDC ? SaveDC(hDC) : 0) {}
  ~SavedDC() {
    if (nSaved_) RestoreDC(hDC_, nSaved_);
  }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC hDC_;
  int nSaved_;
};

// A memory context compatible with `hRef` (the screen's for null). Made with a size, it owns a
// compatible bitmap of that size (at least 1x1) selected into it; made with a bitmap, it selects
// that bitmap, which stays the caller's unless given as Bitmap::Owned (a mask made for the
// scope). When the scope goes the bitmap is selected out, an owned one deleted (unless taken
// with TakeBitmap) and the context deleted.
class MemoryDC {
 public:
  enum class Bitmap { Borrowed, Owned };

  explicit MemoryDC(HDC hRef) : hDC_(CreateCompatibleDC(hRef)) {}
  MemoryDC(HDC hRef, int nWidth, int nHeight) : MemoryDC(hRef) {
    Hold(CreateCompatibleBitmap(hRef ? hRef : hDC_, std::max(nWidth, 1), std::max(nHeight, 1)),
         true);
  }
  MemoryDC(HDC hRef, HBITMAP hBitmap, Bitmap kind = Bitmap::Borrowed) : MemoryDC(hRef) {
    Hold(hBitmap, kind == Bitmap::Owned);
  }
  ~MemoryDC() {
    if (previous_) SelectObject(hDC_, previous_);
    if (hBitmap_ && owned_) DeleteObject(hBitmap_);
    if (hDC_) DeleteDC(hDC_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC hdc() const { return hDC_; }
  HBITMAP bitmap() const { return hBitmap_; }
  // Selects the bitmap out and hands an owned one to the caller, who deletes it; the context
  // draws on nothing after it.
  HBITMAP TakeBitmap() {
    if (previous_) SelectObject(hDC_, previous_);
    previous_ = nullptr;
    HBITMAP taken = hBitmap_;
    if (owned_) hBitmap_ = nullptr;
    return taken;
  }

 private:
  void Hold(HBITMAP hBitmap, bool owned) {
    hBitmap_ = hBitmap;
    owned_ = owned;
    previous_ = hDC_ && hBitmap ? SelectObject(hDC_, hBitmap) : nullptr;
  }

  HDC hDC_;
  HBITMAP hBitmap_ = nullptr;
  bool owned_ = false;
  HGDIOBJ previous_ = nullptr;
};

// The size of the text as a context of the window (the screen for null) measures it in the font
// (the context's own for null).
inline SIZE TextExtent(HWND hWnd, HFONT hFont, std::string_view text) {
  const WindowDC dc(hWnd);
  const SelectedObject font(dc.hdc(), hFont);
  SIZE size{};
  GetTextExtentPoint32A(dc.hdc(), text.data(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace kit

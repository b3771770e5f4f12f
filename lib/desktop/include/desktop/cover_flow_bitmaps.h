// The bitmap work of the cover flow: a window's picture drawn by the window itself, copies and
// stretched copies, the perspective picture of a cover turned about its near edge, its fading
// reflection, and the double buffer a paint draws into. Every bitmap returned belongs to the
// caller (DeleteObject). GUI thread only.
#pragma once

#include <windows.h>

#include <optional>

#include "kit/dc_scopes.h"

namespace desktop {

// The client area of hWnd drawn by the window itself (PrintWindow of user32, loaded by name,
// client area only); nullptr when it cannot be had. hDC: a device context the bitmap is made
// compatible with (nullptr: the screen's).
HBITMAP WNDCAPTURE(HWND hWnd, HDC hDC = nullptr);
// A copy of the bitmap; nullptr for none.
HBITMAP DUPLICATEBITMAP(HBITMAP hBmp);
// A copy stretched (half-tone) to nWidth x nHeight; nullptr for none or an empty size.
HBITMAP RESIZEBMP(HBITMAP hBmp, int nWidth, int nHeight);

// How a cover turned by nAngle degrees stands: its width on screen (the cover's width times the
// angle's cosine) and the height of each column, from nHeight at the near edge down to the far
// edge's (the cover's far half shrinks by half the angle's sine).
struct CoverPerspective {
  int nWidth = 0, nHeight = 0;  // the cover's own size
  int nAngle = 0;               // 0..90
  bool lNearLeft = true;        // the near (full-height) edge is the left one
  int nScreenWidth() const;
  // The height of column x (0 .. nScreenWidth() - 1), centred on the cover's middle row.
  int nColumnHeight(int x) const;
  // The column of the cover's picture shown in column x.
  int nSourceColumn(int x, int nSourceWidth) const;
};

// The perspective picture of the cover: nScreenWidth() x nHeight, each column the picture's
// column stretched to its height and centred, the rest nClrBack. nullptr for none.
HBITMAP BMPPER(HBITMAP hBmp, const CoverPerspective& view, COLORREF nClrBack);
// Draws on hDC the columns of a perspective picture made by BMPPER (the rest of its rectangle
// is left as it was), its top-left at nX, nY.
void DRAWPERSPECTIVE(HDC hDC, HBITMAP hPersp, const CoverPerspective& view, int nX, int nY);

// Draws below a picture drawn at nX, nY, nWidth x nHeight its mirror image, nHeight / 2 rows
// high: its first row (the picture's last) at nOpacity, fading to nothing, over what is there.
void DRAWREFLEX(HDC hDC, HBITMAP hBmp, int nX, int nY, int nWidth, int nHeight,
                double nOpacity = 0.25);

// Double buffering: a memory device context and bitmap of hWnd's client size; painting goes to
// hMem and KITDISPEND copies it to hDC and frees them. Used as a scope (the destructor ends it).
class KitDisplayBuffer {
 public:
  KitDisplayBuffer(HWND hWnd, HDC hDC);
  ~KitDisplayBuffer();
  KitDisplayBuffer(const KitDisplayBuffer&) = delete;
  KitDisplayBuffer& operator=(const KitDisplayBuffer&) = delete;
  // Copies the buffer to the window's device context and frees it (once).
  void End();

  HDC hMem = nullptr;
  int nWidth = 0, nHeight = 0;

 private:
  HDC hDC_;
  std::optional<kit::MemoryDC> mem_;
};

}  // namespace desktop

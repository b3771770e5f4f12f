/*
 * Produces and draws the pictures of the cover flow: window captures, scaled copies, covers turned
 * in perspective, fading reflections and an off-screen paint buffer. The pixel work runs on 32-bit
 * DIB sections whose memory is read and written directly. CoverPerspective holds the geometry that
 * BMPPER uses to build a turned cover and DRAWPERSPECTIVE to draw it, so both must get the same
 * view. Functions that answer an HBITMAP hand it to the caller to delete, and answer nullptr on
 * failure.
 */
#include "desktop/cover_flow_bitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "kit/gdi_object.h"
#include "window/drawing.h"

namespace desktop {
namespace {

// A top-down 32-bit DIB section selected into a memory DC, its pixels at hand.
class CoverFlowDib {
 public:
  // The members are initialised in the order of their declaration. bits has to stay declared
  // before hBmp, because creating the bitmap fills it in and a later default of nullptr would wipe
  // the pointer out.
  CoverFlowDib(int nWidth, int nHeight)
      : width(nWidth),
        height(nHeight),
        hBmp(window::CreateDib32(nWidth, nHeight, &bits)),
        mem_(nullptr, hBmp),
        hDC(mem_.hdc()) {}
  CoverFlowDib(const CoverFlowDib&) = delete;
  CoverFlowDib& operator=(const CoverFlowDib&) = delete;
  // Hands the bitmap over (deselected); the DIB keeps nothing.
  HBITMAP Release() {
    mem_.TakeBitmap();
    return hBmp.release();
  }
  bool ok() const { return hBmp && bits; }
  // No range check: callers keep x and y inside the bitmap. With width 100, x 5 and y 2 address
  // element 205.
  uint32_t& At(int x, int y) { return bits[static_cast<size_t>(y) * width + x]; }

  int width, height;
  uint32_t* bits = nullptr;
  kit::OwnedBitmap hBmp;  // deleted after the context below lets it go

 private:
  kit::MemoryDC mem_;

 public:
  const HDC hDC;
};

SIZE CoverFlowBitmapSize(HBITMAP hBmp) {
  return hBmp ? SIZE{window::BMPWIDTH(hBmp), window::BMPHEIGHT(hBmp)} : SIZE{0, 0};
}

// The bitmap's pixels in a DIB of its own size; nullptr-less only when the bitmap is.
std::unique_ptr<CoverFlowDib> CoverFlowPixels(HBITMAP hBmp) {
  const SIZE size = CoverFlowBitmapSize(hBmp);
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  auto dib = std::make_unique<CoverFlowDib>(size.cx, size.cy);
  if (!dib->ok()) return nullptr;
  // The bitmap must not be selected into another DC at this moment, or GDI refuses to select it
  // here and nothing is copied.
  const kit::MemoryDC source(nullptr, hBmp);
  BitBlt(dib->hDC, 0, 0, size.cx, size.cy, source.hdc(), 0, 0, SRCCOPY);
  return dib;
}

uint32_t CoverFlowPixel(COLORREF colour) {
  // COLORREF keeps red in the lowest byte, the DIB keeps blue there, so the two are swapped:
  // RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) |
         (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

}  // namespace

HBITMAP WNDCAPTURE(HWND hWnd, HDC hDC) {
  if (!hWnd || !IsWindow(hWnd)) return nullptr;
  using PrintWindowFn = BOOL(WINAPI*)(HWND, HDC, UINT);
  HMODULE user32 = LoadLibraryA("user32.dll");
  if (!user32) return nullptr;
  // The function is looked up at run time, so a system without it yields nullptr from the capture
  // instead of a program that does not load.
  const auto print = reinterpret_cast<PrintWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "PrintWindow")));
  RECT client{};
  GetClientRect(hWnd, &client);
  kit::OwnedBitmap picture;
  if (print && client.right > 0 && client.bottom > 0) {
    bool drawn = false;
    {
      // The block releases the memory DC before the bitmap is deleted or handed over, as GDI does
      // not delete a bitmap that is still selected.
      const kit::WindowDC screen(nullptr, hDC);
      picture.reset(CreateCompatibleBitmap(screen.hdc(), client.right, client.bottom));
      const kit::MemoryDC mem(screen.hdc(), picture);
      constexpr UINT kClientOnly = 1;  // PW_CLIENTONLY
      drawn = print(hWnd, mem.hdc(), kClientOnly) != FALSE;
    }
    if (!drawn) picture.reset();
  }
  FreeLibrary(user32);
  return picture.release();
}

HBITMAP DUPLICATEBITMAP(HBITMAP hBmp) {
  const SIZE size = CoverFlowBitmapSize(hBmp);
  // A null bitmap measures 0 x 0, which RESIZEBMP turns into nullptr.
  return RESIZEBMP(hBmp, size.cx, size.cy);
}

HBITMAP RESIZEBMP(HBITMAP hBmp, int nWidth, int nHeight) {
  const SIZE size = CoverFlowBitmapSize(hBmp);
  if (size.cx <= 0 || size.cy <= 0 || nWidth <= 0 || nHeight <= 0) return nullptr;
  CoverFlowDib out(nWidth, nHeight);
  if (!out.ok()) return nullptr;
  {
    const kit::MemoryDC source(nullptr, hBmp);
    // HALFTONE averages the source pixels, which gives smoother reductions than dropping rows;
    // Windows asks for the brush origin to be set after choosing it.
    SetStretchBltMode(out.hDC, HALFTONE);
    SetBrushOrgEx(out.hDC, 0, 0, nullptr);
    StretchBlt(out.hDC, 0, 0, nWidth, nHeight, source.hdc(), 0, 0, size.cx, size.cy, SRCCOPY);
  }
  return out.Release();
}

int CoverPerspective::nScreenWidth() const {
  // A cover turned by the angle narrows with its cosine: 200 wide at 60 degrees gives 100. At 90
  // degrees the result would be 0, so it is held at 1.
  const double radians = std::clamp(nAngle, 0, 90) * std::numbers::pi / 180.0;
  return std::max(1, static_cast<int>(std::lround(nWidth * std::cos(radians))));
}

int CoverPerspective::nColumnHeight(int x) const {
  const double radians = std::clamp(nAngle, 0, 90) * std::numbers::pi / 180.0;
  const int width = nScreenWidth();
  // 0 at the near edge, 1 at the far one.
  const double distance =
      width > 1 ? static_cast<double>(lNearLeft ? x : width - 1 - x) / (width - 1) : 0.0;
  // The far edge loses up to half its height, reached at 90 degrees. At 30 degrees the sine is
  // 0.5, so a cover 200 high shrinks by a quarter to 150 there.
  const double shrink = 0.5 * std::sin(radians) * distance;
  return std::max(1, static_cast<int>(std::lround(nHeight * (1.0 - shrink))));
}

int CoverPerspective::nSourceColumn(int x, int nSourceWidth) const {
  // Spreads the source columns evenly over the narrowed width: with 200 source columns and width
  // 100, x 99 reads column 198. The 64-bit product cannot overflow.
  const int width = nScreenWidth();
  return std::clamp(static_cast<int>(static_cast<long long>(x) * nSourceWidth / width), 0,
                    nSourceWidth - 1);
}

HBITMAP BMPPER(HBITMAP hBmp, const CoverPerspective& view, COLORREF nClrBack) {
  std::unique_ptr<CoverFlowDib> source = CoverFlowPixels(hBmp);
  if (!source || view.nHeight <= 0 || view.nWidth <= 0) return nullptr;
  const int width = view.nScreenWidth();
  CoverFlowDib out(width, view.nHeight);
  if (!out.ok()) return nullptr;
  // The columns shrink toward the far edge, so the areas above and below them are not written by
  // the loop and need the background colour first.
  std::fill(out.bits, out.bits + static_cast<size_t>(width) * view.nHeight,
            CoverFlowPixel(nClrBack));
  for (int x = 0; x < width; ++x) {
    const int column = view.nSourceColumn(x, source->width);
    const int height = view.nColumnHeight(x);
    // Each column is centred vertically: 150 of 200 rows start at row 25. DRAWPERSPECTIVE repeats
    // this formula and has to stay in step with it.
    const int top = (view.nHeight - height) / 2;
    for (int y = 0; y < height; ++y) {
      // Takes the nearest source row by proportion: with 200 source rows and a column 150 high, y
      // 75 reads row 100.
      const int row = std::min(source->height - 1, static_cast<int>(static_cast<long long>(y) *
                                                                    source->height / height));
      out.At(x, top + y) = source->At(column, row);
    }
  }
  return out.Release();
}

void DRAWPERSPECTIVE(HDC hDC, HBITMAP hPersp, const CoverPerspective& view, int nX, int nY) {
  if (!hDC || !hPersp) return;
  const kit::MemoryDC source(hDC, hPersp);
  const int width = view.nScreenWidth();
  for (int x = 0; x < width; ++x) {
    const int height = view.nColumnHeight(x);
    const int top = (view.nHeight - height) / 2;
    // Copies just the covered part of each column, so the background corners of the bitmap do not
    // hide the covers already drawn behind.
    BitBlt(hDC, nX + x, nY + top, 1, height, source.hdc(), x, top, SRCCOPY);
  }
}

void DRAWREFLEX(HDC hDC, HBITMAP hBmp, int nX, int nY, int nWidth, int nHeight, double nOpacity) {
  // The reflection is half as high as the picture; a height below 2 leaves no rows and draws
  // nothing.
  const int rows = nHeight / 2;
  if (!hDC || nWidth <= 0 || rows <= 0) return;
  // The picture at the drawn size (as it is when it has that size already).
  const SIZE size = CoverFlowBitmapSize(hBmp);
  const bool asIs = size.cx == nWidth && size.cy == nHeight;
  std::unique_ptr<CoverFlowDib> picture;
  {
    const kit::OwnedBitmap resized(asIs ? nullptr : RESIZEBMP(hBmp, nWidth, nHeight));
    // The pixels are copied into a DIB of their own, so the resized bitmap can go at the end of
    // the block.
    picture = CoverFlowPixels(asIs ? hBmp : resized.get());
  }
  if (!picture) return;
  // What is below the picture now, blended with the mirrored rows.
  CoverFlowDib below(nWidth, rows);
  if (!below.ok()) return;
  const int top = nY + nHeight;
  // The target is read back first because the reflection is blended with whatever has been drawn
  // there already.
  BitBlt(below.hDC, 0, 0, nWidth, rows, hDC, nX, top, SRCCOPY);
  const double opacity = std::clamp(nOpacity, 0.0, 1.0);
  for (int r = 0; r < rows; ++r) {
    // The strength fades evenly downwards: with 120 rows, row 0 has the full opacity and row 60
    // half of it.
    const double alpha = opacity * (1.0 - static_cast<double>(r) / rows);
    for (int x = 0; x < nWidth; ++x) {
      // Row 0 mirrors the bottom row of the picture, and each further row looks one row higher.
      const uint32_t mirror = picture->At(x, nHeight - 1 - r);
      uint32_t& ground = below.At(x, r);
      uint32_t blended = 0;
      for (int shift : {0, 8, 16}) {
        const double a = (mirror >> shift) & 0xFF, g = (ground >> shift) & 0xFF;
        // Each colour channel moves from the ground toward the mirror by alpha: ground 100, mirror
        // 200 and alpha 0.3 give 130.
        blended |= static_cast<uint32_t>(std::lround(g + (a - g) * alpha)) << shift;
      }
      ground = blended;
    }
  }
  BitBlt(hDC, nX, top, nWidth, rows, below.hDC, 0, 0, SRCCOPY);
}

KitDisplayBuffer::KitDisplayBuffer(HWND hWnd, HDC hDC) : hDC_(hDC) {
  RECT client{};
  if (hWnd) GetClientRect(hWnd, &client);
  // Held to at least 1 x 1 so that the buffer bitmap can be made for a missing or empty window.
  nWidth = std::max(1L, client.right);
  nHeight = std::max(1L, client.bottom);
  hMem = mem_.emplace(hDC, nWidth, nHeight).hdc();
}

KitDisplayBuffer::~KitDisplayBuffer() { End(); }

void KitDisplayBuffer::End() {
  // A second call does nothing, so painting can end the buffer early and the destructor may still
  // call this. hMem must not be used afterwards.
  if (!mem_) return;
  BitBlt(hDC_, 0, 0, nWidth, nHeight, hMem, 0, 0, SRCCOPY);
  mem_.reset();
  hMem = nullptr;
}

}  // namespace desktop

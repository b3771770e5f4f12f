// The button image cache: small images of buttons, combo-box items and menus are loaded once per
// name and copied into 32 x 32 cells of white strip bitmaps 641 x 32 pixels wide (20 cells a
// strip); callers keep the entry number instead of a bitmap handle. Images come from the
// program's bitmap resources (by name or number) or from image files that FreeImage reads, the
// library being loaded by name around every file image. GUI thread only; entries are never
// removed; DELBMPBTN frees the strips at the program's end.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "kit/gdi_object.h"

namespace menus {

// One cached image: its name as text (a number in its text form) and its size, each at most 32.
struct ButtonImage {
  std::string cName;
  int nWidth = 0;
  int nHeight = 0;
};

// Images per strip, cell side in pixels.
inline constexpr int kImagesPerStrip = 20;
inline constexpr int kImageCell = 32;

// Appends a new white strip; true.
bool CREABMPBTN();
// Deletes every strip and forgets the entries (the program's end; XRESALLFREE).
void DELBMPBTN();

// The entry number (1-based) of the image of that name: found by its name, else loaded and
// appended (a text with "." is a file loaded through FreeImage, any other text a bitmap resource
// by name; a number a resource by id). An image that does not load still gets its entry and
// leaves its cell white. A new strip is added when the entries outgrow the strips.
int LOADBMP(const std::string& cName);
int LOADBMP(int nResId);
// The image loaded as a bitmap of the caller's own (nothing enters the cache); nullptr when it
// does not load.
HBITMAP LOADBMPOWN(const std::string& cName);
HBITMAP LOADBMPOWN(int nResId);

// The strip and the x of the cell of an entry (cell c of a strip starts at x = (c - 1) x 32 + 1);
// the strip is nullptr for an entry the cache does not hold.
struct ImageCell {
  HBITMAP hStrip = nullptr;
  int nX = 0;
};
ImageCell CellOf(int nEntry);

// Copies the entry's whole 32 x 32 cell to (nCol, nRow); the limits do not change what is copied.
void PINTABMP(HDC hDC, int nEntry, int nRow, int nCol, int nWidth, int nHeight);
// Stretches the entry's image (its stored size) to nWidth x nHeight at (nCol, nRow), the colour
// of its top-left pixel left transparent.
void PAINTMASK(HDC hDC, int nEntry, int nRow, int nCol, int nWidth, int nHeight);
// Stretches the image to nWidth x nHeight and draws it in the disabled state with the brush.
void PDISABLE(HDC hDC, int nEntry, int nRow, int nCol, int nWidth, int nHeight, HBRUSH hBrush);

// The strips in creation order, and the entries in loading order.
const std::vector<kit::OwnedBitmap>& GETHBMPBTN();
const std::vector<ButtonImage>& GETACBTNS();

// A new device-dependent bitmap of the image file decoded by FreeImage, or nullptr: FreeImage
// missing (its stop box is shown), a type that neither the contents nor the name's extension
// tell, or a file it cannot decode. The decoded image is released before the library goes.
HBITMAP LOADIMAGE2(const std::string& cFile);

}  // namespace menus

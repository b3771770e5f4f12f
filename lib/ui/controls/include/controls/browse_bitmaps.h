// Bitmap cells of the browse. A bitmap is named by a descriptor {slot, 0, 0, name or id, kind}
// whose slot is its entry in the process-wide browse bitmap list (one entry per distinct name or
// id, never removed). The kind says where the bitmap comes from when a cell is painted: 10 a file
// (a name with a dot), 11 a numeric resource id, 12 a resource name. No bitmap handle outlives a
// paint: each painted cell loads its bitmap and deletes it after drawing.
#pragma once

#include <windows.h>

#include <string>

#include "xbase/value.h"

namespace controls {

inline constexpr int kBitmapFile = 10;
inline constexpr int kBitmapResourceId = 11;
inline constexpr int kBitmapResourceName = 12;

// LOADBMPBRW: the descriptor of the name (trimmed) or id, registering it on first use.
xb::Value LOADBMPBRW(const xb::Value& uNameOrId);
// XLOADBITMAP: the same; the instance is not used (the kind decides where the bitmap comes from).
xb::Value XLOADBITMAP(HINSTANCE hInst, const xb::Value& uNameOrId);
// The bitmap strip that nothing creates: CREABMPSBRW answers true (the strip is empty) and
// creates nothing; GETBMPBRW answers the empty strip; DELBMPBRW has nothing to delete.
bool CREABMPSBRW();
HBITMAP GETBMPBRW();
void DELBMPBRW();

// Whether a cell value is a bitmap descriptor.
bool IsBitmapDescriptor(const xb::Value& cell);
// Number of entries in the bitmap list (tests).
size_t BitmapListSize();

// Draws the descriptor's bitmap centred in the cell (never above its top or left of its left),
// masked with its corner colour transparent, except "BMPNOCHK" which is drawn as it is. A bitmap
// that cannot be loaded draws nothing; false then.
bool DrawBitmapCell(HDC hDC, const xb::Value& descriptor, const RECT& cell);
// Draws a bitmap at (x, y) with the colour of its top-left pixel transparent.
void DrawMaskedBitmap(HDC hDC, HBITMAP hBitmap, int nX, int nY);

}  // namespace controls

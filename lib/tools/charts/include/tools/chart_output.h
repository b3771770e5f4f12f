// The chart helpers over devices: window images to the clipboard and to bitmap files, solid
// rectangles, the printer's paper form and its size, and enhanced metafiles framed by a rectangle.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tools/chart_rects.h"

namespace tools {

// The window's image (lAll: the whole window with its frame, else the client area) as a bitmap
// the caller deletes; with lClipboard also put on the clipboard. nullptr when no image could be
// taken, or (lClipboard) the clipboard refused it.
HBITMAP WNDCOPY2(HWND hWnd, bool lAll, bool lClipboard = true);
// Writes the bitmap as a 24-bit device-independent bitmap file; false when it cannot.
bool WriteBitmapFile(HBITMAP hBitmap, const std::string& cFile);
// Fills {top, left, bottom, right} with the colour.
void FILLSREC(HDC hDC, const ChartRect& aRect, COLORREF nColor);
// The printer's current paper form ("" when the printer cannot be opened).
std::string GETFORM(const std::string& cPrinter);
// That form's size {width, height} in thousandths of a millimetre; unset for an unknown form.
std::optional<SIZE> GETSIZEFORM(const std::string& cPrinter, const std::string& cForm);
// A recording context of a new enhanced metafile file whose frame is aRect (hundredths of a
// millimetre, {top, left, bottom, right}), over the reference hDC (nullptr: the screen).
HDC CREATEENHMETAFILEEX(HDC hDC, const std::string& cFile, const std::string& cDescription,
                        const ChartRect& aRect);
// Plays the metafile into aRect (device units); false when it cannot.
bool PLAYENHMETAFILEEX(HDC hDC, HENHMETAFILE hEMF, const ChartRect& aRect);
// The metafile's bounds in device units {top, left, bottom, right}; empty when unreadable.
ChartRect GETMETAFILERECT(HENHMETAFILE hEMF);

}  // namespace tools

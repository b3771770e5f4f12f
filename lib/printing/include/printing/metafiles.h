// Enhanced metafiles of recording printers and the preview.
#pragma once

#include <windows.h>

#include <string>

namespace printing {

// A recording DC of a new enhanced metafile written to cFile, framed as the reference device's
// page in hundredths of a millimetre; on failure an English box titled cFile tells the system
// error and the answer is nullptr.
HDC CREATEENHMETAFILE(HDC hDCRef, const std::string& cFile, const std::string& cDescription);
// The finished metafile's handle (the file stays on disk).
HENHMETAFILE CLOSEENHMETAFILE(HDC hDC);
// Frees the handle (the file stays); on failure an English box titled cTitle. Non-zero on success.
BOOL DELETEENHMETAFILE(HENHMETAFILE hEMF, const std::string& cTitle);
// The handle of a metafile file (nullptr when it cannot be read).
HENHMETAFILE GETENHMETAFILE(const std::string& cFile);
BOOL DELETEEMF(HENHMETAFILE hEMF);
// Plays the metafile over the whole device area of hDC (lWholeDevice) or hWnd's client area.
bool PLAYENHMETAFILE(HDC hDC, HENHMETAFILE hEMF, HWND hWnd, bool lWholeDevice);
// Plays the metafile into its own frame's left/top and device width/height (the caller's
// mapping scales); 0 when its header cannot be read.
BOOL PLAYEMF(HDC hDC, HENHMETAFILE hEMF);

}  // namespace printing

// Enhanced metafiles.
#include "printing/metafiles.h"

#include "kit/message_boxes.h"

namespace printing {

// The frame is given in hundredths of a millimetre while the device reports whole millimetres: a
// width of 210 becomes 21000.
HDC CREATEENHMETAFILE(HDC hDCRef, const std::string& cFile, const std::string& cDescription) {
  const RECT frame{0, 0, GetDeviceCaps(hDCRef, HORZSIZE) * 100,
                   GetDeviceCaps(hDCRef, VERTSIZE) * 100};
  // The description is "application\0document\0\0".
  std::string description = cDescription;
  // One zero ends the document name and the next ends the whole list.
  description.append(2, '\0');
  HDC hDC = CreateEnhMetaFileA(hDCRef, cFile.c_str(), &frame, description.c_str());
  if (!hDC) {
    kit::ShowBox(kit::BoxKind::Stop,
                 "Error (" + std::to_string(GetLastError()) + ") creating enhanced metafile",
                 cFile);
  }
  return hDC;
}

HENHMETAFILE CLOSEENHMETAFILE(HDC hDC) { return CloseEnhMetaFile(hDC); }

BOOL DELETEENHMETAFILE(HENHMETAFILE hEMF, const std::string& cTitle) {
  const BOOL ok = DeleteEnhMetaFile(hEMF);
  if (!ok) {
    kit::ShowBox(kit::BoxKind::Alert,
                 "Error (" + std::to_string(GetLastError()) +
                     ") deleting enhanced metafile\n\nError description",
                 cTitle);
  }
  return ok;
}

HENHMETAFILE GETENHMETAFILE(const std::string& cFile) { return GetEnhMetaFileA(cFile.c_str()); }

BOOL DELETEEMF(HENHMETAFILE hEMF) { return DeleteEnhMetaFile(hEMF); }

// With lWholeDevice the picture fills the device's printable pixels and hWnd is not used, so it
// may be null; otherwise it fills that window's client area.
bool PLAYENHMETAFILE(HDC hDC, HENHMETAFILE hEMF, HWND hWnd, bool lWholeDevice) {
  RECT area{};
  if (lWholeDevice) {
    area = {0, 0, GetDeviceCaps(hDC, HORZRES), GetDeviceCaps(hDC, VERTRES)};
  } else {
    GetClientRect(hWnd, &area);
  }
  return PlayEnhMetaFile(hDC, hEMF, &area) != FALSE;
}

BOOL PLAYEMF(HDC hDC, HENHMETAFILE hEMF) {
  ENHMETAHEADER header{};
  if (GetEnhMetaFileHeader(hEMF, sizeof header, &header) == 0) return 0;
  // The right and bottom edges are the recording device's size in pixels, taken as logical units,
  // so the mapping set by the caller decides the final scale. Metafiles made by CREATEENHMETAFILE
  // have a frame that starts at 0, 0.
  const RECT area{header.rclFrame.left, header.rclFrame.top, header.szlDevice.cx,
                  header.szlDevice.cy};
  return PlayEnhMetaFile(hDC, hEMF, &area);
}

}  // namespace printing

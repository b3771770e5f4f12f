/*
 * Moves chart pictures and page data between windows, files, printers and enhanced metafiles.
 * WNDCOPY2 captures a window as a bitmap and WriteBitmapFile stores one as a 24-bit BMP; the rest
 * are thin, independent wrappers over GDI and the print spooler. Failures come back as null, false
 * or an empty value.
 */
#include "tools/chart_output.h"

#include <fstream>
#include <vector>

#include "kit/clipboard.h"
#include "kit/dc_scopes.h"
#include "kit/dib_copy.h"
#include "kit/gdi_object.h"

namespace tools {
namespace {

// The largest bitmap written to a file: far beyond any window.
constexpr uint64_t kLargestChartBitmapBytes = 256ull * 1024 * 1024;

}  // namespace

// The caller owns the bitmap returned and must delete it.
HBITMAP WNDCOPY2(HWND hWnd, bool lAll, bool lClipboard) {
  if (!IsWindow(hWnd)) return nullptr;
  RECT r{};
  if (lAll) {
    GetWindowRect(hWnd, &r);
    // Moved to the origin so that right and bottom become width and height: a window from (100,
    // 50) to (500, 350) gives 400 by 300.
    OffsetRect(&r, -r.left, -r.top);
  } else {
    GetClientRect(hWnd, &r);
  }
  if (r.right <= 0 || r.bottom <= 0) return nullptr;
  kit::OwnedBitmap hBmp;
  {
    const kit::WindowDC source(hWnd,
                               lAll ? kit::WindowDC::Area::Whole : kit::WindowDC::Area::Client);
    kit::MemoryDC mem(source.hdc(), r.right, r.bottom);
    BitBlt(mem.hdc(), 0, 0, r.right, r.bottom, source.hdc(), 0, 0, SRCCOPY);
    // Taken out before mem goes out of scope; the block also releases both device contexts before
    // the clipboard is used.
    hBmp.reset(mem.TakeBitmap());
  }
  // A clipboard failure discards the capture as well, and the caller gets null.
  if (lClipboard && !kit::ClipboardSetBitmap(hBmp, hWnd)) return nullptr;
  return hBmp.release();
}

bool WriteBitmapFile(HBITMAP hBitmap, const std::string& cFile) {
  const auto copy = kit::CopyDib24(hBitmap, kLargestChartBitmapBytes);
  if (!copy) return false;
  const BITMAPINFOHEADER& header = copy->dib.bmiHeader;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // A 24-bit DIB has no colour table, so the pixels follow the two headers directly: 14 + 40 = 54.
  // With 15000 bytes of pixels, bfSize is 15054.
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + copy->bits.size());
  std::ofstream out(cFile, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(copy->bits.data()),
            static_cast<std::streamsize>(copy->bits.size()));
  // Flushed here so that an error held back by buffering, such as a full disk, still turns the
  // result false.
  return static_cast<bool>(out.flush());
}

void FILLSREC(HDC hDC, const ChartRect& aRect, COLORREF nColor) {
  const RECT r{aRect.nLeft, aRect.nTop, aRect.nRight, aRect.nBottom};
  kit::FillSolid(hDC, r, nColor);
}

std::string GETFORM(const std::string& cPrinter) {
  HANDLE hPrinter = nullptr;
  if (!OpenPrinterA(const_cast<char*>(cPrinter.c_str()), &hPrinter, nullptr)) return {};
  std::string form;
  const LONG size = DocumentPropertiesA(nullptr, hPrinter, const_cast<char*>(cPrinter.c_str()),
                                        nullptr, nullptr, 0);
  if (size > 0) {
    // The size comes from the driver, since its private data follows the public DEVMODE and sizeof
    // would be too small.
    std::vector<char> buffer(static_cast<size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEA*>(buffer.data());
    if (DocumentPropertiesA(nullptr, hPrinter, const_cast<char*>(cPrinter.c_str()), mode, nullptr,
                            DM_OUT_BUFFER) == IDOK) {
      // The name may fill its array with no closing null, so the length is capped at CCHFORMNAME.
      form.assign(reinterpret_cast<const char*>(mode->dmFormName),
                  strnlen(reinterpret_cast<const char*>(mode->dmFormName), CCHFORMNAME));
    }
  }
  ClosePrinter(hPrinter);
  return form;
}

std::optional<SIZE> GETSIZEFORM(const std::string& cPrinter, const std::string& cForm) {
  HANDLE hPrinter = nullptr;
  if (!OpenPrinterA(const_cast<char*>(cPrinter.c_str()), &hPrinter, nullptr)) return std::nullopt;
  std::optional<SIZE> size;
  DWORD needed = 0;
  // This first call has no buffer and only asks for the size needed. An unknown form leaves it too
  // small, and the result stays empty.
  GetFormA(hPrinter, const_cast<char*>(cForm.c_str()), 1, nullptr, 0, &needed);
  if (needed >= sizeof(FORM_INFO_1A)) {
    std::vector<BYTE> buffer(needed);
    if (GetFormA(hPrinter, const_cast<char*>(cForm.c_str()), 1, buffer.data(), needed, &needed)) {
      const auto* info = reinterpret_cast<const FORM_INFO_1A*>(buffer.data());
      // Copied out before the buffer goes. The spooler measures forms in thousandths of a
      // millimetre: A4 is 210000 by 297000.
      size = info->Size;
    }
  }
  ClosePrinter(hPrinter);
  return size;
}

// Answers a recording context, which the caller ends with CloseEnhMetaFile to obtain the metafile.
// The frame is in hundredths of a millimetre, not pixels.
HDC CREATEENHMETAFILEEX(HDC hDC, const std::string& cFile, const std::string& cDescription,
                        const ChartRect& aRect) {
  const RECT frame{aRect.nLeft, aRect.nTop, aRect.nRight, aRect.nBottom};
  // The description ends in two nulls, as the metafile header keeps it.
  std::string description = cDescription;
  description.push_back('\0');
  description.push_back('\0');
  return CreateEnhMetaFileA(hDC, cFile.c_str(), &frame, description.c_str());
}

bool PLAYENHMETAFILEEX(HDC hDC, HENHMETAFILE hEMF, const ChartRect& aRect) {
  const RECT r{aRect.nLeft, aRect.nTop, aRect.nRight, aRect.nBottom};
  return hEMF && PlayEnhMetaFile(hDC, hEMF, &r) != FALSE;
}

ChartRect GETMETAFILERECT(HENHMETAFILE hEMF) {
  ENHMETAHEADER header{};
  if (!hEMF || !GetEnhMetaFileHeader(hEMF, sizeof header, &header)) return {};
  // ChartRect lists top before left, unlike RECT, so the fields are reordered here. The bounds are
  // in device units.
  return {header.rclBounds.top, header.rclBounds.left, header.rclBounds.bottom,
          header.rclBounds.right};
}

}  // namespace tools

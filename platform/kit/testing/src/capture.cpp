/*
 * Turns windows, bitmap resources and lines of text into Pixels by drawing them on a 32-bit memory
 * canvas and reading its bits back. A capture that fails gives empty Pixels, and SaveBmp refuses
 * those, so it leaves no picture file. Text is measured by drawing it on the same kind of canvas
 * and searching the result for ink. When a test has failed, ShotOnFailure runs the whole chain as
 * it is destroyed: capture, encode, write to the failures folder.
 */
#include "kit/testing/capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "kit/processes.h"

namespace kit::testing {
namespace {

// A 32-bit top-down DIB section selected into a memory DC.
class DibCanvas {
 public:
  // When the DIB section cannot be made, bitmap_ and bits_ stay null. Check ok() before drawing or
  // calling Read, which goes through bits_ without a test of its own.
  DibCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so its first row is the top one and Read can copy
    // in the order Pixels uses.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~DibCanvas() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  bool ok() const { return bitmap_ != nullptr; }
  HDC dc() const { return dc_; }
  Pixels Read() const {
    // GDI may batch drawing calls; without the flush the bits could be read before the drawing has
    // reached them.
    GdiFlush();
    Pixels pixels{width_, height_, {}};
    const auto* bgra = static_cast<const uint32_t*>(bits_);
    pixels.colours.resize(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < pixels.colours.size(); ++i) {
      const uint32_t p = bgra[i];
      // The DIB holds 0x00RRGGBB and COLORREF is 0x00BBGGRR, so red and blue change places:
      // 0x00112233 becomes 0x00332211. The unused top byte is dropped.
      pixels.colours[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    return pixels;
  }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

bool FromDisplay(HWND hWnd, HDC target, int width, int height, bool client) {
  // GetDC has its origin at the client area's corner and GetWindowDC at the frame's, so copying
  // from (0, 0) suits either size the caller passes.
  HDC source = client ? GetDC(hWnd) : GetWindowDC(hWnd);
  if (!source) return false;
  const BOOL copied = BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
  ReleaseDC(hWnd, source);
  return copied != FALSE;
}

// Appends the lowest byte first, whatever the host's byte order: value 54 in 4 bytes gives 36 00
// 00 00 in hex.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

Pixels CaptureWindow(HWND hWnd, CaptureFrom from) {
  RECT r{};
  if (!IsWindow(hWnd) || !GetWindowRect(hWnd, &r)) return {};
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return {};
  DibCanvas canvas(width, height);
  if (!canvas.ok()) return {};
  if (from == CaptureFrom::DisplayElsePrintWindow) {
    from = IsWindowVisible(hWnd) ? CaptureFrom::Display : CaptureFrom::PrintWindow;
  }
  const bool drawn = from == CaptureFrom::Display
                         ? FromDisplay(hWnd, canvas.dc(), width, height, false)
                         : PrintWindow(hWnd, canvas.dc(), 0) != FALSE;
  return drawn ? canvas.Read() : Pixels{};
}

Pixels CaptureClient(HWND hWnd) {
  RECT r{};
  // A client rectangle starts at (0, 0), so right and bottom are its width and height.
  if (!IsWindow(hWnd) || !GetClientRect(hWnd, &r) || r.right <= 0 || r.bottom <= 0) return {};
  DibCanvas canvas(r.right, r.bottom);
  if (!canvas.ok() || !FromDisplay(hWnd, canvas.dc(), r.right, r.bottom, true)) return {};
  return canvas.Read();
}

Pixels ResourceBitmap(const char* name) {
  HBITMAP hBitmap = LoadBitmapA(GetModuleHandleA(nullptr), name);
  if (!hBitmap) return {};
  BITMAP info{};
  GetObjectA(hBitmap, sizeof info, &info);
  DibCanvas canvas(info.bmWidth, info.bmHeight);
  Pixels pixels;
  if (canvas.ok()) {
    // A bitmap can be copied only from a DC it is selected into, hence the second memory DC beside
    // the canvas.
    HDC hSource = CreateCompatibleDC(canvas.dc());
    const HGDIOBJ old = SelectObject(hSource, hBitmap);
    BitBlt(canvas.dc(), 0, 0, info.bmWidth, info.bmHeight, hSource, 0, 0, SRCCOPY);
    SelectObject(hSource, old);
    DeleteDC(hSource);
    pixels = canvas.Read();
  }
  DeleteObject(hBitmap);
  return pixels;
}

InkRows FindInkRows(const Pixels& pixels, const std::vector<COLORREF>& ground) {
  // Starts inverted so that the first inked row sets top through min. With ink in rows 3 and 5 the
  // result is top 3, bottom 6: the blank row 4 between them counts as part of the band.
  InkRows rows{pixels.height, 0};
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (std::ranges::find(ground, pixels.At(x, y)) != ground.end()) continue;
      rows.top = std::min(rows.top, y);
      rows.bottom = y + 1;
      // One inked pixel settles the row, so the rest of it is skipped.
      break;
    }
  }
  // An inked row sets bottom to at least 1, so 0 here means that no ink was found.
  return rows.bottom == 0 ? InkRows{} : rows;
}

InkRows TextInkRows(HFONT hFont, const std::string& text) {
  HDC hScreen = GetDC(nullptr);
  HDC hMeasure = CreateCompatibleDC(hScreen);
  ReleaseDC(nullptr, hScreen);
  const HGDIOBJ oldFont = SelectObject(hMeasure, hFont);
  SIZE size{};
  GetTextExtentPoint32A(hMeasure, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(hMeasure, oldFont);
  DeleteDC(hMeasure);
  // Room around the line for glyphs that rise above or sink below the font's cell.
  const int margin = std::max<int>(size.cy, 8);
  // The margin is added on each side: text measuring 40 x 16 gets a margin of 16 and a canvas of
  // 72 x 48. The rows returned count from the canvas top, margin included, so compare heights
  // rather than positions.
  DibCanvas canvas(size.cx + 2 * margin, size.cy + 2 * margin);
  if (!canvas.ok()) return {};
  RECT all{0, 0, size.cx + 2 * margin, size.cy + 2 * margin};
  FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HGDIOBJ previous = SelectObject(canvas.dc(), hFont);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  TextOutA(canvas.dc(), margin, margin, text.c_str(), static_cast<int>(text.size()));
  SelectObject(canvas.dc(), previous);
  return FindInkRows(canvas.Read(), {RGB(255, 255, 255)});
}

bool SaveBmp(const Pixels& pixels, const std::string& path) {
  if (pixels.empty()) return false;
  // Bytes per row, padded to a multiple of 4: width 3 gives 9 bytes, and (9 + 3) & ~3 = 12.
  const uint32_t row = (static_cast<uint32_t>(pixels.width) * 3 + 3) & ~3u;
  const uint32_t image = row * static_cast<uint32_t>(pixels.height);
  std::string out;
  out.reserve(54 + image);
  out += "BM";
  PutLe(out, 54 + image, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);  // BITMAPINFOHEADER
  PutLe(out, static_cast<uint32_t>(pixels.width), 4);
  PutLe(out, static_cast<uint32_t>(pixels.height), 4);  // bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, BI_RGB, 4);
  PutLe(out, image, 4);
  PutLe(out, 2835, 4);  // 72 dots per inch
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = pixels.height - 1; y >= 0; --y) {
    const size_t start = out.size();
    for (int x = 0; x < pixels.width; ++x) {
      const COLORREF c = pixels.At(x, y);
      out.push_back(static_cast<char>(GetBValue(c)));
      out.push_back(static_cast<char>(GetGValue(c)));
      out.push_back(static_cast<char>(GetRValue(c)));
    }
    // Fills the row up to its padded length with zeros; without this each later row would be read
    // shifted.
    out.resize(start + row, '\0');
  }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

std::string FailureShotFolder() {
  const std::string folder = RunningProgramFolder() + "failures";
  // The call fails without harm when the folder already exists, so its result is not used.
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string SaveFailureShot(HWND hWnd, const std::string& name) {
  std::string file = name;
  // Replaces characters that Windows does not allow in file names, such as the slash in a
  // parameterised test's name: "Suite/Case.Works/0" becomes "Suite_Case.Works_0".
  std::ranges::replace_if(
      file, [](char c) { return std::strchr("\\/:*?\"<>|", c) != nullptr; }, '_');
  const std::string path = FailureShotFolder() + "\\" + file + ".bmp";
  return SaveBmp(CaptureWindow(hWnd), path) ? path : std::string();
}

ShotOnFailure::ShotOnFailure(HWND hWnd, std::string name) : hWnd_(hWnd), name_(std::move(name)) {
  if (name_.empty()) {
    // There is a current test only while one runs; elsewhere the pointer is null and the name
    // falls back to "shot".
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    name_ = info ? std::string(info->test_suite_name()) + "." + info->name() : "shot";
  }
}

ShotOnFailure::~ShotOnFailure() {
  // The window must still exist at this point, so the guard has to be destroyed before the window
  // is.
  if (!::testing::Test::HasFailure() || !IsWindow(hWnd_)) return;
  const std::string path = SaveFailureShot(hWnd_, name_);
  if (!path.empty()) std::fprintf(stderr, "picture of the window: %s\n", path.c_str());
}

}  // namespace kit::testing

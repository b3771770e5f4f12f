// Stands for the maker's scanning bridge Pomrake.dll (its seven entries exported by ordinal only,
// C calling convention; see pomrake.def). "Pomrake.answer" beside it holds two lines: whether the
// user chooses a source (1 or 0) and whether the acquisition succeeds (1 or 0); without the file
// both succeed. A successful acquisition writes a small picture (2 x 2 pixels) in the format asked:
// a BMP written by hand, a JPEG or PNG through GDI+. Every call is recorded, one line each:
// init|<window given 1/0>, select|<connection>, acquire|<connection>|<file>|<format>,
// bmp|..., jpg|..., png|<connection>|<file>, release|<connection>.
#include <windows.h>
// After windows.h:
#include <gdiplus.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "double_files.h"

namespace {

HMODULE self = nullptr;
constexpr intptr_t kPomrakeConnection = 4242;

bool PomrakeAnswer(int index) {
  std::string answer;
  if (!doubles::ReadAnswer(self, "Pomrake", &answer)) return true;
  std::istringstream lines(answer);
  std::string line;
  for (int i = 0; i <= index && std::getline(lines, line); ++i) {
    if (i == index) return !line.empty() && line[0] == '1';
  }
  return true;
}

// The four pixels, blue, green, red and white, bottom-up as a BMP keeps them (rows of 2 x 3
// bytes padded to 8).
bool WriteBmp(const std::string& file) {
  const uint8_t pixels[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  BITMAPFILEHEADER header{};
  BITMAPINFOHEADER info{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = header.bfOffBits + sizeof pixels;
  info.biSize = sizeof info;
  info.biWidth = 2;
  info.biHeight = 2;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = sizeof pixels;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(pixels), sizeof pixels);
  return static_cast<bool>(out);
}

// The same picture through GDI+'s encoder of the given class.
bool WriteThroughGdiPlus(const std::string& file, const CLSID& encoder) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
  bool written = false;
  {
    Gdiplus::Bitmap picture(2, 2, PixelFormat24bppRGB);
    picture.SetPixel(0, 0, Gdiplus::Color(255, 0, 0));
    picture.SetPixel(1, 0, Gdiplus::Color(0, 255, 0));
    picture.SetPixel(0, 1, Gdiplus::Color(0, 0, 255));
    picture.SetPixel(1, 1, Gdiplus::Color(255, 255, 255));
    const std::wstring wide(file.begin(), file.end());
    written = picture.Save(wide.c_str(), &encoder, nullptr) == Gdiplus::Ok;
  }
  Gdiplus::GdiplusShutdown(token);
  return written;
}

constexpr CLSID kJpegEncoder = {
    0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Format numbers of the general acquisition: 0 BMP, 1 JPEG, 2 PNG.
BOOL Acquired(const char* kind, intptr_t connection, const char* file, int format) {
  std::string line =
      std::string(kind) + "|" + std::to_string(connection) + "|" + (file ? file : "");
  if (std::string(kind) == "acquire") line += "|" + std::to_string(format);
  doubles::Record(self, "Pomrake", line);
  if (!file || !PomrakeAnswer(1)) return FALSE;
  bool written = false;
  if (format == 1) {
    written = WriteThroughGdiPlus(file, kJpegEncoder);
  } else if (format == 2) {
    written = WriteThroughGdiPlus(file, kPngEncoder);
  } else {
    written = WriteBmp(file);
  }
  return written ? TRUE : FALSE;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}

extern "C" {

intptr_t __cdecl PomrakeInit(HWND window) {
  doubles::Record(self, "Pomrake", std::string("init|") + (window ? "1" : "0"));
  return kPomrakeConnection;
}

BOOL __cdecl PomrakeSelectSource(intptr_t connection) {
  doubles::Record(self, "Pomrake", "select|" + std::to_string(connection));
  return PomrakeAnswer(0) ? TRUE : FALSE;
}

BOOL __cdecl PomrakeAcquire(intptr_t connection, const char* file, int format) {
  return Acquired("acquire", connection, file, format);
}
BOOL __cdecl PomrakeAcquireBmp(intptr_t connection, const char* file) {
  return Acquired("bmp", connection, file, 0);
}
BOOL __cdecl PomrakeAcquireJpg(intptr_t connection, const char* file) {
  return Acquired("jpg", connection, file, 1);
}
BOOL __cdecl PomrakeAcquirePng(intptr_t connection, const char* file) {
  return Acquired("png", connection, file, 2);
}

void __cdecl PomrakeRelease(intptr_t connection) {
  doubles::Record(self, "Pomrake", "release|" + std::to_string(connection));
}

}  // extern "C"

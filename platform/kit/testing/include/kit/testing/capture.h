// Pixels of a window, for assertions and for the picture a failing test leaves behind.
//
// Two sources: the window's device context gives what is on the display now (what a person sees,
// as long as nothing covers the window); PrintWindow asks the window to draw itself into a memory
// bitmap, which also serves a hidden window, but under wine it draws little more than the
// background (no frame, no child controls). The default therefore reads the display for a
// visible window and asks PrintWindow only for a hidden one.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kit::testing {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> colours;  // row by row from the top, 0x00BBGGRR

  bool empty() const { return colours.empty(); }
  COLORREF At(int x, int y) const { return colours[static_cast<size_t>(y) * width + x]; }
};

enum class CaptureFrom {
  DisplayElsePrintWindow,  // the display for a visible window, else PrintWindow
  Display,
  PrintWindow,
};

// The whole window (frame included); empty for a handle that is not a window.
Pixels CaptureWindow(HWND hWnd, CaptureFrom from = CaptureFrom::DisplayElsePrintWindow);
// The client area only, from the display.
Pixels CaptureClient(HWND hWnd);

// The pixels of the program's bitmap resource `name`; empty when there is none.
Pixels ResourceBitmap(const char* name);

// The band of rows that holds "ink": a pixel of none of the ground colours (text over a bar, a
// picture over a pane). Empty (height 0) when every pixel is ground.
struct InkRows {
  int top = 0;
  int bottom = 0;  // one past the last inked row
  int height() const { return bottom - top; }
};
InkRows FindInkRows(const Pixels& pixels, const std::vector<COLORREF>& ground);
// The ink rows of one line of text drawn whole in the font, black on white, on a canvas tall
// enough for any glyph of it (what a control showing the same text must show all of).
InkRows TextInkRows(HFONT hFont, const std::string& text);

// Writes a 24-bit BMP file; false when it cannot be written.
bool SaveBmp(const Pixels& pixels, const std::string& path);

// The folder beside the test executable where failure pictures go ("failures"), created on
// the first call.
std::string FailureShotFolder();
// Captures the window and saves it there as `name`.bmp; answers the path, "" when nothing was
// saved.
std::string SaveFailureShot(HWND hWnd, const std::string& name);

// Saves a picture of the window when the running test has failed by the time it goes.
class ShotOnFailure {
 public:
  explicit ShotOnFailure(HWND hWnd, std::string name = "");
  ~ShotOnFailure();
  ShotOnFailure(const ShotOnFailure&) = delete;
  ShotOnFailure& operator=(const ShotOnFailure&) = delete;
  void Watch(HWND hWnd) { hWnd_ = hWnd; }

 private:
  HWND hWnd_;
  std::string name_;
};

}  // namespace kit::testing

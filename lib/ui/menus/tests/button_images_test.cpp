// The button image cache: entries by name, strips of 20 cells, images cut to 32 x 32, white cells
// for images that do not load, the painters of a cell, and file images decoded by the real
// FreeImage.dll beside the test program (written by FreeImage itself as BMP, PNG and JPEG).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/free_image.h"
#include "kit/testing/bitmap_file.h"
#include "kit/testing/no_dlls.h"
#include "menus/button_images.h"
#include "menus_test_support.h"
#include "window/drawing.h"
#include "window/testing/dib_canvas.h"

namespace {

using menus::GETACBTNS;
using menus::GETHBMPBTN;
using menus::LOADBMP;

// Loads images through the button cache, then reads pixels back from its strips to check where
// each image landed and what stayed white. Entry numbers start at 1 and also fix the place: 20
// cells to a strip, each 32 pixels wide, after a margin of one pixel. The cache outlives a single
// test, so the fixture empties it before and after, and tests call CREABMPBTN before their first
// LOADBMP. A StripPixels is a snapshot and must be taken after the loads it is to show.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Writes a 24-bit BMP file by hand: pixel(x, y) with y = 0 the top row.
void WriteTestBmp(const std::string& path, int width, int height,
                  const std::function<COLORREF(int, int)>& pixel) {
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_TRUE(kit::testing::WriteBmp24(path, width, height, pixel)) << path;
}

// The pixels of a strip read back with GetDIBits: 0x00BBGGRR, top row first.
class StripPixels {
 public:
  // width_ is declared before pixels_, so it is already set when the buffer is sized from it; keep
  // that order of members.
  explicit StripPixels(HBITMAP hStrip) : width_(window::BMPWIDTH(hStrip)), pixels_(width_ * 32) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height asks Windows for rows from the top down, so that y * width_ finds row y
    // directly.
    info.bmiHeader.biHeight = -32;
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel fills one uint32_t and rows need no padding.
    info.bmiHeader.biBitCount = 32;
    HDC hScreen = GetDC(nullptr);
    // GetDIBits returns the number of rows read, 0 on failure, so a test can check lines() for 32
    // before trusting the pixels.
    lines_ = GetDIBits(hScreen, hStrip, 0, 32, pixels_.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hScreen);
  }
  int lines() const { return lines_; }
  COLORREF At(int x, int y) const {
    // In the value read, red is in bits 16 to 23 and blue in the lowest byte, while a COLORREF has
    // them the other way round: 0x00FF0000 becomes RGB(255, 0, 0).
    const uint32_t p = pixels_[y * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // The pixel at (x, y) of the cell of an entry of this strip.
  COLORREF InCell(int nEntry, int x, int y) const {
    // Entry 1 starts at x = 1 and entry 20 at 19 * 32 + 1 = 609. Entry 21 is back at 1, so the
    // caller must have read the strip that entry belongs to.
    return At(((nEntry - 1) % 20) * 32 + 1 + x, y);
  }

 private:
  int width_;
  std::vector<uint32_t> pixels_;
  int lines_ = 0;
};

// Each channel is compared by itself; a tolerance of 0 demands the exact colour.
bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Counts the loads of FreeImage.dll and how many of them are still loaded; passes every call on
// to the real loader.
class CountingLoader final : public kit::DllLoader {
 public:
  HMODULE Load(const std::string& name, uint32_t& error) override {
    HMODULE module = real.Load(name, error);
    if (_stricmp(name.c_str(), "FreeImage.dll") == 0) {
      // Failed attempts are counted too, but only a module that did load is held.
      ++freeImageLoads;
      if (module) held.push_back(module);
    }
    return module;
  }
  FARPROC Find(HMODULE module, const char* entry) override { return real.Find(module, entry); }
  void Free(HMODULE module) override {
    // Windows gives the same handle for repeated loads of one DLL, so held may contain it several
    // times. Each Free removes one occurrence, and an empty list means every load was matched.
    // Other modules are not found here and are simply passed on.
    if (const auto it = std::find(held.begin(), held.end(), module); it != held.end()) {
      held.erase(it);
    }
    real.Free(module);
  }
  kit::DllLoader& real = kit::DllLoader::Production();
  int freeImageLoads = 0;
  std::vector<HMODULE> held;  // FreeImage loads not freed yet
};

// A 4-colour picture: quadrants red, green, blue, black of a square `size` wide.
COLORREF Quadrant(int x, int y, int size) {
  // The middle belongs to the right and bottom halves: at size 48, column 23 is still left and
  // column 24 is right.
  const bool right = x >= size / 2, bottom = y >= size / 2;
  if (!right && !bottom) return RGB(255, 0, 0);
  if (right && !bottom) return RGB(0, 255, 0);
  if (!right && bottom) return RGB(0, 0, 255);
  return RGB(0, 0, 0);
}

class ButtonImagesTest : public menus_test::MenusTest {
 protected:
  ButtonImagesTest() { menus::DELBMPBTN(); }
  ~ButtonImagesTest() override { menus::DELBMPBTN(); }
};

TEST_F(ButtonImagesTest, EntriesByNameAndStrips) {
  EXPECT_TRUE(GETHBMPBTN().empty());
  ASSERT_TRUE(menus::CREABMPBTN());
  const int stop = LOADBMP("BMP_STOP");
  const int arrow = LOADBMP("ARROWW");
  const int missing = LOADBMP("NO_EXISTE");
  const int numbered = LOADBMP(31999);
  // The calls in the table run from top to bottom while it is built. Three of them find existing
  // entries and "bmp_stop" adds one, which is why five entries are expected below.
  struct Case {
    const char* what;
    int got;
    int expected;
  } cases[] = {
      {"first resource", stop, 1},
      {"second resource", arrow, 2},
      {"missing resource still an entry", missing, 3},
      {"number", numbered, 4},
      {"same name again", LOADBMP("BMP_STOP"), 1},
      {"same number again", LOADBMP(31999), 4},
      {"number's text form is its name", LOADBMP("31999"), 4},
      {"another case is another name", LOADBMP("bmp_stop"), 5},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  ASSERT_EQ(GETACBTNS().size(), 5u);
  EXPECT_EQ(GETACBTNS()[0].cName, "BMP_STOP");
  EXPECT_EQ(GETACBTNS()[0].nWidth, 32);
  // The entry records the image's own size, 9 x 5, not that of its cell.
  EXPECT_EQ(GETACBTNS()[1].nWidth, 9);
  EXPECT_EQ(GETACBTNS()[1].nHeight, 5);
  // A width of 0 marks an image that did not load; its entry and number are kept all the same.
  EXPECT_EQ(GETACBTNS()[2].nWidth, 0);
  EXPECT_EQ(GETACBTNS()[3].cName, "31999");
  EXPECT_EQ(GETHBMPBTN().size(), 1u);

  // The cell of the missing image stays white; the stop sign's is not.
  const StripPixels strip(GETHBMPBTN()[0]);
  ASSERT_EQ(strip.lines(), 32);
  int white = 0, painted = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      white += strip.InCell(missing, x, y) == kWhite;
      painted += strip.InCell(stop, x, y) != kWhite;
    }
  }
  EXPECT_EQ(white, 32 * 32);
  EXPECT_GT(painted, 100);
  EXPECT_EQ(strip.At(0, 0), kWhite) << "cells start one pixel in";

  // The 21st distinct name opens a second strip and lands in its first cell.
  for (int i = 6; i <= 20; ++i) LOADBMP("NOMBRE" + std::to_string(i));
  // The fifteen names above take entries 6 to 20, which fills the first strip without opening
  // another.
  EXPECT_EQ(GETHBMPBTN().size(), 1u);
  // Finding a known name in a full cache adds nothing, so the next new name is still number 21.
  EXPECT_EQ(LOADBMP("ARROWW"), 2);
  const int twentyFirst = LOADBMP("ARROWW_OTRA");
  EXPECT_EQ(twentyFirst, 21);
  EXPECT_EQ(GETHBMPBTN().size(), 2u);
  EXPECT_EQ(menus::CellOf(21).hStrip, GETHBMPBTN()[1]);
  EXPECT_EQ(menus::CellOf(21).nX, 1);
  EXPECT_EQ(menus::CellOf(20).nX, 19 * 32 + 1);
  EXPECT_EQ(menus::CellOf(22).hStrip, nullptr) << "no such entry";
}

TEST_F(ButtonImagesTest, OwnBitmapsStayOutOfTheCache) {
  // The caller owns this bitmap and must delete it. A missing image gives null here, where LOADBMP
  // would still make an entry.
  HBITMAP own = menus::LOADBMPOWN("BMP_STOP");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(window::BMPWIDTH(own), 32);
  DeleteObject(own);
  EXPECT_EQ(menus::LOADBMPOWN("NO_EXISTE"), nullptr);
  EXPECT_TRUE(GETACBTNS().empty());
}

TEST_F(ButtonImagesTest, LargeFileImageIsCutToItsCell) {
  const std::string path = folder_ / "grande.bmp";
  WriteTestBmp(path, 48, 48, [](int x, int y) { return Quadrant(x, y, 48); });
  menus::CREABMPBTN();
  LOADBMP("BMP_STOP");
  // The stop sign takes the first cell, so the picture lies between two others and an overrun on
  // its right would show.
  const int big = LOADBMP(path);
  ASSERT_EQ(big, 2);
  EXPECT_EQ(GETACBTNS()[1].nWidth, 32);
  EXPECT_EQ(GETACBTNS()[1].nHeight, 32);
  const StripPixels strip(GETHBMPBTN()[0]);
  // The top-left 32 x 32 of the 48 x 48 picture: red up to 23, green from 24 across; blue below.
  EXPECT_EQ(strip.InCell(big, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(strip.InCell(big, 23, 23), RGB(255, 0, 0));
  EXPECT_EQ(strip.InCell(big, 31, 0), RGB(0, 255, 0));
  EXPECT_EQ(strip.InCell(big, 0, 31), RGB(0, 0, 255));
  EXPECT_EQ(strip.InCell(big, 31, 31), RGB(0, 0, 0));
  // Entry 3 was never loaded. Its cell starts at x = 65, right after the cut picture, which fills
  // 33 to 64.
  EXPECT_EQ(strip.InCell(3, 0, 0), kWhite) << "the next cell is untouched";
}

TEST_F(ButtonImagesTest, FilesWrittenByFreeImageDecodeIntoTheirCells) {
  const std::string source = folder_ / "origen.bmp";
  WriteTestBmp(source, 16, 16, [](int x, int y) { return Quadrant(x, y, 16); });
  {
    // The block ends the test's own use of the library before LOADBMP decodes the files. The image
    // is declared after the library and is therefore released first.
    const auto library = kit::FreeImage::Open();
    ASSERT_TRUE(library) << "FreeImage.dll must lie beside the test program";
    const auto image = library->Load(kit::ImageFormat::Bmp, source);
    ASSERT_TRUE(image);
    ASSERT_TRUE(library->Save(kit::ImageFormat::Png, image, folder_ / "imagen.png"));
    ASSERT_TRUE(library->Save(kit::ImageFormat::Jpeg, image, folder_ / "imagen.jpg"));
    ASSERT_TRUE(library->Save(kit::ImageFormat::Bmp, image, folder_ / "imagen.bmp"));
  }
  struct Case {
    const char* file;
    int tolerance;  // JPEG loses a little
  } cases[] = {{"imagen.png", 0}, {"imagen.bmp", 0}, {"imagen.jpg", 40}};
  menus::CREABMPBTN();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int entry = LOADBMP(folder_ / c.file);
    ASSERT_GT(entry, 0);
    EXPECT_EQ(GETACBTNS()[entry - 1].nWidth, 16);
    EXPECT_EQ(GETACBTNS()[entry - 1].nHeight, 16);
    const StripPixels strip(menus::CellOf(entry).hStrip);
    // These points lie well inside the 8-pixel quadrants, away from the edges where JPEG blends
    // neighbouring colours.
    const struct { int x, y; } points[] = {{2, 2}, {13, 2}, {2, 13}, {13, 13}};
    for (const auto& p : points) {
      EXPECT_TRUE(Near(strip.InCell(entry, p.x, p.y), Quadrant(p.x, p.y, 16), c.tolerance))
          << p.x << "," << p.y;
    }
    EXPECT_EQ(strip.InCell(entry, 20, 20), kWhite) << "outside the image the cell stays white";
  }
}

TEST_F(ButtonImagesTest, FreeImageIsLoadedOnlyForFileNamesAroundEachImage) {
  const std::string path = folder_ / "uno.bmp";
  WriteTestBmp(path, 4, 4, [](int, int) { return RGB(1, 2, 3); });
  CountingLoader loader;
  // From here until the end of the test DLL loads go through the counter, which must outlive this
  // override and is therefore declared before it.
  kit::ScopedOverride<kit::DllLoader> counting(loader);
  menus::CREABMPBTN();
  LOADBMP("SINPUNTO");
  LOADBMP(25001);
  // Neither a plain resource name nor a number needs the library.
  EXPECT_EQ(loader.freeImageLoads, 0);
  LOADBMP(path);
  // The number of loads for one image is measured rather than assumed; the checks below compare
  // with it.
  const int loadsForOne = loader.freeImageLoads;
  EXPECT_GT(loadsForOne, 0);
  EXPECT_TRUE(loader.held.empty()) << "freed again once the image is made";
  LOADBMP(path);
  EXPECT_EQ(loader.freeImageLoads, loadsForOne) << "a cached name loads nothing";
  HBITMAP own = menus::LOADBMPOWN(path);
  EXPECT_NE(own, nullptr);
  DeleteObject(own);
  // LOADBMPOWN decodes the file again although the cache already has it, so the count doubles.
  EXPECT_EQ(loader.freeImageLoads, 2 * loadsForOne);
  EXPECT_TRUE(loader.held.empty());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ButtonImagesTest, FilesThatDoNotDecodeGiveNoBitmap) {
  // Each temporary stream closes at the end of its statement, so the content is on disk before
  // anything reads it.
  std::ofstream(folder_ / "basura.png", std::ios::binary) << "esto no es una imagen";
  std::ofstream(folder_ / "basura.xyz", std::ios::binary) << "esto tampoco";
  std::ofstream(folder_ / "corta.bmp", std::ios::binary) << "BM";
  // Text under a known extension, text under an unknown one, a BMP of just two bytes and a file
  // that does not exist must all end alike: no bitmap, width 0, a white cell and no message box.
  const std::string cases[] = {"basura.png", "basura.xyz", "corta.bmp", "no_existe.png"};
  menus::CREABMPBTN();
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(menus::LOADIMAGE2(folder_ / name), nullptr);
    const int entry = LOADBMP(folder_ / name);
    EXPECT_EQ(GETACBTNS()[entry - 1].nWidth, 0);
    EXPECT_EQ(StripPixels(menus::CellOf(entry).hStrip).InCell(entry, 5, 5), kWhite);
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ButtonImagesTest, FreeImageMissingStopsAndLeavesAWhiteCell) {
  const std::string path = folder_ / "dos.bmp";
  WriteTestBmp(path, 4, 4, [](int, int) { return RGB(0, 0, 0); });
  // Declared before the override so that it is destroyed after it; the seam never points at a dead
  // loader.
  kit::testing::NoDlls none;
  kit::ScopedOverride<kit::DllLoader> missing(none);
  menus::CREABMPBTN();
  const int entry = LOADBMP(path);
  EXPECT_EQ(entry, 1);
  EXPECT_EQ(StripPixels(GETHBMPBTN()[0]).InCell(entry, 1, 1), kWhite);
  // Unlike a file that does not decode, a missing library is reported to the user, with exactly
  // one box for the one image.
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text, "Cannot load Freeimage.dll");
}

// The last cell of a strip keeps the whole of a 32-pixel image, its right column too.
TEST_F(ButtonImagesTest, TheTwentiethCellHoldsAWholeImage) {
  const std::string path = folder_ / "banda.bmp";
  // Only column 31 is blue, so losing a single column at the strip's end would be noticed.
  WriteTestBmp(path, 32, 32, [](int x, int) { return x == 31 ? RGB(0, 0, 255) : RGB(255, 0, 0); });
  menus::CREABMPBTN();
  for (int i = 1; i <= 19; ++i) LOADBMP("NOMBRE" + std::to_string(i));
  // Nineteen missing names hold the cells before it. This one covers x = 609 to 640, so the strip
  // must be at least 641 pixels wide.
  ASSERT_EQ(LOADBMP(path), 20);
  ASSERT_EQ(GETHBMPBTN().size(), 1u);
  const StripPixels strip(GETHBMPBTN()[0]);
  EXPECT_EQ(strip.InCell(20, 0, 5), RGB(255, 0, 0));
  EXPECT_EQ(strip.InCell(20, 31, 5), RGB(0, 0, 255));
  window::testing::DibCanvas copy(40, 40, RGB(0, 128, 0));
  menus::PINTABMP(copy.hDC, 20, 0, 0, 32, 32);
  EXPECT_EQ(copy.At(0, 5), RGB(255, 0, 0));
  EXPECT_EQ(copy.At(31, 5), RGB(0, 0, 255));
}

TEST_F(ButtonImagesTest, CellPainters) {
  const std::string path = folder_ / "cuadrantes.bmp";
  // White key in the top-left corner, the rest red.
  WriteTestBmp(path, 8, 8,
               [](int x, int y) { return x < 2 && y < 2 ? RGB(255, 255, 255) : RGB(255, 0, 0); });
  menus::CREABMPBTN();
  const int entry = LOADBMP(path);
  const COLORREF green = RGB(0, 128, 0);

  window::testing::DibCanvas copy(40, 40, green);
  // The row comes before the column: 4 is the top and 6 the left, hence At(6 + 3, 4 + 3). The 8 x
  // 8 passed does not limit the copy, which ends after 32 columns, so x = 39 keeps the canvas
  // green.
  menus::PINTABMP(copy.hDC, entry, 4, 6, 8, 8);
  EXPECT_EQ(copy.At(6 + 3, 4 + 3), RGB(255, 0, 0));
  EXPECT_EQ(copy.At(6 + 20, 4 + 20), kWhite) << "the whole 32 x 32 cell is copied";
  EXPECT_EQ(copy.At(6 + 33, 4 + 5), green);

  window::testing::DibCanvas masked(40, 40, green);
  // Here the size does count: 8 x 8 becomes 16 x 16, so the 2 x 2 white corner covers 4 x 4 and
  // the point (1, 1) shows the canvas. (10, 10) comes from (5, 5), which is red.
  menus::PAINTMASK(masked.hDC, entry, 0, 0, 16, 16);
  EXPECT_EQ(masked.At(1, 1), green) << "the key colour is transparent";
  EXPECT_EQ(masked.At(10, 10), RGB(255, 0, 0)) << "stretched to 16 x 16";
  EXPECT_EQ(masked.At(15, 15), RGB(255, 0, 0));
  EXPECT_EQ(masked.At(17, 17), green);

  window::testing::DibCanvas disabled(40, 40, green);
  // The exact look of the disabled state is left open: the test asks only that the red has changed
  // and that the canvas outside the area has not.
  menus::PDISABLE(disabled.hDC, entry, 0, 0, 16, 16,
                  static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_NE(disabled.At(10, 10), RGB(255, 0, 0)) << "the disabled state is drawn";
  EXPECT_EQ(disabled.At(30, 30), green);
}

}  // namespace

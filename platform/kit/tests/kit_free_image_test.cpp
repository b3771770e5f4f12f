// The FreeImage binding over the real FreeImage.dll beside the test program: reading, querying,
// rotating, converting and writing images, unreadable files, and the stop box when the DLL is
// missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "kit/free_image.h"
#include "kit/testing/bitmap_file.h"
#include "kit/testing/no_dlls.h"
#include "kit/testing/recording_boxes.h"
#include "kit_test_support.h"

namespace {

using kit::FreeImage;
using kit::ImageFormat;
using Image = FreeImage::Image;

// Runs the FreeImage binding on small files in a temporary folder: they are loaded, compared pixel
// by pixel, turned, converted, saved in other formats and read back. For each test the fixture
// opens the library and writes the 3 x 2 picture; LoadFile and Pixel then do the reading, and Rgb
// is the colour value they are compared in. A failed operation gives an empty image or false, so
// tests assert an image before relying on it. The last two tests do without the fixture, because
// its open library would keep the DLL loaded.
struct Rgb {
  BYTE r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  // The casts print numbers; a BYTE would go to the stream as a character.
  return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

// Writes a 24-bit BMP file by hand: `pixel(x, y)` with y = 0 the top row.
void WriteBmp(const std::string& path, int width, int height,
              const std::function<Rgb(int, int)>& pixel) {
  // A failed ASSERT returns from this helper only, not from the test that called it.
  ASSERT_TRUE(kit::testing::WriteBmp24(path, width, height, [&](int x, int y) {
    const Rgb c = pixel(x, y);
    return RGB(c.r, c.g, c.b);
  })) << path;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps line feeds inside image data from turning into CR LF. The temporary stream
  // closes at the end of the statement, so the file is complete before anyone reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The 3 x 2 picture the tests turn and convert: every pixel a different colour.
const Rgb kPicture[2][3] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
    {{255, 255, 255}, {0, 0, 0}, {10, 20, 30}},
};

class FreeImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library = FreeImage::Open();
    // A fatal failure in SetUp makes googletest skip the test body, which is why the tests use
    // library without checking it.
    ASSERT_TRUE(library) << "FreeImage.dll did not load from beside the test program ("
                         << kit_test::ExeFolder() << "): scripts/setup builds it";
    picturePath = folder.path + "picture.bmp";
    WriteBmp(picturePath, 3, 2, [](int x, int y) { return kPicture[y][x]; });
  }

  Image LoadFile(const std::string& path) const {
    // An unrecognised file gives ImageFormat::Unknown, which is passed on to Load and ends in an
    // empty image.
    return library->Load(library->FileType(path), path);
  }

  // The colour of pixel (x, y), y = 0 the top row, of a 24 or 32-bit image.
  Rgb Pixel(const Image& image, int x, int y) const {
    const uint32_t bytes = library->BitsPerPixel(image) / 8;
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes, so the pitch is
    // 12.
    const uint32_t pitch = (library->Width(image) * bytes + 3) / 4 * 4;
    // Rows are stored bottom up. With height 2, y = 0 is stored row 1, which starts at byte 12.
    const BYTE* row = library->Bits(image) + (library->Height(image) - 1 - y) * pitch;
    const BYTE* p = row + x * bytes;
    // A pixel is stored blue, green, red. An 8-bit image holds one palette index per pixel
    // instead, so it must be converted before it comes here.
    return {p[2], p[1], p[0]};
  }

  kit::testing::RecordingBoxes boxes;
  kit::ScopedOverride<kit::MessageBoxes> useBoxes{boxes};
  kit_test::TempFolder folder;
  // An optional, so that a test can close the library early with reset().
  std::optional<FreeImage> library;
  std::string picturePath;
};

TEST_F(FreeImageTest, TheDllIsTheOneBesideTheProgram) {
  HMODULE module = GetModuleHandleA("FreeImage.dll");
  ASSERT_NE(module, nullptr) << "an open library keeps the DLL loaded";
  char path[MAX_PATH]{};
  GetModuleFileNameA(module, path, MAX_PATH);
  // Windows paths ignore case, hence _stricmp. The name is appended directly, so ExeFolder must
  // end with a separator.
  EXPECT_EQ(_stricmp(path, (kit_test::ExeFolder() + "FreeImage.dll").c_str()), 0) << path;
}

TEST_F(FreeImageTest, LoadsABitmapAndAnswersItsTypeSizeDepthAndPixels) {
  EXPECT_EQ(library->FileType(picturePath), ImageFormat::Bmp);
  const Image image = LoadFile(picturePath);
  ASSERT_TRUE(image);
  EXPECT_EQ(library->Type(image), kit::ImageType::Bitmap);
  EXPECT_EQ(library->Width(image), 3u);
  EXPECT_EQ(library->Height(image), 2u);
  EXPECT_EQ(library->BitsPerPixel(image), 24u);
  for (int y = 0; y < 2; ++y) {
    // The six colours all differ, so swapped rows, columns or colour channels would show up here.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Pixel(image, x, y), kPicture[y][x]) << x << "," << y;
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FreeImageTest, HeaderInfoAndBitsMakeADeviceBitmap) {
  const Image image = LoadFile(picturePath);
  ASSERT_TRUE(image);
  const BITMAPINFOHEADER* header = library->InfoHeader(image);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 3);
  // A positive height marks a bottom-up bitmap, the row order Pixel also counts on.
  EXPECT_EQ(header->biHeight, 2);
  EXPECT_EQ(header->biBitCount, 24);
  // A BITMAPINFO begins with its header, so both pointers hold the same address.
  EXPECT_EQ(static_cast<const void*>(library->Info(image)), static_cast<const void*>(header));

  // As the image loading makes a bitmap from a file: CreateDIBitmap on the desktop's context.
  HDC screen = GetDC(GetDesktopWindow());
  // CBM_INIT fills the new bitmap from the image's bits during the call, so the bitmap has its own
  // copy of the pixels.
  HBITMAP bitmap = CreateDIBitmap(screen, header, CBM_INIT, library->Bits(image),
                                  library->Info(image), DIB_RGB_COLORS);
  // Released before the assertion, which would otherwise leave the test with the context still
  // held.
  ReleaseDC(GetDesktopWindow(), screen);
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(memory, 2, 1), RGB(10, 20, 30));
  // A bitmap must not be deleted while selected into a context, so the old one goes back first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST_F(FreeImageTest, RotatesByRightAnglesKeepingEveryPixel) {
  const Image image = LoadFile(picturePath);
  ASSERT_TRUE(image);
  // Counter-clockwise: source (x, y) lands on (y, width - 1 - x) at 90 degrees.
  const Image quarter = library->Rotate(image, 90);
  ASSERT_TRUE(quarter);
  EXPECT_EQ(library->Width(quarter), 2u);
  EXPECT_EQ(library->Height(quarter), 3u);
  const Image half = library->Rotate(image, 180);
  ASSERT_TRUE(half);
  EXPECT_EQ(library->Width(half), 3u);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Green at (1, 0) is expected at (0, 1) after the quarter turn and at (1, 1) after the half
      // turn.
      EXPECT_EQ(Pixel(quarter, y, 2 - x), kPicture[y][x]) << "90: " << x << "," << y;
      EXPECT_EQ(Pixel(half, 2 - x, 1 - y), kPicture[y][x]) << "180: " << x << "," << y;
    }
  }
  EXPECT_EQ(library->Width(image), 3u) << "the source is left as it was";
}

TEST_F(FreeImageTest, ConvertsBetweenDepths) {
  const Image image = LoadFile(picturePath);
  ASSERT_TRUE(image);
  const Image deep = library->ConvertTo32Bits(image);
  ASSERT_TRUE(deep);
  EXPECT_EQ(library->BitsPerPixel(deep), 32u);
  EXPECT_EQ(Pixel(deep, 2, 1), (Rgb{10, 20, 30}));
  // The fourth byte of the first stored pixel, after blue, green and red; that pixel is the bottom
  // left one.
  EXPECT_EQ(library->Bits(deep)[3], 0xFF) << "opaque alpha";

  const Image grey = library->ConvertTo8Bits(image);
  ASSERT_TRUE(grey);
  EXPECT_EQ(library->BitsPerPixel(grey), 8u);
  // Pixel cannot read 8-bit data, so the grey image is checked through a 24-bit conversion.
  const Image back = library->ConvertTo24Bits(grey);
  ASSERT_TRUE(back);
  EXPECT_EQ(library->BitsPerPixel(back), 24u);
  EXPECT_EQ(Pixel(back, 0, 1), (Rgb{255, 255, 255})) << "white stays white";
  EXPECT_EQ(Pixel(back, 1, 1), (Rgb{0, 0, 0})) << "black stays black";
  const Rgb red = Pixel(back, 0, 0);
  // Only equal channels are required; how dark a grey red becomes is left to the library.
  EXPECT_TRUE(red.r == red.g && red.g == red.b) << "grey: " << red;
}

TEST_F(FreeImageTest, SavesLosslessFormatsThatReadBackTheSame) {
  struct Case {
    ImageFormat format;
    const char* file;
    // A std::string rather than a char pointer, because the TIFF signature contains a zero byte
    // and needs its explicit length of 4.
    std::string signature;
  };
  const Case cases[] = {
      {ImageFormat::Bmp, "copy.bmp", "BM"},
      {ImageFormat::Png, "copy.png", "\x89PNG\r\n\x1A\n"},
      {ImageFormat::Tiff, "copy.tif", std::string("II*\0", 4)},
  };
  const Image image = LoadFile(picturePath);
  ASSERT_TRUE(image);
  for (const Case& c : cases) {
    // A name that does not say the format: the file type is read from the contents.
    const std::string path = folder.path + c.file + ".out";
    ASSERT_TRUE(library->Save(c.format, image, path)) << c.file;
    EXPECT_EQ(kit_test::ReadFile(path).substr(0, c.signature.size()), c.signature) << c.file;
    // The added .out hides the real extension, so a right answer here can only come from the
    // contents.
    EXPECT_EQ(library->FileType(path), c.format) << c.file;
    const Image copy = LoadFile(path);
    ASSERT_TRUE(copy) << c.file;
    EXPECT_EQ(library->Width(copy), 3u) << c.file;
    EXPECT_EQ(library->Height(copy), 2u) << c.file;
    EXPECT_EQ(library->BitsPerPixel(copy), 24u) << c.file;
    const Image rgb = library->ConvertTo24Bits(copy);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Pixel(rgb, x, y), kPicture[y][x]) << c.file << " " << x << "," << y;
      }
    }
  }
}

TEST_F(FreeImageTest, SavesJpegGifAndIconWithinTheirLimits) {
  // JPEG is lossy: a plain 16 x 16 colour comes back within a few steps.
  const std::string plainPath = folder.path + "plain.bmp";
  WriteBmp(plainPath, 16, 16, [](int, int) { return Rgb{200, 100, 50}; });
  const Image plain = LoadFile(plainPath);
  ASSERT_TRUE(plain);
  const std::string jpeg = folder.path + "plain.jpg";
  ASSERT_TRUE(library->Save(ImageFormat::Jpeg, plain, jpeg));
  EXPECT_EQ(kit_test::ReadFile(jpeg).substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(library->FileType(jpeg), ImageFormat::Jpeg);
  const Image decoded = LoadFile(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(library->BitsPerPixel(decoded), 24u);
  const Rgb c = Pixel(decoded, 8, 8);
  // The differences of the three channels are added up: (198, 101, 52) is off by 2 + 1 + 2 = 5 and
  // passes. BYTE values are promoted to int, so a negative difference does not wrap.
  EXPECT_LE(std::abs(c.r - 200) + std::abs(c.g - 100) + std::abs(c.b - 50), 12) << c;

  // GIF holds palette images only: a 24-bit image is refused, its 8-bit conversion written.
  const Image image = LoadFile(picturePath);
  const std::string gif = folder.path + "grey.gif";
  EXPECT_FALSE(library->Save(ImageFormat::Gif, image, gif));
  const Image grey = library->ConvertTo8Bits(image);
  ASSERT_TRUE(library->Save(ImageFormat::Gif, grey, gif));
  EXPECT_EQ(kit_test::ReadFile(gif).substr(0, 6), "GIF89a");
  const Image read = LoadFile(gif);
  ASSERT_TRUE(read);
  EXPECT_EQ(library->BitsPerPixel(read), 8u);
  // Compared with the grey image rather than the original picture, so only the GIF round trip is
  // tested and not the conversion to grey.
  EXPECT_EQ(Pixel(library->ConvertTo24Bits(read), 0, 1),
            Pixel(library->ConvertTo24Bits(grey), 0, 1));

  // An icon is a square of 16 to 256 pixels.
  const std::string icon = folder.path + "plain.ico";
  // The 3 x 2 picture is neither square nor large enough, while the 16 x 16 one just meets the
  // lower limit.
  EXPECT_FALSE(library->Save(ImageFormat::Ico, image, icon));
  ASSERT_TRUE(library->Save(ImageFormat::Ico, plain, icon));
  // The explicit length is needed because the text starts with a zero byte; without it the string
  // would be empty.
  EXPECT_EQ(kit_test::ReadFile(icon).substr(0, 4), std::string("\0\0\1\0", 4));
  const Image readIcon = LoadFile(icon);
  ASSERT_TRUE(readIcon);
  EXPECT_EQ(library->Width(readIcon), 16u);
  // Unlike the JPEG above, the icon must give back the exact colour.
  EXPECT_EQ(Pixel(library->ConvertTo24Bits(readIcon), 8, 8), (Rgb{200, 100, 50}));
}

TEST_F(FreeImageTest, UnreadableFilesGiveNoImage) {
  const std::string png = folder.path + "copy.png";
  // A real PNG is written first, so that the cut copy below starts with a genuine header.
  ASSERT_TRUE(library->Save(ImageFormat::Png, LoadFile(picturePath), png));
  struct Case {
    const char* name;
    std::string bytes;
    ImageFormat type;  // what the contents look like
  };
  // The first 40 bytes of a PNG hold its 8-byte signature, the 25-byte header chunk and 7 bytes of
  // the next chunk, so no pixels. A BMP's two headers take 54 bytes, so 30 end inside them. Both
  // are still recognised by their start, yet cannot be loaded.
  const Case cases[] = {
      {"empty.bmp", "", ImageFormat::Unknown},
      {"text.png", "not a picture at all", ImageFormat::Unknown},
      {"cut.png", kit_test::ReadFile(png).substr(0, 40), ImageFormat::Png},
      {"cut.bmp", kit_test::ReadFile(picturePath).substr(0, 30), ImageFormat::Bmp},
  };
  for (const Case& c : cases) {
    const std::string path = folder.path + c.name;
    WriteBytes(path, c.bytes);
    EXPECT_EQ(library->FileType(path), c.type) << c.name;
    // Loading is tried both with PNG forced and, through LoadFile, with the detected type; neither
    // may give an image.
    EXPECT_FALSE(library->Load(ImageFormat::Png, path)) << c.name;
    EXPECT_FALSE(LoadFile(path)) << c.name;
  }
  EXPECT_EQ(library->FileType(folder.path + "absent.png"), ImageFormat::Unknown);
  EXPECT_FALSE(LoadFile(folder.path + "absent.png"));

  // An image that holds nothing is accepted by the calls below, which answer with zero, null, an
  // empty image or false.
  const Image empty;
  EXPECT_EQ(library->Width(empty), 0u);
  EXPECT_EQ(library->Bits(empty), nullptr);
  EXPECT_FALSE(library->Rotate(empty, 90));
  EXPECT_FALSE(library->Save(ImageFormat::Png, empty, folder.path + "none.png"));
  // The image is valid here and only the target folder is absent; Save reports that as false and
  // does not create the folder.
  EXPECT_FALSE(library->Save(ImageFormat::Png, LoadFile(picturePath),
                             folder.path + "no-such-folder\\x.png"));
  EXPECT_TRUE(boxes.shown().empty()) << "FreeImage's own failures show nothing";
}

TEST_F(FreeImageTest, ImagesKeepTheDllLoadedUntilTheyGo) {
  Image image = LoadFile(picturePath);
  // Closes the only open library while the image lives on, so the image itself must be keeping the
  // DLL loaded.
  library.reset();
  ASSERT_NE(GetModuleHandleA("FreeImage.dll"), nullptr);
  const std::optional<FreeImage> again = FreeImage::Open();
  ASSERT_TRUE(again);
  // An image made through the first library works with the second, since both use the same loaded
  // DLL.
  EXPECT_EQ(again->Width(image), 3u);
  Image moved = std::move(image);
  // The move leaves the source empty, so a single owner remains.
  EXPECT_FALSE(image);
  EXPECT_EQ(again->Height(moved), 2u);
}

TEST(FreeImageDllTest, AllClosedTheDllIsFreed) {
  {
    std::optional<FreeImage> library = FreeImage::Open();
    ASSERT_TRUE(library);
  }
  // Checked after the inner scope has destroyed the library. It holds only if nothing else in the
  // process, such as an image left over, still has the DLL loaded.
  EXPECT_EQ(GetModuleHandleA("FreeImage.dll"), nullptr);
}

TEST(FreeImageDllTest, AMissingDllShowsTheStopBoxOnce) {
  kit::testing::RecordingBoxes boxes;
  kit::ScopedOverride<kit::MessageBoxes> useBoxes(boxes);
  kit::testing::NoDlls noDlls;  // a machine without FreeImage.dll
  // Must be in place before Open, which then asks this loader for the DLL instead of finding the
  // real one.
  kit::ScopedOverride<kit::DllLoader> useLoader(noDlls);
  EXPECT_FALSE(FreeImage::Open());
  // One attempt only: a failed load is not tried again.
  EXPECT_EQ(noDlls.loads, 1);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::Stop);
  // The message spells the name with a small i, unlike the file name, and is compared exactly.
  EXPECT_EQ(boxes.shown()[0].text, "Cannot load Freeimage.dll");
}

}  // namespace

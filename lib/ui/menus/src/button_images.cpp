/*
 * Draws button images out of shared strip bitmaps. LOADBMP looks an image up by name or resource
 * number, loads it on first use, copies it into the next free cell of a strip and returns its
 * entry number; the painting functions turn that number into a strip and an x position through
 * CellOf. One cache, reached through ImageCache, holds the strips and the entries. Entry numbers
 * count from 1 and stay valid until DELBMPBTN empties the cache.
 */
#include "menus/button_images.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "kit/dc_scopes.h"
#include "kit/free_image.h"
#include "kit/gdi_object.h"

namespace menus {
namespace {

// Cells start one pixel in (CellOf): the strip is one pixel wider than its cells, so that the
// last one keeps the right column of its image.
constexpr int kStripWidth = kImagesPerStrip * kImageCell + 1;

// An entry's place in aEntries fixes its strip and cell, so entries are only appended, or cleared
// together with the strips; taking one out would shift the images of those after it.
struct ButtonImageCache {
  std::vector<kit::OwnedBitmap> aStrips;
  std::vector<ButtonImage> aEntries;
};

ButtonImageCache& ImageCache() {
  static ButtonImageCache cache;
  return cache;
}

SIZE BitmapSizeOf(HBITMAP hBitmap) {
  BITMAP info{};
  if (!hBitmap || !GetObjectA(hBitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

HBITMAP LoadResourceBitmap(const char* cName) {
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), cName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

HBITMAP LoadNamed(const std::string& cName) {
  // A dot in the name means an image file, read through FreeImage; any other name is a bitmap
  // resource of the running program.
  if (cName.find('.') != std::string::npos) return LOADIMAGE2(cName);
  return LoadResourceBitmap(cName.c_str());
}

HBITMAP LoadNumbered(int nResId) {
  return LoadResourceBitmap(MAKEINTRESOURCEA(static_cast<WORD>(nResId)));
}

int FindEntry(const std::string& cName) {
  const auto& entries = ImageCache().aEntries;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].cName == cName) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Appends the entry of an image (loaded or not) and copies it into its cell; the bitmap goes
// afterwards.
int AppendImageEntry(const std::string& cName, const kit::OwnedBitmap hLoaded) {
  ButtonImageCache& cache = ImageCache();
  const SIZE size = BitmapSizeOf(hLoaded);
  // An image larger than a cell is cropped to its top left part, not scaled; one that failed to
  // load is entered as 0 by 0, so it is not tried again.
  cache.aEntries.push_back(
      {cName, std::min<int>(size.cx, kImageCell), std::min<int>(size.cy, kImageCell)});
  const int nEntry = static_cast<int>(cache.aEntries.size());
  while (nEntry > kImagesPerStrip * static_cast<int>(cache.aStrips.size())) CREABMPBTN();
  if (hLoaded) {
    const ImageCell cell = CellOf(nEntry);
    const ButtonImage& entry = cache.aEntries.back();
    {
      const kit::WindowDC screen(nullptr);
      const kit::MemoryDC strip(screen.hdc(), cell.hStrip);
      const kit::MemoryDC image(screen.hdc(), hLoaded);
      BitBlt(strip.hdc(), cell.nX, 0, entry.nWidth, entry.nHeight, image.hdc(), 0, 0, SRCCOPY);
    }
  }
  return nEntry;
}

// FreeImage's format by the file name's extension (case aside); Unknown for any other.
kit::ImageFormat FormatOfExtension(const std::string& cFile) {
  const size_t dot = cFile.find_last_of('.');
  const size_t slash = cFile.find_last_of("\\/");
  // A dot before the last slash belongs to a folder: in "C:\img.v2\ok" the dot is at 6 and the
  // slash at 9, so there is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) {
    return kit::ImageFormat::Unknown;
  }
  std::string ext = cFile.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, kit::ImageFormat> kFormats[] = {
      {"bmp", kit::ImageFormat::Bmp},   {"dib", kit::ImageFormat::Bmp},
      {"ico", kit::ImageFormat::Ico},   {"jpg", kit::ImageFormat::Jpeg},
      {"jpeg", kit::ImageFormat::Jpeg}, {"jpe", kit::ImageFormat::Jpeg},
      {"jif", kit::ImageFormat::Jpeg},  {"png", kit::ImageFormat::Png},
      {"tif", kit::ImageFormat::Tiff},  {"tiff", kit::ImageFormat::Tiff},
      {"gif", kit::ImageFormat::Gif},
  };
  for (const auto& [name, format] : kFormats) {
    if (ext == name) return format;
  }
  return kit::ImageFormat::Unknown;
}

// A bitmap of nWidth x nHeight holding the entry's image stretched, the caller's.
kit::OwnedBitmap StretchedImage(HDC hDC, int nEntry, int nWidth, int nHeight) {
  const ImageCell cell = CellOf(nEntry);
  if (!cell.hStrip || nWidth <= 0 || nHeight <= 0) return {};
  const ButtonImage& entry = ImageCache().aEntries[nEntry - 1];
  kit::OwnedBitmap hImage(CreateCompatibleBitmap(hDC, nWidth, nHeight));
  const kit::MemoryDC target(hDC, hImage);
  const kit::MemoryDC strip(hDC, cell.hStrip);
  // This mode drops surplus pixels instead of blending them, so the background keeps the exact
  // colour PAINTMASK makes transparent.
  SetStretchBltMode(target.hdc(), COLORONCOLOR);
  // A 0 by 0 entry is read as one pixel, which is still the white of CREABMPBTN; stretched, the
  // whole image is white, and PAINTMASK, taking white as its key, draws nothing.
  StretchBlt(target.hdc(), 0, 0, nWidth, nHeight, strip.hdc(), cell.nX, 0,
             std::max(entry.nWidth, 1), std::max(entry.nHeight, 1), SRCCOPY);
  return hImage;
}

}  // namespace

bool CREABMPBTN() {
  kit::OwnedBitmap hStrip;
  {
    const kit::WindowDC screen(nullptr);
    kit::MemoryDC strip(screen.hdc(), kStripWidth, kImageCell);
    const RECT all{0, 0, kStripWidth, kImageCell};
    FillRect(strip.hdc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    hStrip.reset(strip.TakeBitmap());
  }
  ImageCache().aStrips.push_back(std::move(hStrip));
  return true;
}

// Entry numbers handed out earlier are void after this: they give an empty cell, or another image
// once new ones are loaded.
void DELBMPBTN() {
  ButtonImageCache& cache = ImageCache();
  cache.aStrips.clear();
  cache.aEntries.clear();
}

int LOADBMP(const std::string& cName) {
  if (const int nFound = FindEntry(cName)) return nFound;
  return AppendImageEntry(cName, kit::OwnedBitmap(LoadNamed(cName)));
}

int LOADBMP(int nResId) {
  // The decimal text is the cache key, so LOADBMP(12) and LOADBMP("12") share one entry, whichever
  // comes first.
  const std::string cName = std::to_string(nResId);
  if (const int nFound = FindEntry(cName)) return nFound;
  return AppendImageEntry(cName, kit::OwnedBitmap(LoadNumbered(nResId)));
}

// These two bypass the cache: each call loads the bitmap anew, and it is the caller's to delete.
HBITMAP LOADBMPOWN(const std::string& cName) { return LoadNamed(cName); }
HBITMAP LOADBMPOWN(int nResId) { return LoadNumbered(nResId); }

ImageCell CellOf(int nEntry) {
  const ButtonImageCache& cache = ImageCache();
  if (nEntry < 1 || nEntry > static_cast<int>(cache.aEntries.size())) return {};
  // Entry kImagesPerStrip gives strip 0 and its last cell; the entry after it gives strip 1, cell
  // 1 and x = 1.
  const int nStrip = (nEntry - 1) / kImagesPerStrip;
  if (nStrip >= static_cast<int>(cache.aStrips.size())) return {};
  const int nCell = (nEntry - 1) % kImagesPerStrip + 1;
  return {cache.aStrips[nStrip], (nCell - 1) * kImageCell + 1};
}

void PINTABMP(HDC hDC, int nEntry, int nRow, int nCol, int, int) {
  const ImageCell cell = CellOf(nEntry);
  if (!cell.hStrip) return;
  const kit::MemoryDC strip(hDC, cell.hStrip);
  BitBlt(hDC, nCol, nRow, kImageCell, kImageCell, strip.hdc(), cell.nX, 0, SRCCOPY);
}

void PAINTMASK(HDC hDC, int nEntry, int nRow, int nCol, int nWidth, int nHeight) {
  const kit::OwnedBitmap hImage = StretchedImage(hDC, nEntry, nWidth, nHeight);
  if (!hImage) return;
  const kit::MemoryDC image(hDC, hImage);
  // The top left pixel of the stretched image sets the transparent colour, so an image must show
  // its background there.
  const COLORREF nKey = GetPixel(image.hdc(), 0, 0);
  GdiTransparentBlt(hDC, nCol, nRow, nWidth, nHeight, image.hdc(), 0, 0, nWidth, nHeight, nKey);
}

void PDISABLE(HDC hDC, int nEntry, int nRow, int nCol, int nWidth, int nHeight, HBRUSH hBrush) {
  const kit::OwnedBitmap hImage = StretchedImage(hDC, nEntry, nWidth, nHeight);
  if (!hImage) return;
  DrawStateA(hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hImage.get()), 0, nCol, nRow, nWidth,
             nHeight, DST_BITMAP | DSS_DISABLED);
}

const std::vector<kit::OwnedBitmap>& GETHBMPBTN() { return ImageCache().aStrips; }
const std::vector<ButtonImage>& GETACBTNS() { return ImageCache().aEntries; }

HBITMAP LOADIMAGE2(const std::string& cFile) {
  const std::optional<kit::FreeImage> library = kit::FreeImage::Open();
  if (!library) return nullptr;
  kit::ImageFormat format = library->FileType(cFile);
  if (format == kit::ImageFormat::Unknown) format = FormatOfExtension(cFile);
  if (format == kit::ImageFormat::Unknown) return nullptr;
  // Declared after the library: the image is unloaded before the library is freed.
  const kit::FreeImage::Image image = library->Load(format, cFile);
  if (!image) return nullptr;
  const kit::WindowDC desktop(GetDesktopWindow());
  // CBM_INIT copies the pixels into a bitmap matching the desktop, so the result stays valid after
  // the image is unloaded.
  return CreateDIBitmap(desktop.hdc(), library->InfoHeader(image), CBM_INIT, library->Bits(image),
                        library->Info(image), DIB_RGB_COLORS);
}

}  // namespace menus

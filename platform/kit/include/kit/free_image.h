// FreeImage, the outside image library, loaded by name at run time ("FreeImage.dll", found beside
// the program as any DLL is) and called through the declared-DLL mechanism. Its entries are
// declared by their 32-bit names ("_FreeImage_Load@12"); the mechanism finds the undecorated
// names of the 64-bit DLL from them.
//
//   std::optional<kit::FreeImage> library = kit::FreeImage::Open();  // the stop box when missing
//   kit::FreeImage::Image image = library->Load(library->FileType(path), path);
//
// An open FreeImage keeps the DLL loaded; every image holds it too, so an image stays valid after
// the FreeImage it came from has gone. Images are unloaded when they go.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kit {

// FreeImage's own file formats (FREE_IMAGE_FORMAT), the ones the system reads and writes.
enum class ImageFormat : int32_t {
  Unknown = -1,
  Bmp = 0,
  Ico = 1,
  Jpeg = 2,
  Png = 13,
  Tiff = 18,
  Gif = 25,
};

// FreeImage's pixel types (FREE_IMAGE_TYPE): Bitmap is every palette, 16, 24 and 32-bit image.
enum class ImageType : int32_t { Unknown = 0, Bitmap = 1 };

// The text of the stop box shown when the DLL cannot be loaded.
inline constexpr const char* kFreeImageMissingText = "Cannot load Freeimage.dll";

class FreeImage {
 public:
  struct Bitmap;  // FreeImage's FIBITMAP, opaque
  class Module;   // the loaded DLL

  // A decoded image; empty when a load, rotation or conversion failed.
  class Image {
   public:
    Image() = default;
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    explicit operator bool() const { return bitmap_ != nullptr; }
    Bitmap* get() const { return bitmap_; }

   private:
    friend class FreeImage;
    Image(std::shared_ptr<Module> module, Bitmap* bitmap);
    void Reset();
    std::shared_ptr<Module> module_;
    Bitmap* bitmap_ = nullptr;
  };

  // Loads the DLL through the DLL-loading seam; when it cannot be loaded shows the stop box
  // "Cannot load Freeimage.dll" and answers nothing.
  static std::optional<FreeImage> Open();

  // The format a file holds, judged from its contents; Unknown for an unreadable or absent file.
  ImageFormat FileType(const std::string& path) const;
  // Decodes a file in the given format (flags: FreeImage's load flags); empty when it cannot.
  Image Load(ImageFormat format, const std::string& path, int32_t flags = 0) const;
  // Encodes the image into a file of the format; false when nothing was written.
  bool Save(ImageFormat format, const Image& image, const std::string& path,
            int32_t flags = 0) const;

  // The size in pixels, the bits per pixel and the pixel type; 0 / Unknown for an empty image.
  uint32_t Width(const Image& image) const;
  uint32_t Height(const Image& image) const;
  uint32_t BitsPerPixel(const Image& image) const;
  ImageType Type(const Image& image) const;

  // A new image turned counter-clockwise by `degrees` (a multiple of 90 keeps every pixel;
  // other angles fill the corners with black).
  Image Rotate(const Image& image, double degrees) const;
  // New images converted to 8 (grey or palette), 24 or 32 bits per pixel.
  Image ConvertTo8Bits(const Image& image) const;
  Image ConvertTo24Bits(const Image& image) const;
  Image ConvertTo32Bits(const Image& image) const;

  // The device-independent bitmap's header, colour table and pixel rows, as CreateDIBitmap takes
  // them; they live as long as the image.
  BITMAPINFOHEADER* InfoHeader(const Image& image) const;
  BITMAPINFO* Info(const Image& image) const;
  BYTE* Bits(const Image& image) const;

 private:
  explicit FreeImage(std::shared_ptr<Module> module) : module_(std::move(module)) {}
  Image Own(Bitmap* bitmap) const;
  std::shared_ptr<Module> module_;
};

}  // namespace kit

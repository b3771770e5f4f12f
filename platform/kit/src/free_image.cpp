// FreeImage's entries through the declared-DLL mechanism, with the DLL held loaded meanwhile.
#include "kit/free_image.h"

#include "kit/dll_function.h"
#include "kit/message_boxes.h"

#include <utility>

namespace kit {
namespace {

constexpr const char* kDll = "FreeImage.dll";
using Bitmap = FreeImage::Bitmap;

// The bytes of arguments a decorated name "_Name@n" counts; 0 when it has no "@n".
consteval size_t DecoratedBytes(const char* name) {
  const char* digits = nullptr;
  for (const char* p = name; *p; ++p) {
    if (*p == '@') digits = p + 1;
  }
  size_t bytes = 0;
  for (const char* p = digits; p && *p >= '0' && *p <= '9'; ++p) bytes = bytes * 10 + (*p - '0');
  return bytes;
}

// An entry's 32-bit name, checked at compile time in the 32-bit build against the signature it
// is called with: a wrong "@n" would unbalance the stack of a standard call.
template <typename Signature>
struct Declared;
template <typename R, typename... A>
struct Declared<R(A...)> {
  consteval Declared(const char* entry) : name(entry) {  // implicit: from the literal
    if (sizeof(void*) == 4 && DecoratedBytes(entry) != dll_detail::StackBytes<A...>()) {
      throw "the entry's @n does not match its arguments";
    }
  }
  const char* name;
};

// One entry of the DLL. The open library has already told the user when the DLL is missing: the
// per-call load stays silent.
template <typename Signature>
DllFunction<Signature> Entry(Declared<Signature> entry) {
  return DllFunction<Signature>(kDll, entry.name, DllFailure::Silent);
}

// A numeric query of a non-empty image; 0 for an empty one or a missing entry.
uint32_t Query(Declared<uint32_t(Bitmap*)> entry, const FreeImage::Image& image) {
  if (!image) return 0;
  return Entry(entry)(image.get()).value_or(0);
}

// A pointer into a non-empty image; nullptr for an empty one or a missing entry.
template <typename T>
T* Pointer(Declared<T*(Bitmap*)> entry, const FreeImage::Image& image) {
  if (!image) return nullptr;
  return Entry(entry)(image.get()).value_or(nullptr);
}

void Unload(Bitmap* bitmap) { Entry<void(Bitmap*)>("_FreeImage_Unload@4")(bitmap); }

}  // namespace

class FreeImage::Module {
 public:
  Module(DllLoader& loader, HMODULE handle) : loader_(loader), handle_(handle) {}
  ~Module() { loader_.Free(handle_); }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

 private:
  DllLoader& loader_;
  HMODULE handle_;
};

FreeImage::Image::Image(std::shared_ptr<Module> module, Bitmap* bitmap)
    : module_(bitmap ? std::move(module) : nullptr), bitmap_(bitmap) {}

FreeImage::Image::~Image() { Reset(); }

FreeImage::Image::Image(Image&& other) noexcept
    : module_(std::move(other.module_)), bitmap_(std::exchange(other.bitmap_, nullptr)) {}

FreeImage::Image& FreeImage::Image::operator=(Image&& other) noexcept {
  if (this != &other) {
    Reset();
    module_ = std::move(other.module_);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
  }
  return *this;
}

void FreeImage::Image::Reset() {
  // Unloaded while this image still holds the DLL.
  if (bitmap_) Unload(std::exchange(bitmap_, nullptr));
  module_.reset();
}

std::optional<FreeImage> FreeImage::Open() {
  DllLoader& loader = Seam<DllLoader>::Get();
  uint32_t error = 0;
  HMODULE handle = loader.Load(kDll, error);
  if (!handle) {
    ShowBox(BoxKind::Stop, kFreeImageMissingText);
    return std::nullopt;
  }
  return FreeImage(std::make_shared<Module>(loader, handle));
}

FreeImage::Image FreeImage::Own(Bitmap* bitmap) const { return Image(module_, bitmap); }

ImageFormat FreeImage::FileType(const std::string& path) const {
  const auto format = Entry<int32_t(std::string, int32_t)>("_FreeImage_GetFileType@8")(path, 0);
  return static_cast<ImageFormat>(format.value_or(static_cast<int32_t>(ImageFormat::Unknown)));
}

FreeImage::Image FreeImage::Load(ImageFormat format, const std::string& path, int32_t flags) const {
  if (format == ImageFormat::Unknown) return Image();
  const auto load = Entry<Bitmap*(int32_t, std::string, int32_t)>("_FreeImage_Load@12");
  return Own(load(static_cast<int32_t>(format), path, flags).value_or(nullptr));
}

bool FreeImage::Save(ImageFormat format, const Image& image, const std::string& path,
                     int32_t flags) const {
  if (!image || format == ImageFormat::Unknown) return false;
  const auto save = Entry<bool(int32_t, Bitmap*, std::string, int32_t)>("_FreeImage_Save@16");
  return save(static_cast<int32_t>(format), image.get(), path, flags).value_or(false);
}

uint32_t FreeImage::Width(const Image& image) const {
  return Query("_FreeImage_GetWidth@4", image);
}

uint32_t FreeImage::Height(const Image& image) const {
  return Query("_FreeImage_GetHeight@4", image);
}

uint32_t FreeImage::BitsPerPixel(const Image& image) const {
  return Query("_FreeImage_GetBPP@4", image);
}

ImageType FreeImage::Type(const Image& image) const {
  return static_cast<ImageType>(Query("_FreeImage_GetImageType@4", image));
}

FreeImage::Image FreeImage::Rotate(const Image& image, double degrees) const {
  if (!image) return Image();
  // FreeImage_Rotate(image, angle, background): no background colour, black corners.
  const auto rotate = Entry<Bitmap*(Bitmap*, double, const void*)>("_FreeImage_Rotate@16");
  return Own(rotate(image.get(), degrees, nullptr).value_or(nullptr));
}

FreeImage::Image FreeImage::ConvertTo8Bits(const Image& image) const {
  return Own(Pointer<Bitmap>("_FreeImage_ConvertTo8Bits@4", image));
}

FreeImage::Image FreeImage::ConvertTo24Bits(const Image& image) const {
  return Own(Pointer<Bitmap>("_FreeImage_ConvertTo24Bits@4", image));
}

FreeImage::Image FreeImage::ConvertTo32Bits(const Image& image) const {
  return Own(Pointer<Bitmap>("_FreeImage_ConvertTo32Bits@4", image));
}

BITMAPINFOHEADER* FreeImage::InfoHeader(const Image& image) const {
  return Pointer<BITMAPINFOHEADER>("_FreeImage_GetInfoHeader@4", image);
}

BITMAPINFO* FreeImage::Info(const Image& image) const {
  return Pointer<BITMAPINFO>("_FreeImage_GetInfo@4", image);
}

BYTE* FreeImage::Bits(const Image& image) const {
  return Pointer<BYTE>("_FreeImage_GetBits@4", image);
}

}  // namespace kit

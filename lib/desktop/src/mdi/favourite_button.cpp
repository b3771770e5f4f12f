/*
 * Adds a favourites button to a child window's bar and prepares the icon file that its entry
 * names. AddFavouriteButton reads the current menu option, works out the icon path, has a missing
 * icon written through the SAVEBMPTOFILE hook, and packs title, path and action into one text,
 * which a click hands to the desktop host. The bitmap functions draw the default star, fit an
 * image to a size, or write a bitmap to disk. The current menu option is shared state: it is reset
 * only after the button has been added.
 */
#include "desktop/favourite_button.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "desktop/menu_rights.h"
#include "kit/dc_scopes.h"
#include "kit/dib_copy.h"
#include "kit/gdi_object.h"
#include "kit/message_boxes.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

constexpr COLORREF kMagenta = 16711935;
// 64 shifted left by 20 bits is 67,108,864 bytes, the limit given to CopyDib24.
constexpr uint64_t kLargestIconBytes = 64ull << 20;

bool FavouriteFileExists(const std::string& path) { return xb::FileExists(path); }

// Whether the point lies inside the five-pointed star centred in a 32 x 32 cell.
bool InFavouriteStar(double x, double y) {
  constexpr double kPi = 3.14159265358979323846;
  const double cx = 15.5, cy = 16.5, outer = 15.0, inner = 6.0;
  POINT pts[10];
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downwards, and goes round in steps of 36 degrees, with tips
    // at even i and notches at odd i. Point 0 lies at (15.5, 1.5), stored as (248, 24) in
    // sixteenths.
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    pts[i] = {static_cast<LONG>(std::lround((cx + r * std::cos(a)) * 16)),
              static_cast<LONG>(std::lround((cy + r * std::sin(a)) * 16))};
  }
  bool inside = false;  // even-odd rule over the outline (coordinates in 1/16 pixel)
  const double px = x * 16, py = y * 16;
  for (int i = 0, j = 9; i < 10; j = i++) {
    // An edge counts only when its ends lie on different sides of the row, so the division below
    // never has a zero divisor. Each crossing to the right of the point flips the result.
    if ((pts[i].y > py) != (pts[j].y > py) &&
        px < (pts[j].x - pts[i].x) * (py - pts[i].y) / double(pts[j].y - pts[i].y) + pts[i].x) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace

// The folder must end in a backslash, because the parts are simply joined: "C:\App\" and "save"
// give "C:\App\Dashboard\Iconos\save.bmp". A named image gets its path whether or not the file
// exists, which lets the caller create it. Only an empty name can fall back to sysfavor.bmp.
std::string FavouriteIconPath(const std::string& cFolder, const std::string& cImage,
                              const std::function<bool(const std::string&)>& exists) {
  const std::string icons = cFolder + "Dashboard\\Iconos\\";
  const std::string path = icons + cImage + ".bmp";
  if (cImage.empty() && !exists(path)) return icons + "sysfavor.bmp";
  return path;
}

// Joins three fields with "|". Double quotes in the action become single ones, so Run("X") is
// stored as Run('X'); title and path keep theirs.
std::string FavouriteText(const std::string& cTitle, const std::string& cIconPath,
                          const std::string& cAction) {
  std::string action = cAction;
  for (char& c : action) {
    if (c == '"') c = '\'';
  }
  return xb::AllTrim(cTitle) + "|" + cIconPath + "|" + action;
}

bool WriteBitmapFile(HBITMAP hBitmap, const std::string& cFile) {
  // The pixels are copied before the file is opened, so a bitmap that cannot be copied does not
  // leave an empty file behind.
  const auto copy = kit::CopyDib24(hBitmap, kLargestIconBytes);
  if (!copy) return false;
  BITMAPFILEHEADER head{};
  head.bfType = 0x4D42;  // "BM"
  // The pixels start right after the two headers, at 14 + 40 = 54 bytes, as 24-bit data needs no
  // colour table. With 16 bytes of pixels bfSize is 70.
  head.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  head.bfSize = head.bfOffBits + static_cast<DWORD>(copy->bits.size());
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(cFile.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  BITMAPINFOHEADER info = copy->dib.bmiHeader;
  info.biSizeImage = static_cast<DWORD>(copy->bits.size());
  // Headers and pixels must go out in this order. The first short write stops the chain and gives
  // false, and what was already written stays on disk.
  return std::fwrite(&head, sizeof head, 1, file.get()) == 1 &&
         std::fwrite(&info, sizeof info, 1, file.get()) == 1 &&
         std::fwrite(copy->bits.data(), 1, copy->bits.size(), file.get()) == copy->bits.size();
}

bool SAVEBITMAP(const std::string& cResource, const std::string& cFile) {
  const kit::OwnedBitmap bmp(LoadBitmapA(GetModuleHandleA(nullptr), cResource.c_str()));
  // A missing resource and a failed write end alike, with the message box and false.
  const bool written = bmp && WriteBitmapFile(bmp, cFile);
  if (!written) kit::ShowBox(kit::BoxKind::Info, "No se pudo crear el bitmap");
  return written;
}

// Takes over hBmp, which the caller must not use or delete afterwards, and returns a new bitmap
// that the caller owns. Pixels are copied one to one, without scaling: a 24 x 24 source put into
// 16 x 16 keeps its top left part, and a smaller source leaves a magenta margin.
HBITMAP GETBITMAPSIZE(HBITMAP hBmp, int nWidth, int nHeight) {
  const kit::OwnedBitmap taken(hBmp);  // the source is deleted once drawn
  if (!taken) return nullptr;
  if (nWidth <= 0) nWidth = 16;
  if (nHeight <= 0) nHeight = 16;
  BITMAP info{};
  GetObjectA(hBmp, sizeof info, &info);
  const kit::WindowDC screen(nullptr);
  const HBITMAP result = CreateCompatibleBitmap(screen.hdc(), nWidth, nHeight);
  {
    // The inner block ends both device contexts before the return, so the result is no longer
    // selected into one when the caller gets it.
    const kit::MemoryDC targetDC(screen.hdc(), result), sourceDC(screen.hdc(), hBmp);
    const HDC target = targetDC.hdc(), source = sourceDC.hdc();
    kit::FillSolid(target, {0, 0, nWidth, nHeight}, kMagenta);
    // The top left pixel sets the background colour. Pixels equal to it are not copied and stay
    // magenta.
    const COLORREF clear = GetPixel(source, 0, 0);
    for (int y = 0; y < std::min<int>(nHeight, info.bmHeight); ++y) {
      for (int x = 0; x < std::min<int>(nWidth, info.bmWidth); ++x) {
        const COLORREF c = GetPixel(source, x, y);
        if (c != clear) SetPixel(target, x, y, c);
      }
    }
  }
  return result;
}

// Draws the star into a new 32 x 32 bitmap with alpha, which the caller must delete; null when it
// cannot be created.
HBITMAP SYSFAVOUR() {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 32;
  bi.bmiHeader.biHeight = -32;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp || !bits) return bmp;
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Four samples a pixel for a soft edge; gold (255, 190, 30) premultiplied by coverage.
      int hits = 0;
      for (const double dy : {0.25, 0.75}) {
        for (const double dx : {0.25, 0.75}) hits += InFavouriteStar(x + dx, y + dy) ? 1 : 0;
      }
      // Hits run from 0 to 4. Two hits give an alpha of 510 / 4 = 127, and the colour scaled by it
      // becomes (127, 94, 14).
      const uint32_t a = static_cast<uint32_t>(hits * 255 / 4);
      pixels[y * 32 + x] =
          (a << 24) | ((255 * a / 255) << 16) | ((190 * a / 255) << 8) | (30 * a / 255);
    }
  }
  return bmp;
}

// Returns true only when the button was added. It needs a TBar on the child, the 2010 look, a
// client that is not a TWINOWN, and a current menu option other than 0.
bool AddFavouriteButton(TMdiChild& oChild) {
  auto* bar = oChild.oBar ? dynamic_cast<menus::TBar*>(oChild.oBar->Window()) : nullptr;
  if (!bar || !DesktopHost().Look2010()) return false;
  if (const auto client = oChild.oClient.lock(); client && client->ClassName() == "TWINOWN") {
    return false;
  }
  const int pos = NGETCURRENTMNUOPTION();
  if (pos == 0) return false;
  const std::string image = CGETMNUIMAGE(pos);
  const std::string path = FavouriteIconPath(base::CPATHEXE(), image, &FavouriteFileExists);
  if (!xb::FileExists(path)) {
    // Without an image name the star is used; otherwise the program's resource is loaded and
    // GETBITMAPSIZE takes it over. If the resource is missing the bitmap is null and saving is
    // skipped, but the button is still added.
    const kit::OwnedBitmap bmp(
        image.empty() ? SYSFAVOUR()
                      : GETBITMAPSIZE(LoadBitmapA(GetModuleHandleA(nullptr), image.c_str())));
    if (bmp) {
      // A new installation has no icons folder yet: the first saved icon makes it.
      const bool folder = xb::MakeFolders(path.substr(0, path.rfind('\\') + 1)).ok();
      if (folder && base::HookSupplied("SAVEBMPTOFILE")) {
        base::CallHook("SAVEBMPTOFILE",
                       {xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(bmp.get()))),
                        xb::Value(path)});
      }
    }
  }
  const std::string text = FavouriteText(oChild.GetText(), path, CGETMNUACTION(pos));
  menus::BtnBarArgs args;
  args.cResName1 = "FAVORITO";
  args.cPrompt = "Favoritos";
  args.cToolTip = "Añade una entrada en el panel Favoritos del Escritorio Qelb";
  args.oBar = bar;
  TMdiFrame* frame = oChild.oFrame;
  // The text is copied into the action, so the entry keeps the title the window had when the
  // button was made. Whether the desktop is hosted is asked at each click.
  args.bAction = [text, frame](menus::TBtnBmp&) {
    if (frame && DesktopHost().Hosted(*frame)) DesktopHost().AddFavourite(text);
  };
  menus::NEWBAR2010(args);
  bar->ResizeLFF2();
  NRESETCURRENTMNUOPTION();
  return true;
}

}  // namespace desktop

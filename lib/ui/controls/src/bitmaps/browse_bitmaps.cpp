// The browse bitmap list and the drawing of bitmap cells.
#include "controls/browse_bitmaps.h"

#include <algorithm>
#include <vector>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "xbase/conversions.h"
#include "xbase/collation.h"

namespace controls {
namespace {

// Holds only what is needed to find the bitmap, never a handle: DrawBitmapCell loads the picture
// anew for each cell it paints.
struct BitmapEntry {
  xb::Value name;
  int kind = 0;
};

// Entries are appended by LOADBMPBRW and never removed or reordered, so a slot number given out
// once keeps its meaning for the life of the process.
std::vector<BitmapEntry>& BitmapList() {
  static std::vector<BitmapEntry> list;
  return list;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The bitmap of a descriptor, loaded now; the caller deletes it.
HBITMAP LoadDescriptorBitmap(const xb::Value& name, int kind) {
  const HINSTANCE hInst = GetModuleHandleA(nullptr);
  if (kind == kBitmapFile) {
    return static_cast<HBITMAP>(LoadImageA(nullptr, std::string(name.TextOr()).c_str(),
                                           IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  }
  // An id that isn't a number falls through to the load by text below.
  if (kind == kBitmapResourceId && name.IsNumber()) {
    return LoadBitmapA(hInst, MAKEINTRESOURCEA(static_cast<int>(name.AsNumber())));
  }
  return LoadBitmapA(hInst, std::string(name.TextOr()).c_str());
}

}  // namespace

// Builds the five-element descriptor that IsBitmapDescriptor recognises and DrawBitmapCell draws.
// With an empty list, " ok.bmp " is trimmed, takes kBitmapFile for its dot, and yields {1, 0, 0,
// "ok.bmp", kBitmapFile}; asking again yields slot 1 again. Nothing is loaded here, so a wrong
// name shows up only when the cell is drawn.
xb::Value LOADBMPBRW(const xb::Value& uNameOrId) {
  xb::Value name = uNameOrId;
  int kind = kBitmapResourceId;
  if (uNameOrId.IsText()) {
    name = xb::Value(Trimmed(uNameOrId.AsText()));
    kind = name.AsText().find('.') != std::string::npos ? kBitmapFile : kBitmapResourceName;
  }
  const std::string key = xb::CValToChar(name);
  auto& list = BitmapList();
  auto found = std::find_if(list.begin(), list.end(), [&](const BitmapEntry& entry) {
    return xb::CValToChar(entry.name) == key;
  });
  if (found == list.end()) {
    list.push_back({name, kind});
    // push_back may move the vector's storage, so the iterator has to be taken afresh.
    found = list.end() - 1;
  }
  const int slot = static_cast<int>(found - list.begin()) + 1;
  return xb::Value::ArrayOf({slot, 0, 0, found->name, found->kind});
}

xb::Value XLOADBITMAP(HINSTANCE /*hInst*/, const xb::Value& uNameOrId) {
  return LOADBMPBRW(uNameOrId);
}

bool CREABMPSBRW() { return true; }
HBITMAP GETBMPBRW() { return nullptr; }
void DELBMPBRW() {}

bool IsBitmapDescriptor(const xb::Value& cell) {
  if (!cell.IsArray() || cell.AsArray()->size() != 5) return false;
  const xb::Array& a = *cell.AsArray();
  if (!a[0].IsNumber() || !a[4].IsNumber()) return false;
  const int kind = static_cast<int>(a[4].AsNumber());
  return kind >= kBitmapFile && kind <= kBitmapResourceName;
}

size_t BitmapListSize() { return BitmapList().size(); }

// The colour of the top left pixel counts as transparent wherever it occurs in the bitmap, not
// only around its edge.
void DrawMaskedBitmap(HDC hDC, HBITMAP hBitmap, int nX, int nY) {
  BITMAP info{};
  if (GetObjectA(hBitmap, sizeof(info), &info) == 0) return;
  const kit::MemoryDC src(hDC, hBitmap);
  HDC hSrc = src.hdc();
  const COLORREF transparent = GetPixel(hSrc, 0, 0);
  // The mask: 1 where the bitmap shows its transparent colour.
  {
    const kit::MemoryDC mask(hDC, CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr),
                             kit::MemoryDC::Bitmap::Owned);
    HDC hMaskDC = mask.hdc();
    // A blit from colour to monochrome sets a bit to 1 where the pixel equals the source DC's
    // background colour, so this must come before the blit that fills the mask.
    const COLORREF oldBk = SetBkColor(hSrc, transparent);
    BitBlt(hMaskDC, 0, 0, info.bmWidth, info.bmHeight, hSrc, 0, 0, SRCCOPY);
    SetBkColor(hSrc, oldBk);
    // A blit from monochrome to colour paints 0 bits in the target's text colour and 1 bits in its
    // background colour. Black and white here make the later AND clear just the picture's own
    // pixels.
    const COLORREF oldText = SetTextColor(hDC, RGB(0, 0, 0));
    const COLORREF oldDestBk = SetBkColor(hDC, RGB(255, 255, 255));
    // Keep the destination where the mask is 1, then paint the bitmap's other pixels.
    const kit::MemoryDC work(hDC, info.bmWidth, info.bmHeight);
    HDC hWork = work.hdc();
    BitBlt(hWork, 0, 0, info.bmWidth, info.bmHeight, hSrc, 0, 0, SRCCOPY);
    // The reverse of the colours set on hDC: here the mask's 1 bits turn black, wiping the
    // transparent pixels, and its 0 bits turn white, keeping the picture.
    SetBkColor(hWork, RGB(0, 0, 0));
    SetTextColor(hWork, RGB(255, 255, 255));
    BitBlt(hWork, 0, 0, info.bmWidth, info.bmHeight, hMaskDC, 0, 0, SRCAND);  // transparent -> 0
    BitBlt(hDC, nX, nY, info.bmWidth, info.bmHeight, hMaskDC, 0, 0, SRCAND);  // hole -> 0
    // At every pixel one side is now black, so OR passes the other through unchanged.
    BitBlt(hDC, nX, nY, info.bmWidth, info.bmHeight, hWork, 0, 0, SRCPAINT);
    SetTextColor(hDC, oldText);
    SetBkColor(hDC, oldDestBk);
  }
}

// False means that nothing was drawn, either because the value is no descriptor or because its
// bitmap failed to load.
bool DrawBitmapCell(HDC hDC, const xb::Value& descriptor, const RECT& cell) {
  if (!IsBitmapDescriptor(descriptor)) return false;
  const xb::Array& a = *descriptor.AsArray();
  const kit::OwnedBitmap hBitmap(LoadDescriptorBitmap(a[3], static_cast<int>(a[4].AsNumber())));
  if (!hBitmap) return false;
  BITMAP info{};
  GetObjectA(hBitmap, sizeof(info), &info);
  // Centres the bitmap but never starts left of the cell. In a cell from 100 to 120, a width of 16
  // gives 102; a width of 30 would give 95 and is held at 100, running past the right edge.
  const int x = std::max<int>(cell.left, cell.left + (cell.right - cell.left - info.bmWidth) / 2);
  const int y = std::max<int>(cell.top, cell.top + (cell.bottom - cell.top - info.bmHeight) / 2);
  // This one name is copied opaque, so pixels in its corner colour are painted too.
  if (a[3].IsText() && xb::Upper(a[3].AsText()) == "BMPNOCHK") {
    const kit::MemoryDC src(hDC, hBitmap);
    BitBlt(hDC, x, y, info.bmWidth, info.bmHeight, src.hdc(), 0, 0, SRCCOPY);
  } else {
    DrawMaskedBitmap(hDC, hBitmap, x, y);
  }
  return true;
}

}  // namespace controls

/*
 * Wraps Win32 brushes, pens, cursors and icons in shared objects made by factory functions. A
 * factory that has to create or load a handle returns null when that fails, so callers test the
 * pointer and not the handle. Ownership is settled at construction: a handle made here comes with
 * a release function, while stock brushes and icons loaded from resources come with none. Style
 * and stock cursor names go through Upper before the table lookup, so their case does not matter.
 */
#include "kit/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "kit/dialogs.h"

namespace kit {
namespace {

void ReleaseBrush(HBRUSH h) { DeleteObject(h); }
void ReleasePen(HPEN h) { DeleteObject(h); }
void ReleaseIcon(HICON h) { DestroyIcon(h); }

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char above 127 may be.
std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

struct NamedId {
  const char* name;
  int id;
};

constexpr std::array<NamedId, 6> kHatches{{{"HORIZONTAL", HS_HORIZONTAL},
                                           {"VERTICAL", HS_VERTICAL},
                                           {"FDIAGONAL", HS_FDIAGONAL},
                                           {"BDIAGONAL", HS_BDIAGONAL},
                                           {"CROSS", HS_CROSS},
                                           {"DIAGCROSS", HS_DIAGCROSS}}};

// The stock cursors by name, with their IDC_ numbers.
constexpr std::array<NamedId, 12> kStockCursors{{{"ARROW", 32512},
                                                 {"IBEAM", 32513},
                                                 {"WAIT", 32514},
                                                 {"CROSS", 32515},
                                                 {"SIZENWSE", 32642},
                                                 {"SIZENESW", 32643},
                                                 {"SIZEWE", 32644},
                                                 {"SIZENS", 32645},
                                                 {"SIZEALL", 32646},
                                                 {"NO", 32648},
                                                 {"HAND", 32649},
                                                 {"APPSTARTING", 32650}}};

// The comparison is exact, so callers pass a name already in upper case. The result points into
// the constant table and stays valid for the whole run; null means the name is not listed.
template <size_t N>
const NamedId* Find(const std::array<NamedId, N>& table, const std::string& name) {
  const auto it = std::ranges::find_if(table, [&](const NamedId& e) { return name == e.name; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

// With owned false the handle gets no release function, as stock objects belong to the system.
TBrush::TBrush(HBRUSH hBrush, bool owned, std::string cStyle, COLORREF nRGBColor)
    : handle_(hBrush, owned ? ReleaseBrush : nullptr),
      cStyle_(std::move(cStyle)),
      nRGBColor_(nRGBColor) {}

std::shared_ptr<TBrush> TBrush::Solid(COLORREF nRGBColor) {
  HBRUSH h = CreateSolidBrush(nRGBColor);
  return h ? std::make_shared<TBrush>(h, true, "", nRGBColor) : nullptr;
}

// An empty style means a solid brush and "NULL" the hollow stock brush; the rest must be a hatch
// name. "cross" becomes "CROSS" and gives HS_CROSS, while an unknown name gives null and not a
// solid brush.
std::shared_ptr<TBrush> TBrush::New(const std::string& cStyle, COLORREF nRGBColor) {
  const std::string style = Upper(cStyle);
  if (style.empty()) return Solid(nRGBColor);
  if (style == "NULL") {
    return std::make_shared<TBrush>(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), false, style,
                                    nRGBColor);
  }
  const NamedId* hatch = Find(kHatches, style);
  if (!hatch) return nullptr;
  HBRUSH h = CreateHatchBrush(hatch->id, nRGBColor);
  return h ? std::make_shared<TBrush>(h, true, style, nRGBColor) : nullptr;
}

// A null bitmap gives null. The colour is stored as 0 because the bitmap supplies the colours.
std::shared_ptr<TBrush> TBrush::Pattern(HBITMAP hBitmap) {
  HBRUSH h = hBitmap ? CreatePatternBrush(hBitmap) : nullptr;
  return h ? std::make_shared<TBrush>(h, true, "PATTERN", 0) : nullptr;
}

// The system colour is read at the call, so a brush made earlier keeps its old colour after a
// theme change.
std::shared_ptr<TBrush> TBrush::Default() { return Solid(GetSysColor(COLOR_BTNFACE)); }

TPen::TPen(HPEN hPen, int nStyle, int nWidth, COLORREF nColor)
    : handle_(hPen, ReleasePen), nStyle_(nStyle), nWidth_(nWidth), nColor_(nColor) {}

// The object records the style and width asked for, even where GDI draws otherwise: a width of 0
// still gives a one-pixel line.
std::shared_ptr<TPen> TPen::New(int nStyle, int nWidth, COLORREF nColor) {
  HPEN h = CreatePen(nStyle, nWidth, nColor);
  return h ? std::make_shared<TPen>(h, nStyle, nWidth, nColor) : nullptr;
}

// Stock names win, so a program resource named "HAND" cannot be reached here. Other names go to
// the resources as typed, though the object keeps the upper-case form.
std::shared_ptr<TCursor> TCursor::New(const std::string& cName) {
  const std::string name = Upper(cName);
  HCURSOR h = nullptr;
  if (const NamedId* stock = Find(kStockCursors, name)) {
    h = LoadCursorA(nullptr, MAKEINTRESOURCEA(stock->id));
  } else {
    h = LoadCursorA(GETRESOURCES(), cName.c_str());
  }
  return h ? std::make_shared<TCursor>(h, name) : nullptr;
}

TIcon::TIcon(HICON hIcon, bool owned) : handle_(hIcon, owned ? ReleaseIcon : nullptr) {}

// The file is tried first; if it is missing or does not load as an icon, the resource name is the
// fallback.
std::shared_ptr<TIcon> TIcon::New(const std::string& cResName, const std::string& cIcoFile) {
  if (!cIcoFile.empty() && GetFileAttributesA(cIcoFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
    HANDLE h =
        LoadImageA(nullptr, cIcoFile.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    // An icon loaded from a file without LR_SHARED is private to the caller and must be destroyed,
    // unlike the shared icons LoadIconA returns below.
    if (h) return std::make_shared<TIcon>(static_cast<HICON>(h), true);
  }
  if (cResName.empty()) return nullptr;
  HICON h = LoadIconA(GETRESOURCES(), cResName.c_str());
  return h ? std::make_shared<TIcon>(h, false) : nullptr;
}

std::shared_ptr<TIcon> TIcon::System(LPCSTR id) {
  HICON h = LoadIconA(nullptr, id);
  return h ? std::make_shared<TIcon>(h, false) : nullptr;
}

}  // namespace kit

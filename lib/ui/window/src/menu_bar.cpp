/*
 * Paints menus with a colour or a bitmap pattern and rewrites the bitmaps of menu items.
 * SETCOLORMENUBAR makes a brush, hands it to Windows and then stores it in a map keyed by the
 * menu, because the menu refers to the brush by handle and needs it to stay alive.
 */
#include "window/menu_bar.h"

#include <map>
#include <utility>

#include "kit/dll_function.h"
#include "kit/gdi_object.h"

namespace window {
namespace {

// The brush of each painted menu, replaced when the menu is painted again.
std::map<HMENU, kit::OwnedBrush>& MenuBrushes() {
  static std::map<HMENU, kit::OwnedBrush> brushes;
  return brushes;
}

// A file of that name is tried first, then a resource of the executable. An empty result makes the
// caller fall back to the plain colour.
kit::OwnedBitmap LoadMenuBitmap(const std::string& cBitmap) {
  if (cBitmap.empty()) return {};
  const UINT flags = LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS;
  if (HANDLE file =
          LoadImageA(nullptr, cBitmap.c_str(), IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE)) {
    return kit::OwnedBitmap(static_cast<HBITMAP>(file));
  }
  return kit::OwnedBitmap(static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), cBitmap.c_str(), IMAGE_BITMAP, 0, 0, flags)));
}

}  // namespace

bool SETCOLORMENUBAR(HWND hWnd, HMENU hMenu, COLORREF nColor, bool lSubMenus,
                     const std::string& cBitmap) {
  const kit::DllFunction<bool(HMENU, MENUINFO*)> getInfo("user32.dll", "GetMenuInfo",
                                                         kit::DllFailure::Silent);
  const kit::DllFunction<bool(HMENU, const MENUINFO*)> setInfo("user32.dll", "SetMenuInfo",
                                                               kit::DllFailure::Silent);
  kit::OwnedBrush brush;
  // The brush keeps its own copy of the bitmap, which goes at the end of the block.
  if (const kit::OwnedBitmap bitmap = LoadMenuBitmap(cBitmap))
    brush.reset(CreatePatternBrush(bitmap));
  if (!brush) brush.reset(CreateSolidBrush(nColor));

  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  getInfo(hMenu, &info);
  // The mask is set again because it now says what to write, not what to read.
  info.fMask = MIM_BACKGROUND | (lSubMenus ? MIM_APPLYTOSUBMENUS : 0);
  info.hbrBack = brush;
  const bool set = setInfo(hMenu, &info).value_or(false);
  // On failure the local brush is released here and the one stored earlier stays in place.
  if (!set) return false;
  // Stored after SetMenuInfo has succeeded, so the old brush is released when the menu no longer
  // uses it.
  MenuBrushes()[hMenu] = std::move(brush);  // the menu's previous brush goes
  DrawMenuBar(hWnd);
  return true;
}

// Reads each item's bitmap by position and writes the same value back. A failed count of -1 starts
// the loop at -2, so nothing runs.
void RESETMENUMETRICS(HMENU hMenu) {
  for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_BITMAP;
    if (GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &item)) {
      SetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &item);
    }
  }
}

}  // namespace window

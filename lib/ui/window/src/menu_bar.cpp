#include "window/menu_bar.h"

#include <map>

#include "kit/dll_function.h"

namespace window {
namespace {

// The brush of each painted menu, replaced when the menu is painted again.
std::map<HMENU, HBRUSH>& MenuBrushes() {
  static std::map<HMENU, HBRUSH> brushes;
  return brushes;
}

HBITMAP LoadMenuBitmap(const std::string& cBitmap) {
  if (cBitmap.empty()) return nullptr;
  const UINT flags = LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS;
  if (HANDLE file =
          LoadImageA(nullptr, cBitmap.c_str(), IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE)) {
    return static_cast<HBITMAP>(file);
  }
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), cBitmap.c_str(), IMAGE_BITMAP, 0, 0, flags));
}

}  // namespace

bool SETCOLORMENUBAR(HWND hWnd, HMENU hMenu, COLORREF nColor, bool lSubMenus,
                     const std::string& cBitmap) {
  const kit::DllFunction<bool(HMENU, MENUINFO*)> getInfo("user32.dll", "GetMenuInfo",
                                                         kit::DllFailure::Silent);
  const kit::DllFunction<bool(HMENU, const MENUINFO*)> setInfo("user32.dll", "SetMenuInfo",
                                                               kit::DllFailure::Silent);
  HBRUSH brush = nullptr;
  if (HBITMAP bitmap = LoadMenuBitmap(cBitmap)) {
    brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);  // the brush keeps its own copy
  }
  if (!brush) brush = CreateSolidBrush(nColor);

  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  getInfo(hMenu, &info);
  info.fMask = MIM_BACKGROUND | (lSubMenus ? MIM_APPLYTOSUBMENUS : 0);
  info.hbrBack = brush;
  const bool set = setInfo(hMenu, &info).value_or(false);
  if (!set) {
    DeleteObject(brush);
    return false;
  }
  HBRUSH& kept = MenuBrushes()[hMenu];
  if (kept) DeleteObject(kept);
  kept = brush;
  DrawMenuBar(hWnd);
  return true;
}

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

/*
 * Measures text and the font's height with the menu font, which each call takes fresh from
 * GETFONTMENU and deletes before returning.
 */
#include "menus_test_support.h"

#include "menus/menu_paint.h"

namespace menus_test {

int MenuTextWidth(const std::string& cText) {
  HFONT font = menus::GETFONTMENU();
  HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32A(screen, cText.c_str(), static_cast<int>(cText.size()), &size);
  // The font has to leave the DC before DeleteObject can free it.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return size.cx;
}

int MenuUnit() {
  HFONT font = menus::GETFONTMENU();
  LOGFONTA lf{};
  GetObjectA(font, sizeof lf, &lf);
  DeleteObject(font);
  return 2 * std::abs(static_cast<int>(lf.lfHeight));
}

}  // namespace menus_test

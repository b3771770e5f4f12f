// The painter and the measurer of owner-drawn menu items in the three looks (classic: fixed
// 22-pixel rows; 2007: rows from the menu font, a gradient gutter, a light-orange highlight; dark:
// the same drop-downs and menu-bar items as glass buttons), the dark button BOTON, and the small
// drawing and loading functions they use. The items are found in the menus' item registry.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "kit/answer.h"
#include "kit/rect.h"

namespace menus {

// A prompt split at its first "ALT-" (any case): the label before it and the shortcut text from
// it on, trimmed ("" without "ALT-").
struct PromptParts {
  std::string cLabel;
  std::string cShortcut;
};
PromptParts SplitPrompt(const std::string& cPrompt);
// The prompt without its "&" marks.
std::string StripAmpersands(const std::string& cPrompt);

// Paints one menu item: true when drawn, 0 for a separator, false for a focus-only request;
// Pass when the item is not in the registry.
kit::Answer MENUDRAWITEMBLACK(DRAWITEMSTRUCT* pDrawItem, const std::string& cPrompt, bool lSubMenu,
                              HBITMAP hBitmap);
// The earlier painter of the classic and 2007 looks, same contract (nothing calls it).
kit::Answer MENUDRAWITEM(DRAWITEMSTRUCT* pDrawItem, const std::string& cPrompt, bool lSubMenu,
                         HBITMAP hBitmap);
// Answers WM_MEASUREITEM of a menu item; nWidth is the classic look's width.
void MENUMEASUREITEM(MEASUREITEMSTRUCT* pMeasureItem, int nWidth);

// The glass button of the dark menu bar and of the favourites bar: its two gradients and frames.
enum class GlassButton { kPlain, kHot, kPressed };
// Paints it over the rectangle, with the arrow "ARROWW" when lArrow. Answers 0.
int PaintGlassButton(HDC hDC, const kit::TRect& aRect, GlassButton look, bool lArrow);
// The dark menu-bar button over the rectangle (hot or not), with the arrow "ARROWW" when lArrow.
int BOTON(HDC hDC, const kit::TRect& aRect, bool lHot, bool lArrow = true);

// A new font from the system's menu font; the caller deletes it.
HFONT GETFONTMENU();
// DrawStateA of a text (DST_TEXT or DST_PREFIXTEXT with the DSS_ state flags).
bool DRAWSTATESTRING(HDC hDC, HBRUSH hBrush, const std::string& cText, int nLeft, int nTop,
                     int nWidth, int nHeight, UINT nFlags);
// A rounded outline; a solid 1-pixel pen of the colour, else the DC's pen.
void ROUNDRECTEX(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, int nWidth, int nHeight,
                 std::optional<COLORREF> nRGB = std::nullopt);
bool DELETEMENU(HMENU hMenu, UINT nId, UINT nFlags);
// Deletes the menus' bitmap strip and placeholder bitmap.
void DELBMPMNU();
// The fast-paint flag (gradients while on; flat mid colours while off); on at start.
bool LSPEED(std::optional<bool> lOn = std::nullopt);
// Fills the rectangle as the bars and their buttons do: the vertical gradient from nFrom (top
// row) to nTo while fast paint is on, else the flat mid colour of the two.
void BarGradient(HDC hDC, const kit::TRect& aRect, COLORREF nFrom, COLORREF nTo);
// A bitmap resource of that name, else the bitmap file; nullptr when neither. The caller deletes
// it.
HBITMAP LOADIMAGEEX(const std::string& cName);

}  // namespace menus

// The colour scheme and its process-wide holder.
#include "controls/tcolors.h"

#include "window/colour_maths.h"
#include "window/themes.h"

namespace controls {
namespace {

constexpr Colour kWhite = 0xFFFFFF;
// The explorer bar's theme properties: gradient colours 1 and 2, and the group text colour.
constexpr int kPropGradient1 = 3810;
constexpr int kPropGradient2 = 3811;
constexpr int kPropGroupText = 3821;

// Holds the one scheme of the process, empty until INITCOLOR or ACTIVATECOLOR sets it. Returning a
// reference lets them replace it.
std::shared_ptr<TColors>& Installed() {
  static std::shared_ptr<TColors> scheme;
  return scheme;
}

}  // namespace

std::shared_ptr<TColors> TColors::New(HWND hWnd) {
  auto scheme = std::make_shared<TColors>();
  scheme->hWnd_ = hWnd;
  return scheme;
}

bool TColors::lThemes() const { return window::ISAPPTHEMED() && window::ISTHEMEACTIVE(); }

Colour TColors::ByProduct(int nPercent) const {
  return window::COLORPORCIENTO(kWhite, nColorBase, nPercent);
}

// Opens and closes the theme for each request. Empty when themes are off, the theme cannot be
// opened or it gives no such colour, so callers need a fallback.
std::optional<Colour> TColors::ThemeColour(int nPart, int nState, int nProp) const {
  if (!lThemes()) return std::nullopt;
  const auto theme = window::OPENTHEMEDATA(hWnd_, "EXPLORERBAR");
  if (!theme || *theme == nullptr) return std::nullopt;
  const auto colour = window::GETTHEMECOLOR(*theme, nPart, nState, nProp);
  window::CLOSETHEMEDATA(*theme);
  return colour;
}

// The by-product setting wins over the theme, and the theme over the fixed colour. With
// lPorProducto off and themes on, nClrSep asks for part 1's second gradient colour and falls back
// to 0.
Colour TColors::Pick(int nPercent, int nPart, int nProp, Colour nFixed) const {
  if (lPorProducto) return ByProduct(nPercent);
  if (nPart != 0 && lThemes()) return ThemeColour(nPart, 1, nProp).value_or(nFixed);
  return nFixed;
}

Colour TColors::nClrTPane1() const { return Pick(nPorTPane1, 1, kPropGradient1, 8421504); }
Colour TColors::nClrTPane2() const { return Pick(nPorTPane2, 1, kPropGradient2, 8421504); }
Colour TColors::nClrAccP1() const {
  // With visual styles and not by product the first accent is plain white.
  return lPorProducto ? ByProduct(nPorAccP1) : kWhite;
}
Colour TColors::nClrAccP2() const { return Pick(nPorAccP2, 8, kPropGradient1, 13292246); }
Colour TColors::nClrGroup() const { return Pick(nPorGroup, 9, kPropGroupText, 13818590); }
Colour TColors::nClrSep() const { return Pick(nPorSep, 1, kPropGradient2, 0); }

std::shared_ptr<TColors> OCOLOR() { return Installed(); }

// Installs a fresh scheme that keeps only the window handle of the previous one; its other
// settings return to their defaults. Code still holding the old pointer goes on seeing the old
// scheme.
std::shared_ptr<TColors> ACTIVATECOLOR(Colour nColorBase) {
  const HWND hWnd = Installed() ? Installed()->GethWnd() : nullptr;
  auto scheme = TColors::New(hWnd);
  scheme->nColorBase = nColorBase;
  Installed() = scheme;
  return scheme;
}

std::shared_ptr<TColors> INITCOLOR(HWND hWnd) {
  Installed() = TColors::New(hWnd);
  return Installed();
}

void ResetColorScheme() { Installed().reset(); }

// False as well when no scheme is installed.
bool SchemeByProduct() {
  const auto scheme = OCOLOR();
  return scheme && scheme->lPorProducto;
}

}  // namespace controls

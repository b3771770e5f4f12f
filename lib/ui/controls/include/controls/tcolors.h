// The program-wide colour scheme: pane, accent, group, separator and grip colours that the
// controls painting in the system's own look read. A scheme by product computes every colour from
// one base colour by a fixed percentage toward it from white; otherwise the visual-style colours
// of the explorer bar are used, or fixed colours without visual styles. The scheme is replaced,
// never changed: ACTIVATECOLOR installs a new one. Until one is installed OCOLOR() holds nothing,
// and readers go through SchemeByProduct / the accessors below, which treat "no scheme" as
// "not by product" and never touch an empty scheme.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "controls/colour.h"

namespace controls {

class TColors {
 public:
  // A scheme by product on the default base colour (RGB 0,132,105) for the window (may be null).
  static std::shared_ptr<TColors> New(HWND hWnd = nullptr);

  bool lThemes() const;  // visual styles in use
  HWND GethWnd() const { return hWnd_; }
  // Kept for the callers that set a style: the scheme has only one, so it changes nothing.
  void SetStyle(int /*nStyle*/) {}

  Colour nClrTPane1() const;
  Colour nClrTPane2() const;
  Colour nClrAccP1() const;
  Colour nClrAccP2() const;
  Colour nClrGroup() const;
  Colour nClrSep() const;
  Colour nClrBorde() const { return nClrSep(); }
  Colour nClrSplitter() const { return nClrGroup(); }
  Colour nClrGrip1() const { return nClrTPane1(); }
  Colour nClrGrip2() const { return nClrTPane2(); }

  bool lPorProducto = true;
  Colour nColorBase = 6915072;  // RGB 0,132,105
  int nPorTPane1 = 52, nPorTPane2 = 93, nPorAccP1 = 14, nPorAccP2 = 38, nPorGroup = 19,
      nPorSep = 100;

 private:
  Colour ByProduct(int nPercent) const;
  // The theme colour of the explorer bar, unset without visual styles or without the property.
  std::optional<Colour> ThemeColour(int nPart, int nState, int nProp) const;
  Colour Pick(int nPercent, int nPart, int nProp, Colour nFixed) const;
  HWND hWnd_ = nullptr;
};

// The installed scheme; nullptr until one is installed.
std::shared_ptr<TColors> OCOLOR();
// Installs a new scheme by product on that base colour and answers it.
std::shared_ptr<TColors> ACTIVATECOLOR(Colour nColorBase);
// Creates the scheme for the window (the desktop's start-up) and answers it.
std::shared_ptr<TColors> INITCOLOR(HWND hWnd = nullptr);
// Removes the scheme (tests; a program that ends).
void ResetColorScheme();

// Whether an installed scheme computes its colours by product; false without a scheme.
bool SchemeByProduct();

}  // namespace controls

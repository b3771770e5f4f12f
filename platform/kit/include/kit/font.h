// kit::TFont: a GDI font with the description it was made from. A font made by New is deleted
// when the last holder lets it go (or at End); a font wrapped from a foreign handle (the one a
// window answers to WM_GETFONT) is read but never deleted.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "kit/gdi_handle.h"

namespace kit {

struct FontSpec {
  std::string cFaceName;
  int nWidth = 0;      // 0: the system picks the width
  int nHeight = 0;     // logical height: negative for the character height, as LOGFONT
  bool lBold = false;  // weight 700 unless nWeight is given
  int nWeight = 0;     // 0: 700 when bold, else 400
  bool lItalic = false;
  bool lUnderline = false;
  bool lStrikeOut = false;
  int nCharSet = ANSI_CHARSET;
  int nEscapement = 0;  // tenths of a degree
};

class TFont {
 public:
  // A new font; nullptr when Windows cannot create it.
  static std::shared_ptr<TFont> New(const FontSpec& spec);
  // A font over a handle owned by someone else; its description is read from the handle.
  // nullptr for a handle that is not a font.
  static std::shared_ptr<TFont> Wrap(HFONT hFont);

  // Deletes an owned font now (the handle becomes nullptr); a foreign one is only let go.
  void End() { handle_.End(); }

  HFONT hFont() const { return handle_.get(); }
  bool IsForeign() const { return !handle_.IsOwned(); }
  const std::string& cFaceName() const { return spec_.cFaceName; }
  int nWidth() const { return spec_.nWidth; }
  int nHeight() const { return spec_.nHeight; }
  int nWeight() const { return spec_.nWeight; }
  bool lBold() const { return spec_.lBold; }
  bool lItalic() const { return spec_.lItalic; }
  bool lUnderline() const { return spec_.lUnderline; }
  bool lStrikeOut() const { return spec_.lStrikeOut; }
  int nCharSet() const { return spec_.nCharSet; }
  int nEscapement() const { return spec_.nEscapement; }
  const FontSpec& spec() const { return spec_; }

 private:
  TFont(HFONT hFont, bool owned, FontSpec spec);
  GdiHandle<HFONT> handle_;
  FontSpec spec_;
};

// The description of a font handle as Windows holds it (bold when the weight is above 400);
// unset members stay 0 for a handle that is not a font.
FontSpec DescribeFont(HFONT hFont);
// A description as a LOGFONT (weight 700 when bold unless a weight is given, orientation as the
// escapement) and a LOGFONT as a description.
LOGFONTA LogFontOf(const FontSpec& spec);
FontSpec SpecOfLogFont(const LOGFONTA& lf);

// The stock default GUI font (DEFAULT_GUI_FONT): its face name and its logical height.
std::string GETDEFAULTFONTNAME();
int GETDEFAULTFONTHEIGHT();

}  // namespace kit
